/*
 * Tests points earned by driving fast inside an edge volume. EdgeScore on the car gives a point as
 * soon as the speed exceeds the threshold inside a trigger, then another every half second, and
 * writes the total to the score text. The text is also moved to a right or left anchor according
 * to the sideways motion. Slowing down or leaving the volume ends the scoring but keeps the
 * points.
 */
#include "game/GameTestSupport.hpp"
#include "engine/Physics.hpp"
#include "engine/ui/Text.hpp"
#include "game/missions/EdgeScore.hpp"

namespace zandori::game {
namespace {

// The car drives along z inside a long edge volume; its right is +x.
const char* kScene = R"({"objects": [
  {"name": "Edge", "position": [0, 0, 500], "components": [
     {"type": "BoxCollider", "isTrigger": true, "size": [40, 10, 1000]}]},
  {"name": "Hud", "children": [
     {"name": "Score", "components": [{"type": "Text"}]},
     {"name": "Right", "position": [300, 0, 0]},
     {"name": "Left", "position": [-300, 0, 0]}]},
  {"name": "Car", "tag": "Player", "position": [0, 0, -50], "components": [
     {"type": "Rigidbody", "useGravity": false}, {"type": "BoxCollider"},
     {"type": "EdgeScore", "scoreText": "Hud/Score", "increaseSpeed": 2, "speedThreshold": 5,
      "rightTextTransform": "Hud/Right", "leftTextTransform": "Hud/Left"}]}
]})";

class Edge : public testing::GameTest {
protected:
    Edge() {
        loadScene("EdgeTest", kScene);
        world.frame();
    }
    EdgeScore& edge() { return component<EdgeScore>("Car"); }
    Rigidbody& body() { return component<Rigidbody>("Car"); }
    Transform& scoreText() { return object("Hud/Score").transform(); }
    // The speed is set before the move so the car is already fast on entry. The loop ends at the
    // first point, which makes that point time zero for the waits that follow; five frames bound
    // it if no point comes.
    void enterAt(Vec3 velocity) {
        body().velocity = velocity;
        object("Car").transform().setPosition({0, 0, 10});
        for (int i = 0; i < 5 && edge().points() == 0; ++i) world.frame();
    }
};

TEST_F(Edge, FastInsideTheVolumeScoresAtOnceThenEveryHalfSecondUntilSlowedToTheThreshold) {
    // The speed is the length of the whole vector, sqrt(1 + 36) = 6.08, above the threshold of 5.
    enterAt({1, 0, 6});
    EXPECT_EQ(edge().points(), 1);
    EXPECT_EQ(component<Text>("Hud/Score").text, "1");
    world.advance(0.45);
    EXPECT_EQ(edge().points(), 1);
    // Now 1.05 seconds after the first point: the points due at 0.5 and 1.0 have been added, 1 + 2
    // = 3.
    world.advance(0.6);
    EXPECT_EQ(edge().points(), 3);
    body().velocity = {0, 0, 5};  // 5 does not exceed the threshold
    world.frame();
    EXPECT_FALSE(edge().scoring());
    world.advance(2);
    EXPECT_EQ(edge().points(), 3);
    body().velocity = {0, 0, 8};  // faster again: a fresh point at once
    world.frame();
    EXPECT_EQ(edge().points(), 4);
}

TEST_F(Edge, TheTextSitsOnTheSideTheCarMovesTo) {
    enterAt({3, 0, 6});
    EXPECT_TRUE(edge().movingRight());
    EXPECT_EQ(scoreText().position(), Vec3(300, 0, 0));
    body().velocity = {-3, 0, 6};
    // Long enough to pass the next half-second point, by which time the side must have followed
    // the new direction.
    world.advance(0.55);
    EXPECT_FALSE(edge().movingRight());
    EXPECT_EQ(scoreText().position(), Vec3(-300, 0, 0));
}

TEST_F(Edge, SpeedOutsideAVolumeScoresNothing) {
    body().velocity = {0, 0, 20};
    world.advance(1);
    EXPECT_EQ(edge().points(), 0);
    EXPECT_FALSE(edge().movingRight());
}

TEST_F(Edge, LeavingTheVolumeStopsTheScore) {
    enterAt({0, 0, 6});
    // The volume covers z from 0 to 1000, so -100 is well outside it.
    object("Car").transform().setPosition({0, 0, -100});
    world.runFrames(3);
    EXPECT_FALSE(edge().scoring());
    const int32_t p = edge().points();
    world.advance(2);
    EXPECT_EQ(edge().points(), p);
}

TEST_F(Edge, ScoringResumesAfterTheCarIsSwitchedOffAndOn) {
    enterAt({0, 0, 6});
    object("Car").SetActive(false);
    world.frame();
    object("Car").SetActive(true);
    // A few frames let the overlap be noticed again after the car is switched back on.
    world.runFrames(3);
    EXPECT_TRUE(edge().scoring());
    const int32_t p = edge().points();
    world.advance(1.05);
    // 1.05 seconds hold at least two half-second points; a third is allowed, since p is read at an
    // arbitrary moment between two of them.
    EXPECT_GE(edge().points(), p + 2);
}

}  // namespace
}  // namespace zandori::game
