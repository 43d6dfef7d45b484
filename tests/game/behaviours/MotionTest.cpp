/*
 * Runs small scenes frame by frame and compares what moving or reacting components did with values
 * worked out from game time. The rotators are checked by angle, the camera-facing sign by its
 * axes, the score copy by its text and the particle trigger by whether its target became active.
 * Scenes leave most settings out, so the expected rates and delays are largely the components'
 * defaults.
 */
#include "engine/ui/Text.hpp"
#include "game/GameTestSupport.hpp"

namespace zandori::game {
namespace {

class Motion : public testing::GameTest {};


TEST_F(Motion, RotatorsTurnAtTheirRatesInTheirOwnSpace) {
    loadScene("Spin", R"({"objects": [
      {"name": "Auto", "rotation": [90, 0, 0], "components": [{"type": "AutoRotator"}]},
      {"name": "Axis", "components": [{"type": "AxisRotator", "Axis": [10, 0, 0], "smooth": 2}]},
      {"name": "Turn", "components": [{"type": "RotateTransform"}]}]})");
    world.advance(1);
    // The angles are computed from the game time that really passed, so they do not rely on
    // advance() stopping at exactly one second.
    const double t = world.clocks().gameTime;
    // The starting rotation stands on the left, so the turn is about the object's own up axis.
    // With the factors swapped it would be about the world's.
    const Quat autoWant = math::fromEuler({90, 0, 0}) * math::angleAxis(30 * static_cast<float>(t), math::up);
    EXPECT_LT(math::angleBetween(object("Auto").transform().rotation(), autoWant), 0.1);
    // The axis length counts as speed: 10 times a smooth of 2 gives 20 degrees per second about x.
    EXPECT_LT(math::angleBetween(object("Axis").transform().rotation(), math::angleAxis(20 * float(t), math::right)), 0.1);
    EXPECT_LT(math::angleBetween(object("Turn").transform().rotation(), math::angleAxis(20 * float(t), math::up)), 0.1);
    // Half speed turns half as far; a pause holds them.
    const Quat before = object("Turn").transform().rotation();
    world.clocks().timeScale = 0.5f;
    world.advance(1);
    EXPECT_NEAR(math::angleBetween(object("Turn").transform().rotation(), before), 10, 0.5);
    const Quat paused = object("Turn").transform().rotation();
    world.clocks().timeScale = 0;
    world.advance(1);
    EXPECT_EQ(object("Turn").transform().rotation(), paused);
}

TEST_F(Motion, LookTowardsCameraFindsTheCameraAndFacesItUpright) {
    loadScene("Signs", R"({"objects": [{"name": "Cam", "tag": "CAM", "active": false, "position": [10, 3, 0]},
        {"name": "Sign", "components": [{"type": "LookTowardsCamera"}]}]})");
    world.runFrames(3);
    EXPECT_EQ(object("Sign").transform().rotation(), Quat(1, 0, 0, 0)) << "no camera: it keeps searching";
    object("Cam").SetActive(true);
    world.frame();  // found now, turns from the next frame
    EXPECT_EQ(object("Sign").transform().rotation(), Quat(1, 0, 0, 0));
    world.frame();
    const Transform& t = object("Sign").transform();
    // The sign stands at the origin, so the direction to the camera is the camera's position,
    // normalised. A level right axis, checked next, rules out roll.
    EXPECT_GT(glm::dot(t.forward(), glm::normalize(Vec3{10, 3, 0})), 0.9999f);
    EXPECT_NEAR(t.right().y, 0, 1e-5);
}

TEST_F(Motion, CopyItMirrorsTheScoreAndFallsBackAfterAQuietSecond) {
    loadScene("Score", R"({"objects": [{"name": "Score", "components": [{"type": "Text", "text": "120"}]},
        {"name": "Value", "components": [{"type": "Text"}]},
        {"name": "Copy", "components": [{"type": "CopyIt", "valueText": "Value", "scoreText": "Score"}]}]})");
    auto& value = component<Text>("Value");
    auto& score = component<Text>("Score");
    // At 60 frames per second this is 1.5 seconds, longer than the quiet second that triggers the
    // fallback.
    world.runFrames(90);
    EXPECT_EQ(value.text, "120+") << "the texts still differ, so it never falls back";
    // Equal texts start the quiet second. When it ends the value shows "1+" for one frame, then
    // the score with its plus sign again.
    value.text = score.text = "50";
    const double from = world.clocks().gameTime;
    while (value.text == "50") world.frame();
    EXPECT_NEAR(world.clocks().gameTime - from, 1, 1.5 / 60);
    EXPECT_EQ(value.text, "1+");
    world.frame();
    EXPECT_EQ(value.text, "50+");
}

TEST_F(Motion, ParticlesPlayerAnswersOnlyTheTaggedColliderItself) {
    loadScene("Sparks", R"({"objects": [{"name": "Ramp", "components": [
        {"type": "BoxCollider", "isTrigger": true, "size": [6, 6, 6]}, {"type": "ParticlesPlayer", "objectToEnable": "Fx"}]},
      {"name": "Fx", "active": false},
      {"name": "Car", "tag": "Player", "position": [0, 0, 40], "children": [
         {"name": "Body", "components": [{"type": "Rigidbody", "isKinematic": true}, {"type": "BoxCollider"}]}]},
      {"name": "Player", "tag": "Player", "position": [0, 0, -40], "components": [
         {"type": "Rigidbody", "isKinematic": true}, {"type": "BoxCollider"}]}]})");
    world.frame();
    // The ramp's trigger reaches 3 units from the origin, so Body is now inside it. Body carries
    // the collider but not the tag, which sits on its parent.
    object("Car").transform().setPosition({0, 0, 0});
    world.runFrames(3);
    EXPECT_FALSE(active("Fx")) << "an untagged collider under a tagged parent";
    object("Player").transform().setPosition({0, 0, 1});
    world.runFrames(3);
    EXPECT_TRUE(active("Fx"));
}

}  // namespace
}  // namespace zandori::game
