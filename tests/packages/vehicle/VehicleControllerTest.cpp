/*
 * Tests the player's car as plain drift rules, as a body driven over flat ground, and as scene
 * data that must be refused when it is wrong. The driving tests share one scene and let the car
 * settle for a second, so that its wheels already carry it. They then set an input axis, which
 * stays held until it is set again, and read speed, pose and wheels while time advances. Two units
 * are in play: `speed` and its limits are in km/h, body velocities in units a second, with a
 * factor of 3.6 between them.
 */
#include <cmath>
#include <cstring>

#include "engine/Physics.hpp"
#include "engine/PhysicsSystem.hpp"
#include "game/GameTestSupport.hpp"
#include "packages/vehicle/VehicleController.hpp"

namespace zandori::vehicle {
namespace {

// The ground's top is at y 0 and the car faces +z. The controller lists no wheels, so the car gets
// the default four, placed from its box.
const char* kFlat = R"({"objects": [
  {"name": "Ground", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [4000, 1, 4000]}]},
  {"name": "Car", "position": [0, 0.75, 0], "components": [
     {"type": "Rigidbody", "mass": 1000}, {"type": "BoxCollider", "size": [2, 1, 4]},
     {"type": "VehicleController"}]}
]})";

class CarTest : public game::testing::GameTest {
protected:
    void flat() {
        loadScene("Flat", kFlat);
        world.advance(1);  // settle on the springs
    }
    VehicleController& car() { return component<VehicleController>("Car"); }
    Rigidbody& body() { return component<Rigidbody>("Car"); }
    Transform& pose() { return object("Car").transform(); }
    /// The last error line, for load and setup problems.
    std::string loadError(const std::string& json) {
        // Loads the text as scene "Bad" and gives the message of the ContentError it raises.
        // Another kind of exception is not caught and fails the test.
        content.scene("Bad", json);
        useContent();
        try {
            world.loadSceneNow("Bad");
        } catch (const ContentError& e) {
            return e.what();
        }
        // Empty means the scene loaded. The tests compare the whole message, so bad data that is
        // accepted fails them too.
        return "";
    }
};

TEST(DriftRule, SlipAngleIsAgainstTheNearerOfForwardAndBackward) {
    struct Case {
        Vec3 velocity, forward;
        float degrees;
    };
    // Sine and cosine of 30 degrees make a unit velocity 30 degrees off +z. Its negative is 150
    // degrees from forward but 30 from backward, and the smaller angle counts. Where velocity or
    // heading has no horizontal part there is no angle to take, and the answer must be 0, not NaN.
    const float s30 = std::sin(glm::radians(30.f)), c30 = std::cos(glm::radians(30.f));
    for (const Case& c : {
             Case{{0, 0, 10}, {0, 0, 1}, 0},
             Case{{0, 0, -10}, {0, 0, 1}, 0},          // reversing straight
             Case{{10, 0, 0}, {0, 0, 1}, 90},
             Case{{s30, 0, c30}, {0, 0, 1}, 30},
             Case{{-s30, 0, -c30}, {0, 0, 1}, 30},     // backward and sideways
             Case{{s30, 5, c30}, {0, 0.3f, 1}, 30},    // both taken on the ground plane
             Case{{0, -9, 0}, {0, 0, 1}, 0},           // falling: no horizontal motion
             Case{{1, 0, 0}, {0, 1, 0}, 0},            // pointing straight up: no heading
         })
        EXPECT_NEAR(VehicleController::SlipAngle(c.velocity, c.forward), c.degrees, 1e-3)
            << c.velocity.x << " " << c.velocity.y << " " << c.velocity.z;
}

TEST(DriftRule, OnAboveTwelveAndTenOffBelowSixOrFive) {
    struct Case {
        bool was;
        float speed, slip;
        bool now;
    };
    // The rows stand on both sides of each limit. To start, both values must be above theirs: a
    // slip of 12 or a speed of 10 is not enough. To go on, they may be equal: a slip of 6 at speed
    // 11, or a speed of 5, still drifts, while 5.99 or 4.99 ends it. The last two rows have the
    // same speed and slip and differ only in the state before; this gap keeps a drift from
    // flickering on and off near one limit.
    for (const Case& c : {Case{false, 11, 12.01f, true}, Case{false, 11, 12, false}, Case{false, 10, 20, false},
                          Case{false, 10.01f, 20, true}, Case{true, 11, 6, true}, Case{true, 11, 5.99f, false},
                          Case{true, 5, 30, true}, Case{true, 4.99f, 30, false}, Case{false, 100, 8, false},
                          Case{true, 100, 8, true}})
        EXPECT_EQ(VehicleController::DriftingAfter(c.was, c.speed, c.slip), c.now)
            << c.was << " " << c.speed << " km/h " << c.slip << " deg";
}

