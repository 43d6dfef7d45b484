/*
 * Checks small helper components that act on the vehicle and touch packages. Two of them write
 * fixed values into a package component, one once after a second and the other on every frame. The
 * third reads a touch joystick and moves its object, so its test places a pointer on the stick,
 * confirms the reading and then measures a single frame of movement.
 */
#include "game/GameTestSupport.hpp"
#include "packages/touch/TouchJoystick.hpp"
#include "packages/vehicle/VehicleCamera.hpp"
#include "packages/vehicle/VehicleController.hpp"

namespace zandori::game {
namespace {

class VehicleHelpers : public testing::GameTest {
protected:
    // Takes an absolute game time; the margin absorbs rounding in the summed frame times.
    void runTo(double gameTime) {
        while (world.clocks().gameTime < gameTime - 1e-9) world.frame();
    }
};

TEST_F(VehicleHelpers, FixCamAgleSetsTheChaseHeightAfterOneSecond) {
    // The scene's height of 3 differs from the 2.034 written later, so the moment of the change is
    // visible.
    loadScene("Cam", R"({"objects": [{"name": "Cam", "tag": "MainCamera", "components": [
        {"type": "Camera"}, {"type": "VehicleCamera", "TPSHeight": 3}, {"type": "FixCamAgle"}]}]})");
    auto& cam = component<vehicle::VehicleCamera>("Cam");
    runTo(0.95);
    EXPECT_FLOAT_EQ(cam.TPSHeight, 3);
    runTo(1.05);
    EXPECT_FLOAT_EQ(cam.TPSHeight, 2.034f);
}

TEST_F(VehicleHelpers, FixCamAgleWithoutThePackageCameraIsASceneDataError) {
    loadScene("Cam", R"({"objects": [{"name": "Cam", "components": [{"type": "FixCamAgle"}]}]})");
    runTo(1.05);
    EXPECT_TRUE(world.log().contains("needs a VehicleCamera"));
}

TEST_F(VehicleHelpers, ChangingValuesPinsTheSteeringAssistEveryFrame) {
    loadScene("Car", R"({"objects": [{"name": "Car", "tag": "Player", "components": [
        {"type": "Rigidbody", "mass": 1200}, {"type": "BoxCollider", "size": [2, 1, 4]},
        {"type": "VehicleController"}, {"type": "CHANGINGWALUES"}]}]})");
    auto& car = component<vehicle::VehicleController>("Car");
    world.frame();
    EXPECT_FLOAT_EQ(car.steerHelperLinearVelStrength, 0.64f);
    EXPECT_FLOAT_EQ(car.steerHelperAngularVelStrength, 0.762f);
    // One value is moved below its target and the other above, so a limit on one side only would
    // not pass.
    car.steerHelperLinearVelStrength = 0.1f;
    car.steerHelperAngularVelStrength = 0.9f;
    world.frame();
    EXPECT_FLOAT_EQ(car.steerHelperLinearVelStrength, 0.64f);
    EXPECT_FLOAT_EQ(car.steerHelperAngularVelStrength, 0.762f);
}

TEST_F(VehicleHelpers, PlayerExampleMovesAlongItsOwnAxesAtFullSpeed) {
    struct Case {
        float yaw;
        Vec2 stick;
        Vec3 direction;  // world
    };
    // Normalised: a stick pushed 0.3 moves as fast as one pushed all the way.
    for (const Case c : {Case{0, {0.3f, 0}, {1, 0, 0}}, Case{90, {0, 0.9f}, {1, 0, 0}}, Case{90, {0.9f, 0}, {0, 0, -1}},
                         Case{0, {0.5f, 0.5f}, glm::normalize(Vec3{1, 0, 1})}}) {
        SCOPED_TRACE(::testing::Message() << c.yaw << " " << c.stick.x << "," << c.stick.y);
        // A stick 200 pixels across at the corner: the finger's offset from its
        // centre over 100 pixels is the stick's reading.
        loadScene("Walk", R"({"objects": [{"name": "Stick", "components": [
              {"type": "RectTransform", "rect": [0, 0, 200, 200]}, {"type": "TouchJoystick"}]},
            {"name": "Walker", "rotation": [0, )" + std::to_string(c.yaw) + R"(, 0], "components": [
              {"type": "PlayerExample", "moveSpeed": 4, "joystick": "Stick"}]}]})");
        // A stick x of 0.3 puts the pointer at 100 + 100 * 0.3 = 130, which is 30 pixels from the
        // centre.
        world.input().setPointer({100 + 100 * c.stick.x, 100 + 100 * c.stick.y});
        world.input().pressKey(touch::TouchJoystick::kPointerKey);
        world.frame();
        ASSERT_LT(glm::length(component<touch::TouchJoystick>("Stick").inputVector - c.stick), 1e-5);
        // Measured from after the touch frame, so it does not matter whether the walker already
        // moved in it. The distance uses the game time that passed, at 4 units per second.
        const Vec3 before = object("Walker").transform().position();
        const double t0 = world.clocks().gameTime;
        world.frame();
        const float moved = 4 * static_cast<float>(world.clocks().gameTime - t0);
        EXPECT_LT(glm::length(object("Walker").transform().position() - (before + c.direction * moved)), 1e-4);
        world.input().releaseKey(touch::TouchJoystick::kPointerKey);
        world.frame();  // the finger is lifted before the next case touches down
    }
}

TEST_F(VehicleHelpers, PlayerExampleStandsStillWithoutInput) {
    loadScene("Walk", R"({"objects": [{"name": "Stick", "components": [{"type": "TouchJoystick"}]},
        {"name": "Walker", "position": [1, 2, 3], "components": [{"type": "PlayerExample", "moveSpeed": 4, "joystick": "Stick"}]}]})");
    // A centred stick has length zero, and normalising that would divide by zero. The exact
    // comparison would catch a position turned into NaN as well as any drift.
    world.runFrames(10);
    EXPECT_EQ(object("Walker").transform().position(), Vec3(1, 2, 3));
}

}  // namespace
}  // namespace zandori::game
