/*
 * Checks the phone controls from raw pointer, touch and tilt input through to steering, throttle
 * and handbrake values, and in some tests on to the car's motion. The controller type in
 * VehicleSettings decides which layout is shown and where steering comes from. start() sets that
 * type, loads the scene and runs one frame; tests then move fingers and step a frame before
 * reading the results. Later tests use several numbered fingers to show that each one works its
 * own control.
 */
#include "game/GameTestSupport.hpp"
#include "packages/touch/TouchJoystick.hpp"
#include "packages/vehicle/MobileControls.hpp"
#include "packages/vehicle/VehicleController.hpp"
#include "packages/vehicle/VehicleSettings.hpp"

namespace zandori::vehicle {
namespace {

// Buttons along the bottom of the screen, a wheel and a stick.
const char* kControls = R"({"objects": [
  {"name": "Ground", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [4000, 1, 4000]}]},
  {"name": "Car", "position": [0, 0.75, 0], "components": [
     {"type": "Rigidbody", "mass": 1000}, {"type": "BoxCollider", "size": [2, 1, 4]}, {"type": "VehicleController"}]},
  {"name": "Controls", "components": [{"type": "MobileControls",
      "gasButton": "Gas", "brakeButton": "Brake", "handbrakeButton": "Handbrake", "leftButton": "Left", "rightButton": "Right",
      "steeringWheel": "Wheel", "joystick": "Stick",
      "touchLayout": "Layouts/Touch", "tiltLayout": "Layouts/Tilt", "steeringWheelLayout": "Layouts/Wheel",
      "joystickLayout": "Layouts/Stick"}]},
  {"name": "Layouts", "children": [{"name": "Touch"}, {"name": "Tilt"}, {"name": "Wheel"}, {"name": "Stick"}]},
  {"name": "Gas", "components": [{"type": "RectTransform", "rect": [1700, 0, 200, 200]}]},
  {"name": "Brake", "components": [{"type": "RectTransform", "rect": [1450, 0, 200, 200]}]},
  {"name": "Handbrake", "components": [{"type": "RectTransform", "rect": [1200, 0, 200, 200]}]},
  {"name": "Left", "components": [{"type": "RectTransform", "rect": [0, 0, 200, 200]}]},
  {"name": "Right", "components": [{"type": "RectTransform", "rect": [250, 0, 200, 200]}]},
  {"name": "Wheel", "components": [{"type": "RectTransform", "rect": [100, 300, 400, 400]}]},
  {"name": "Stick", "components": [{"type": "RectTransform", "rect": [600, 0, 200, 200]}, {"type": "TouchJoystick"}]}
]})";

// The points used by the tests come from the scene's rects, given as x, y, width and height. Gas
// spans 1700 to 1900, so (1800, 100) is its middle; likewise (100, 100) is Left, (350, 100) Right
// and (1300, 100) Handbrake.
class PhoneTest : public game::testing::GameTest {
protected:
    void start(MobileController mode) {
        // The settings object is shared and keeps its value between tests, so the type is set anew
        // before every load.
        VehicleSettings::Instance().mobileControllerType = mode;
        loadScene("Phone", kControls);
        world.frame();
    }
    MobileControls& controls() { return component<MobileControls>("Controls"); }
    void hold(Vec2 p) {
        world.input().setPointer(p);
        world.input().pressKey("Mouse0");
        world.frame();
    }
    void release() {
        world.input().releaseKey("Mouse0");
        world.frame();
    }
};

TEST_F(PhoneTest, TheLayoutShownFollowsTheControllerType) {
    start(MobileController::SteeringWheel);
    EXPECT_TRUE(active("Layouts/Wheel"));
    EXPECT_FALSE(active("Layouts/Touch"));
    // Changed while the scene is running: the next frame has to swap the layouts without a reload.
    VehicleSettings::Instance().mobileControllerType = MobileController::Joystick;
    world.frame();
    EXPECT_TRUE(active("Layouts/Stick"));
    EXPECT_FALSE(active("Layouts/Wheel"));
}

TEST_F(PhoneTest, TouchButtonsPressThePedalsAndSteer) {
    start(MobileController::TouchScreen);
    hold({1800, 100});
    EXPECT_FLOAT_EQ(controls().throttleInput, 1);
    world.advance(2);
    EXPECT_GT(component<VehicleController>("Car").speed, 10) << "the car takes the phone's pedal";
    release();
    hold({100, 100});
    EXPECT_FLOAT_EQ(controls().steerInput, -1);
    EXPECT_FLOAT_EQ(controls().throttleInput, 0);
    // Mouse0 is still down from the left button, so this slides a held pointer onto the handbrake,
    // and that counts as pressing it.
    hold({1300, 100});
    EXPECT_TRUE(controls().handbrakeInput);
    release();
    EXPECT_FALSE(controls().handbrakeInput);
    EXPECT_FLOAT_EQ(controls().steerInput, 0);
}