TEST_F(CarTest, AtRestOnItsSpringsWithFourWheelsPlacedFromTheBox) {
    loadScene("Flat", kFlat);
    // Before any physics: the wheels hang at rest below their mounts.
    ASSERT_EQ(car().wheelCount(), 4u);
    const WheelPose before = car().wheelPose(0);
    // The box's underside is at 0.75 - 0.5 = 0.25, the mount one wheel radius above it at 0.6, and
    // the wheel hangs the rest length of 0.3 below that, at 0.3. On the ground its centre is at
    // its radius, 0.35.
    EXPECT_NEAR(before.position.y, 0.75f - 0.5f + 0.35f - 0.3f, 1e-4);
    EXPECT_FLOAT_EQ(before.radius, 0.35f);
    world.advance(2);
    EXPECT_NEAR(car().speed, 0, 1e-3);
    EXPECT_NEAR(glm::length(body().angularVelocity), 0, 1e-3);
    float xs[4], zs[4];
    for (size_t i = 0; i < 4; ++i) {
        const WheelPose w = car().wheelPose(i);
        EXPECT_TRUE(w.grounded) << i;
        EXPECT_NEAR(w.position.y, 0.35f, 0.01f) << "wheel " << i << " stands on the ground";
        xs[i] = w.position.x, zs[i] = w.position.z;
    }
    // Front left, front right, rear left, rear right, inside the box.
    EXPECT_LT(xs[0], 0);
    EXPECT_GT(xs[1], 0);
    // The box reaches 2 units each way from the car's middle, so the axles lie in the outer halves
    // of its length.
    EXPECT_GT(zs[0], 1);
    EXPECT_LT(zs[2], -1);
    // Wheels 0 and 3 stand for their axles: the front steers without power, the rear has the power
    // and the handbrake.
    EXPECT_TRUE(car().wheel(0).steer && !car().wheel(0).power);
    EXPECT_TRUE(car().wheel(3).power && car().wheel(3).handbrake && !car().wheel(3).steer);
}

TEST_F(CarTest, NeverFasterThanItsTopSpeedAtFullThrottle) {
    flat();
    car().maxspeed = 60;
    world.input().setAxis("Vertical", 1);
    float top = 0;
    for (int i = 0; i < 600; ++i) {
        world.frame();
        top = std::max(top, car().speed);
        // Checked in every frame, since a short overshoot that is corrected later would not show
        // in a reading at the end.
        ASSERT_LE(car().speed, 60.f) << "frame " << i;
    }
    // Shows that the car really pushed against the limit; one that barely moved would pass the
    // check above.
    EXPECT_GT(top, 55.f);
}

TEST_F(CarTest, DrivesOnAfterItsBodyIsBuiltAgain) {
    flat();
    world.input().setAxis("Vertical", 1);
    // The throttle stays down through both interruptions, first the object switched off, then the
    // body made kinematic, so the car must pick up speed again with no new input.
    object("Car").SetActive(false);
    world.runFrames(5);
    object("Car").SetActive(true);
    body().isKinematic = true;  // a rebuilt body: the wheels follow it
    world.runFrames(5);
    body().isKinematic = false;
    world.advance(2);
    EXPECT_GT(car().speed, 15.f);
    EXPECT_TRUE(car().wheelPose(2).grounded);
}

TEST_F(CarTest, ReversesFromStandstillAndBrakesWhileRollingBack) {
    flat();
    world.input().setAxis("Vertical", -1);
    world.advance(3);
    // The part of the velocity along the car's nose, negative when it rolls back. `speed` could
    // not be used for this, as it is compared in km/h.
    EXPECT_LT(glm::dot(body().velocity, pose().forward()), -3.f);
    EXPECT_LE(car().speed, car().maxReverseSpeed + 1e-3f);
    world.input().setAxis("Vertical", 1);  // the forward pedal brakes a car rolling back
    world.advance(1);
    // The pedal has a second to work against the backward roll; the car need not be moving forward
    // yet.
    EXPECT_GT(glm::dot(body().velocity, pose().forward()), -5.f);
}

