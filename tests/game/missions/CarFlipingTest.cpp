/*
 * Exercises the flip button that teleports an overturned car to a spawn point and then cools down.
 * The fixture loads the scene and runs one frame so the components are started before a press.
 * Presses come through the Button or straight through TeleportButtonClicked, and the results are
 * read from the car's transform, the button's interactable flag and teleporting().
 */
#include "game/GameTestSupport.hpp"
#include "engine/Physics.hpp"
#include "engine/ui/Button.hpp"
#include "game/missions/CarFliping.hpp"

namespace zandori::game {
namespace {

// The car is rolled by 170 degrees, nearly on its roof. Gravity is off and the velocity is purely
// along z, so x changes in these tests through setPosition or a teleport.
const char* kScene = R"({"objects": [
  {"name": "Car", "tag": "Player", "position": [40, 0.5, 3], "rotation": [0, 10, 170], "components": [
     {"type": "Rigidbody", "useGravity": false, "velocity": [0, 0, 4]}, {"type": "BoxCollider"}]},
  {"name": "Spawn", "position": [1, 2, 3], "rotation": [30, 120, 45]},
  {"name": "Canvas", "children": [{"name": "Flip", "components": [{"type": "Button"}]}]},
  {"name": "Controls", "components": [{"type": "CarFliping", "objectToTransform": "Car", "spawnPoint": "Spawn",
     "teleportButton": "Canvas/Flip", "teleportDelay": 3}]}
]})";

class Flip : public testing::GameTest {
protected:
    Flip() {
        loadScene("FlipTest", kScene);
        world.frame();
    }
    Button& button() { return component<Button>("Canvas/Flip"); }
    Transform& car() { return object("Car").transform(); }
};

TEST_F(Flip, APressStandsTheCarUprightAtTheSpawnPointWithItsHeading) {
    ASSERT_TRUE(button().Click());
    EXPECT_NEAR(glm::distance(car().position(), Vec3(1, 2, 3)), 0, 1e-4);
    // Pitch and roll dropped, the yaw kept.
    EXPECT_NEAR(math::angleBetween(car().rotation(), math::fromEuler({0, 120, 0})), 0, 0.05);
    EXPECT_FALSE(button().interactable);
    EXPECT_TRUE(component<CarFliping>("Controls").teleporting());
    EXPECT_EQ(component<Rigidbody>("Car").velocity, Vec3(0, 0, 4)) << "velocities are left alone";
}

TEST_F(Flip, TheButtonCoolsDownForTheDelayAndPressesMeanwhileAreIgnored) {
    auto& flip = component<CarFliping>("Controls");
    flip.TeleportButtonClicked();
    // Moves the car away from the spawn point so a second teleport would show: x would jump from
    // 50 back to 1.
    car().setPosition({50, 0, 0});
    world.advance(1);
    flip.TeleportButtonClicked();  // within the cool-down: ignored even when called directly
    EXPECT_NEAR(car().position().x, 50, 1e-3);
    EXPECT_FALSE(button().Click()) << "a disabled button cannot be pressed";
    EXPECT_FALSE(button().interactable);

    // 1 + 2.1 = 3.1 seconds since the press, just past the delay of 3.
    world.advance(2.1);
    EXPECT_TRUE(button().interactable);
    EXPECT_FALSE(flip.teleporting());
    ASSERT_TRUE(button().Click());
    EXPECT_NEAR(glm::distance(car().position(), Vec3(1, 2, 3)), 0, 1e-4);
}

TEST_F(Flip, TheCoolDownRunsInGameTime) {
    button().Click();
    Time::setTimeScale(0);
    // With the time scale at 0 these ten seconds add no game time, so the full delay is still
    // ahead when the scale returns to 1.
    world.advance(10);
    EXPECT_FALSE(button().interactable);
    Time::setTimeScale(1);
    world.advance(3.1);
    EXPECT_TRUE(button().interactable);
}

}  // namespace
}  // namespace zandori::game