TEST_F(PhoneTest, TiltSteersByTheSidewaysAngle) {
    start(MobileController::Gyro);
    struct Case {
        Vec3 tilt;
        float steer;
    };
    // Gravity tilted by 15 degrees gives half steering. The sideways case (1, 0, 0) is a quarter
    // turn and stops at the limit of 1, and a zero vector, which has no direction, gives 0.
    const float s15 = std::sin(glm::radians(15.f)), c15 = std::cos(glm::radians(15.f));
    for (const Case& c : {Case{{0, 0, -1}, 0}, Case{{s15, 0, -c15}, 0.5f}, Case{{-s15, 0, -c15}, -0.5f},
                          Case{{1, 0, 0}, 1}, Case{{0, 0, 0}, 0}}) {
        world.input().setAcceleration(c.tilt);
        world.frame();
        EXPECT_NEAR(controls().steerInput, c.steer, 1e-4) << c.tilt.x << " " << c.tilt.z;
    }
}

TEST_F(PhoneTest, TheSteeringWheelTurnsWithADragAroundItsCentreAndComesBack) {
    start(MobileController::SteeringWheel);
    hold({300, 650});   // above the wheel's centre (300, 500)
    // The drag goes from straight above the centre to straight right of it, both 150 away, so the
    // angle between the two points is 90 degrees.
    world.input().setPointer({450, 500});  // a quarter turn clockwise
    world.frame();
    EXPECT_NEAR(controls().steeringWheelAngle, 90, 1e-3);
    // Steering is the wheel's angle as a share of 270 degrees, here a third.
    EXPECT_NEAR(controls().steerInput, 90.f / 270.f, 1e-4);
    release();
    // One second is enough for the released wheel to turn back the full 90 degrees and rest at
    // exactly 0.
    world.advance(1);
    EXPECT_FLOAT_EQ(controls().steeringWheelAngle, 0);
    EXPECT_FLOAT_EQ(controls().steerInput, 0);
}

TEST_F(PhoneTest, TheJoystickSteersAndIsThePedal) {
    start(MobileController::Joystick);
    hold({700, 100});
    // Half the stick's radius of 100 on both axes. The vector's length is about 0.71, inside the
    // unit circle, so neither part is cut down.
    world.input().setPointer({750, 150});
    world.frame();
    // With a second frame the result does not depend on whether the stick or the controls update
    // first.
    world.frame();
    EXPECT_NEAR(controls().steerInput, 0.5f, 1e-4);
    EXPECT_NEAR(controls().throttleInput, 0.5f, 1e-4);
}

TEST_F(PhoneTest, TwoFingersHoldTheGasAndSteerTogether) {
    start(MobileController::TouchScreen);
    world.input().setTouch(0, {1800, 100});  // the right thumb on the gas
    world.frame();
    world.advance(1);
    world.input().setTouch(1, {350, 100});  // the left thumb on the right-hand button
    world.frame();
    EXPECT_FLOAT_EQ(controls().throttleInput, 1);
    EXPECT_FLOAT_EQ(controls().steerInput, 1);
    const Vec3 before = component<VehicleController>("Car").transform().forward();
    world.advance(2);
    const auto& car = component<VehicleController>("Car");
    EXPECT_GT(car.speed, 10) << "still on the gas while steering";
    // The y part of the cross product is positive for a turn from +z towards +x, so this checks
    // the direction as well as the fact of turning; 0.05 is about 3 degrees.
    EXPECT_GT(glm::cross(before, car.transform().forward()).y, 0.05f) << "the heading turned";
    // The steering thumb slides over to the handbrake: gas and handbrake, no steering.
    world.input().setTouch(1, {1300, 100});
    // Buttons follow where a finger is now, not where it landed: the same finger lets go of Right
    // and presses Handbrake.
    world.frame();
    EXPECT_FLOAT_EQ(controls().steerInput, 0);
    EXPECT_TRUE(controls().handbrakeInput);
    EXPECT_FLOAT_EQ(controls().throttleInput, 1);
    world.input().releaseTouch(0);
    world.frame();
    EXPECT_FLOAT_EQ(controls().throttleInput, 0) << "the gas lets go with its finger only";
    EXPECT_TRUE(controls().handbrakeInput);
}

TEST_F(PhoneTest, TheWheelFollowsTheFingerThatTookItWhileAnotherWorksThePedals) {
    start(MobileController::SteeringWheel);
    // The finger numbers are neither in order nor starting at 0, so the wheel has to remember the
    // number that took it and not a position in the list.
    world.input().setTouch(4, {300, 650});  // above the wheel's centre (300, 500)
    world.frame();
    world.input().setTouch(2, {1800, 100});  // the gas
    world.input().setTouch(4, {450, 500});   // a quarter turn clockwise
    world.frame();
    EXPECT_NEAR(controls().steeringWheelAngle, 90, 1e-3);
    EXPECT_FLOAT_EQ(controls().throttleInput, 1);
    // Another finger landing on the wheel does not take it over.
    world.input().setTouch(5, {150, 500});
    world.frame();
    EXPECT_NEAR(controls().steeringWheelAngle, 90, 1e-3);
    // Finger 5 is still on the wheel and finger 2 on the gas: the wheel must return to 0 without
    // passing to finger 5, and the throttle must stay at 1.
    world.input().releaseTouch(4);
    world.frame();
    world.advance(1);
    EXPECT_FLOAT_EQ(controls().steeringWheelAngle, 0) << "let go by its finger, the wheel comes back";
    EXPECT_FLOAT_EQ(controls().throttleInput, 1);
}

}  // namespace
}  // namespace zandori::vehicle