/// Rolling straight at `kmh`, then let go, so the next frames drive on.
void rollAt(World& world, Rigidbody& body, float kmh) {
    // The velocity points along the world's z, which is straight ahead for a car that still faces
    // as it was loaded. 100 km/h becomes 27.78 units a second. It is held for six frames so that
    // physics steps run at that speed, and must be released, or the pedals could not change it.
    world.physics().holdVelocity(body, Vec3{0, 0, kmh / 3.6f});
    world.runFrames(6);
    world.physics().holdVelocity(body, std::nullopt);
}

TEST_F(CarTest, SteeringTurnsAtAPaceAndItsLockNarrowsWithSpeed) {
    flat();
    world.input().setAxis("Horizontal", 1);
    world.runFrames(3);  // two physics steps
    EXPECT_GT(car().currentSteerAngle(), 0);
    EXPECT_LT(car().currentSteerAngle(), 0.2f * car().steerAngle) << "a key is not full lock at once";
    world.advance(0.5);
    EXPECT_NEAR(car().currentSteerAngle(), car().steerAngle, 1e-3f) << "full lock at rest";
    // At speed full lock is what the tyres hold in a turn, a few degrees
    // (measured without the counter-steer that follows the rear's slide).
    car().counterSteerAssist = 0;
    // Each speed is compared with the one before, so the lock has to shrink at every step and not
    // just between the first and the last.
    float last = car().steerAngle;
    for (float kmh : {30.f, 60.f, 100.f, 140.f}) {
        world.input().setAxis("Horizontal", 0);
        // A second with the key released lets the wheels come back to the middle, so that each
        // speed starts from the same steering.
        world.advance(1);
        rollAt(world, body(), kmh);
        world.input().setAxis("Horizontal", 1);
        world.advance(0.4);
        EXPECT_LT(car().currentSteerAngle(), last) << kmh << " km/h";
        last = car().currentSteerAngle();
    }
    EXPECT_LT(last, 6.f) << "at 140 km/h";
}

TEST_F(CarTest, BrakesHoldTheCarAtTheTyresGripWithoutLockingAWheelThenStandBeforeReversing) {
    flat();
    car().brakeTorque = 1e6f;  // far more than the tyres can take
    rollAt(world, body(), 100);
    const float z0 = pose().position().z;
    world.input().setAxis("Vertical", -1);
    world.advance(1);
    // A locked wheel would have a spin rate of 0 while the car still slides.
    for (size_t i = 0; i < 4; ++i) EXPECT_GT(car().wheelPose(i).spinRate, 5) << "wheel " << i << " still turns";
    world.advance(2);
    EXPECT_NEAR(car().speed, 0, 0.5f);
    // About v^2 / 2 at the grip the brakes may use (a little more with the air's drag).
    const float atGrip = 27.78f * 27.78f / (2 * 0.95f * car().wheel(0).frictionSlip * 9.81f);
    EXPECT_GT(pose().position().z - z0, 0.9f * atGrip);
    EXPECT_LT(pose().position().z - z0, 1.1f * atGrip);
    EXPECT_NEAR(pose().position().x, 0, 0.05f) << "straight";
    // Stood on the pedal for half a second, it backs off.
    world.advance(1.5);
    EXPECT_LT(glm::dot(body().velocity, pose().forward()), -1);
}

TEST(CarRuns, SameInputsGiveTheSamePositionsBitForBit) {
    // There is no fixture here, so the component types the scene names have to be registered by
    // hand before it is loaded.
    game::registerGameTypes();
    game::testing::ContentDir content;
    content.scene("Flat", kFlat);
    auto run = [&] {
        // A new World for each run, so nothing can carry over from the first to the second.
        World w;
        w.setContent(std::make_shared<JsonContent>(content.path()));
        w.loadSceneNow("Flat");
        w.input().setAxis("Vertical", 1);
        std::vector<Vec3> track;
        for (int i = 0; i < 240; ++i) {
            // Steering and the Space key are both held for one second of the four, so the
            // comparison covers more than a straight run.
            if (i == 90) w.input().setAxis("Horizontal", 1), w.input().pressKey("Space");
            if (i == 150) w.input().releaseKey("Space");
            w.frame();
            track.push_back(w.findPath("Car")->transform().position());
        }
        return track;
    };
    const auto a = run();
    const auto b = run();
    ASSERT_EQ(a.size(), b.size());
    // Compares bytes, which is stricter than ==: 0 and -0 would count as different.
    EXPECT_EQ(std::memcmp(a.data(), b.data(), a.size() * sizeof(Vec3)), 0);
    // Two cars that both stood still would also match, so the run must have covered some distance.
    EXPECT_GT(glm::length(a.back() - a.front()), 10.f);
}

