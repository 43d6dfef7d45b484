#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/WheelModel.hpp"

using namespace zandori::physics;

namespace {

constexpr float kGrip = 1.1f, kStiffness = 20;
constexpr float kDt = 0.02f;

TEST(Tyre, SmallSlipsPushByTheStiffnessAndBigOnesByTheGrip) {
    // The sideways push per newton of load is the cornering stiffness times
    // the slip angle while it is small, whatever the grip.
    for (float grip : {0.8f, 1.1f, 1.5f}) {
        const float slip = 0.001f;
        EXPECT_NEAR(tyreForce(grip, kStiffness, 0, slip).across, -kStiffness * slip, 0.02f * kStiffness * slip) << grip;
        EXPECT_NEAR(tyreForce(grip, kStiffness, 0, -slip).across, kStiffness * slip, 0.02f * kStiffness * slip) << grip;
    }
    // At its best slip it gives its whole grip; far past it, a sliding share.
    const float best = 2 * kGrip / kStiffness;
    EXPECT_NEAR(tyreForce(kGrip, kStiffness, 0, best).across, -kGrip, 1e-4f);
    EXPECT_FLOAT_EQ(tyreForce(kGrip, kStiffness, 0, best).skid, 1);
    const TyreForce sliding = tyreForce(kGrip, kStiffness, 0, 20 * best);
    EXPECT_LT(-sliding.across, 0.8f * kGrip);
    EXPECT_GT(-sliding.across, 0.65f * kGrip);
    EXPECT_LT(sliding.skid, 0.1f);
    // The same curve along the wheel, for the tread running ahead or behind.
    EXPECT_NEAR(tyreForce(kGrip, kStiffness, 0.1f, 0).along, kGrip, 1e-4f);
    EXPECT_NEAR(tyreForce(kGrip, kStiffness, -0.1f, 0).along, -kGrip, 1e-4f);
    // No grip, no push; no slip, no push.
    EXPECT_EQ(tyreForce(0, kStiffness, 0.3f, 0.3f).along, 0);
    EXPECT_EQ(tyreForce(kGrip, kStiffness, 0, 0).across, 0);
}

TEST(Tyre, DrivingAndCorneringShareOneGrip) {
    // A slip angle that alone holds the tyre at nine tenths of its grip keeps
    // less and less sideways as the tread spins up, never more in all than the grip.
    const float angle = 0.5f * 2 * kGrip / kStiffness;
    float lastAcross = 1e9f;
    for (float ratio : {0.0f, 0.05f, 0.1f, 0.3f, 1.0f, 3.0f}) {
        const TyreForce f = tyreForce(kGrip, kStiffness, ratio, angle);
        EXPECT_LE(std::hypot(f.along, f.across), kGrip + 1e-5f) << ratio;
        EXPECT_LT(-f.across, lastAcross) << ratio;
        lastAcross = -f.across;
    }
    EXPECT_LT(lastAcross, 0.25f * kGrip) << "a spinning wheel holds little sideways";
    // A locked wheel sliding sideways pushes against the way it slides.
    const TyreForce locked = tyreForce(kGrip, kStiffness, -1, 1);
    EXPECT_LT(locked.along, 0);
    EXPECT_LT(locked.across, 0);
}

// A 1000 kg box on four wheels on a wide road box.
struct Car {
    PhysicsWorld w;
    BodyId car;
    VehicleId id;
    Car() {
        BodyDesc ground;
        ground.shapes = {box({2000, 0.5f, 2000})};
        ground.motion = Motion::Static;
        w.addBody(ground, {{0, -0.5f, 0}, glm::quat(1, 0, 0, 0)});
        BodyDesc body;
        body.shapes = {box({1, 0.5f, 2})};
        body.motion = Motion::Dynamic;
        body.mass = 1000;
        car = w.addBody(body, {{0, 0.75f, 0}, glm::quat(1, 0, 0, 0)});
        std::vector<WheelDesc> wheels(4);
        const float x[4] = {-0.8f, 0.8f, -0.8f, 0.8f}, z[4] = {1.5f, 1.5f, -1.5f, -1.5f};
        for (int i = 0; i < 4; ++i) wheels[i].mount = {x[i], -0.15f, z[i]}, wheels[i].front = i < 2;
        id = w.addVehicle(car, wheels);
        run(100);  // settle on the springs
    }
    static Shape box(glm::vec3 half) {
        Shape s;
        s.kind = ShapeKind::Box;
        s.halfExtents = half;
        return s;
    }
    void run(int steps) {
        for (int i = 0; i < steps; ++i) w.step(kDt);
    }
    void control(size_t wheel, float engine, float brake) { w.setWheelControl(id, wheel, {engine, brake, 0}); }
};

TEST(WheelSet, BrakesHoldTheWheelsAndTheTyresStopTheCarWithinTheirGrip) {
    Car c;
    c.w.setVelocity(c.car, {0, 0, 20});
    c.run(5);
    for (size_t i = 0; i < 4; ++i) c.control(i, 0, 1e6f);  // far past what the tyres take: every wheel locks
    c.run(1);
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(c.w.wheelState(c.id, i).spinRate, 0) << i;
    const float before = c.w.velocity(c.car).z;
    c.run(10);
    // Locked, the tyres slide: the car slows by about the sliding grip, no more.
    const float decel = (before - c.w.velocity(c.car).z) / (10 * kDt);
    EXPECT_LT(decel, 1.1f * 9.81f);
    EXPECT_GT(decel, 0.6f * 9.81f);
    c.run(200);
    EXPECT_NEAR(glm::length(c.w.velocity(c.car)), 0, 0.05f) << "at rest, not rocking";
}

TEST(WheelSet, DrivenWheelsSpinUpPastTheirGripAndRollOnWithTheCarAfterItsSpeedIsSet) {
    Car c;
    c.control(2, 5000, 0);  // a rear wheel carries about 2500 N: twice what it grips
    c.control(3, 5000, 0);
    c.run(10);
    const WheelState spinning = c.w.wheelState(c.id, 2);
    EXPECT_GT(spinning.spinRate * 0.35f, c.w.velocity(c.car).z + 2) << "the tread runs ahead of the car";
    EXPECT_LT(spinning.skid, 1);
    // Off the gas the tread catches up with the ground; then the car put back
    // at rest has its wheels standing with it.
    c.control(2, 0, 0);
    c.control(3, 0, 0);
    c.run(30);
    c.w.setVelocity(c.car, {0, 0, 0});
    c.run(50);
    EXPECT_LT(glm::length(c.w.velocity(c.car)), 0.05f);
    // Off the ground a driven wheel spins up free, and a braked one stops.
    c.w.setPose(c.car, {{0, 20, 0}, glm::quat(1, 0, 0, 0)});
    c.control(2, 2000, 0);
    c.control(3, 0, 1e5f);
    c.run(5);
    EXPECT_FALSE(c.w.wheelState(c.id, 2).grounded);
    EXPECT_GT(c.w.wheelState(c.id, 2).spinRate, 10);
    EXPECT_EQ(c.w.wheelState(c.id, 3).spinRate, 0);
}

}  // namespace