TEST_F(CarTest, VelocitiesThatAreNotNumbersResetTheCarWithALogLine) {
    flat();
    world.input().setAxis("Vertical", 1);
    world.advance(1);
    const Vec3 before = pose().position();
    // NaN spreads through every sum it enters, so it has to be caught before it reaches the car's
    // position.
    body().velocity = Vec3{std::nanf(""), 0, 0};
    world.runFrames(3);
    EXPECT_TRUE(world.log().contains("Car (VehicleController): the car's velocity (nan, 0, 0) is not a number; the car is reset"));
    EXPECT_TRUE(std::isfinite(pose().position().x));
    // The reset keeps the car near where it was.
    EXPECT_LT(glm::distance(pose().position(), before), 2.f);
    body().angularVelocity = Vec3{0, INFINITY, 0};
    world.runFrames(3);
    EXPECT_TRUE(world.log().contains("angular velocity (0, inf, 0) is not a number"));
    world.advance(1);
    EXPECT_TRUE(std::isfinite(car().speed));
    // The throttle is still held from the start of the test.
    EXPECT_GT(car().speed, 1.f);  // drives on
}

TEST_F(CarTest, BadWheelDataIsALoadErrorNamingTheField) {
    // Ends inside the open controller object, so that a case can add its fields; the loop closes
    // all the brackets. The Rigidbody is component 0 and the controller component 1, which gives
    // the paths in the messages.
    const std::string head = R"({"objects": [{"name": "Car", "components": [{"type": "Rigidbody"}, {"type": "VehicleController", )";
    struct Case {
        const char* fields;
        const char* message;
    };
    for (const Case& c : {
             Case{R"("wheels": [])", "/objects/0/components/1/wheels: a car needs at least one wheel, got none"},
             Case{R"("wheels": [{}, {"radius": 0}])", "/objects/0/components/1/wheels/1/radius: expected a wheel radius above 0, got 0"},
             Case{R"("wheels": [{"radius": -0.3}])", "/objects/0/components/1/wheels/0/radius: expected a wheel radius above 0, got -0.3"},
             Case{R"("wheels": [{"suspensionRestLength": -0.1}])", "/objects/0/components/1/wheels/0/suspensionRestLength: expected 0 or more, got -0.1"},
             Case{R"("wheels": [{"suspensionStiffness": -5}])", "/objects/0/components/1/wheels/0/suspensionStiffness: expected 0 or more, got -5"},
             Case{R"("maxspeed": 0)", "/objects/0/components/1/maxspeed: expected a top speed above 0, got 0"},
             Case{R"("torqueCurve": [1, -1])", "/objects/0/components/1/torqueCurve/1: expected 0 or more, got -1"},
         }) {
        // The message is compared as a whole, so the file name, the path to the field and the
        // value found are all part of what is promised. In the second case the path must name
        // wheel 1, as the empty wheel 0 is valid.
        EXPECT_EQ(loadError(head + c.fields + "}]}]}"), std::string("Bad.json: ") + c.message) << c.fields;
    }
    EXPECT_EQ(loadError(R"({"objects": [{"name": "Car", "components": [{"type": "BoxCollider"}, {"type": "VehicleController"}]}]})"),
              "Bad.json: /objects/0/components/1: a VehicleController needs a Rigidbody on the same object");
}

TEST_F(CarTest, ACarMadeInCodeWithoutARigidBodySaysSoOnceAndDoesNothing) {
    loadScene("Empty", R"({"objects": []})");
    // Built without a scene file, so the check made on loading does not apply and the controller
    // has to notice the absence while it runs.
    GameObject& o = world.createObject("Loose");
    o.AddComponent<VehicleController>();
    world.runFrames(10);
    // One line after ten frames: the message must not be repeated in each frame.
    EXPECT_EQ(world.log().count("Loose (VehicleController): a VehicleController needs a Rigidbody on the same object; the car cannot drive"), 1u);
}

}  // namespace
}  // namespace zandori::vehicle
