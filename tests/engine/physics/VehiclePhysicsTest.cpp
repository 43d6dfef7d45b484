/*
 * Steps a PhysicsWorld at a fixed rate and checks ray-suspended vehicles and the world's ray casts
 * against values worked out by hand. The vehicle tests start from a Rig, which puts a car on a
 * static road, and let it run before reading the state. The ray cast tests build a bare world and
 * query it without a step. Every body is a box except one sloped mesh, so expected heights follow
 * from a centre plus a half extent.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/physics/PhysicsWorld.hpp"

using namespace zandori::physics;

namespace {

// 50 steps make one second, so run(150) is three seconds of settling.
constexpr float kDt = 0.02f;

Shape boxShape(glm::vec3 half) {
    Shape s;
    s.kind = ShapeKind::Box;
    s.halfExtents = half;
    return s;
}

BodyId addBox(PhysicsWorld& w, glm::vec3 half, glm::vec3 at, Motion motion, int layer = 0, float mass = 1) {
    BodyDesc d;
    d.shapes = {boxShape(half)};
    d.motion = motion;
    d.layer = layer;
    d.mass = mass;
    return w.addBody(d, {at, glm::quat(1, 0, 0, 0)});
}

// Wheels 0 and 1 are the front pair at z = 1.5, 2 and 3 the rear pair; tests that steer or drive
// by index depend on this order.
std::vector<WheelDesc> fourWheels() {
    std::vector<WheelDesc> wheels(4);
    const float x[4] = {-0.8f, 0.8f, -0.8f, 0.8f}, z[4] = {1.5f, 1.5f, -1.5f, -1.5f};
    for (int i = 0; i < 4; ++i) wheels[i].mount = {x[i], -0.15f, z[i]}, wheels[i].front = i < 2;
    return wheels;
}

// The road's centre at -0.5 plus its half height of 0.5 puts its surface at y = 0, the height the
// contact checks expect. A groundHalf with another y would move that surface.
struct Rig {
    PhysicsWorld w;
    BodyId ground, car;
    VehicleId id;
    explicit Rig(glm::vec3 groundHalf = {2000, 0.5f, 2000}) {
        ground = addBox(w, groundHalf, {0, -0.5f, 0}, Motion::Static);
        car = addBox(w, {1, 0.5f, 2}, {0, 0.75f, 0}, Motion::Dynamic, 0, 1000);
        id = w.addVehicle(car, fourWheels());
    }
    void run(int steps) {
        for (int i = 0; i < steps; ++i) w.step(kDt);
    }
};

TEST(Vehicles, RestStillOnAHugeRoadBox) {
    // A road box kilometres wide is where an approximate ray test shows as a
    // bumpy suspension; the car must come to rest.
    Rig r;
    r.run(150);
    const float y = r.w.pose(r.car).position.y;
    r.run(50);
    EXPECT_NEAR(r.w.pose(r.car).position.y, y, 1e-4);
    EXPECT_LT(glm::length(r.w.velocity(r.car)), 1e-3f);
    for (size_t i = 0; i < 4; ++i) {
        const WheelState s = r.w.wheelState(r.id, i);
        EXPECT_TRUE(s.grounded) << i;
        EXPECT_NEAR(s.contactPoint.y, 0, 1e-4) << i;
    }
    // The springs carry the weight: 30 N/m per kg on four wheels sag by g / 120.
    EXPECT_NEAR(r.w.wheelState(r.id, 0).suspensionLength, 0.3f - 9.81f / 120, 2e-3);
}

TEST(Vehicles, WheelRaysSkipTriggersTheirOwnBodyAndLayersTheCarDoesNotTouch) {
    Rig r;
    // A trigger volume and a body on a layer the car ignores, both under the wheels.
    TriggerDesc t;
    t.shape = boxShape({3, 0.2f, 3});
    // The trigger's top is at 0.25 + 0.2 = 0.45 and the ignored box's at 0.2 + 0.1 = 0.3, so a
    // wheel ray stopped by either would report that height instead of 0.
    r.w.addTrigger(t, {{0, 0.25f, 0}, glm::quat(1, 0, 0, 0)});
    addBox(r.w, {3, 0.1f, 3}, {0, 0.2f, 0}, Motion::Static, 5);
    r.w.setLayerCollision(0, 5, false);
    r.run(150);
    EXPECT_NEAR(r.w.wheelState(r.id, 0).contactPoint.y, 0, 1e-3) << "the wheels stand on the road";
    // A plank the car does touch carries it.
    addBox(r.w, {3, 0.1f, 3}, {0, 0.1f, 0}, Motion::Static, 0);
    r.run(100);
    EXPECT_NEAR(r.w.wheelState(r.id, 0).contactPoint.y, 0.2f, 1e-3);
}

TEST(Vehicles, EngineForcePushesAlongTheWheelsAndSteeringTurnsTowardPlusX) {
    Rig r;
    r.run(50);
    // Two rear wheels at 2000 push 1000 kg with 4000, at most 8 m/s after the two seconds below,
    // so the bound of 3 leaves room for losses.
    for (size_t i = 2; i < 4; ++i) r.w.setWheelControl(r.id, i, {2000, 0, 0});
    for (size_t i = 0; i < 2; ++i) r.w.setWheelControl(r.id, i, {0, 0, 0.3f});
    r.run(100);
    const glm::vec3 v = r.w.velocity(r.car);
    EXPECT_GT(v.z, 3);
    EXPECT_GT(r.w.pose(r.car).position.x, 0.5f);
    EXPECT_GT(r.w.angularVelocity(r.car).y, 0.1f) << "yaw toward +x";
}

TEST(Vehicles, AVehicleGoesWithItsChassisAndIdsNeverComeBack) {
    Rig r;
    r.run(5);
    r.w.remove(r.car);
    EXPECT_FALSE(r.w.valid(r.id));
    EXPECT_EQ(r.w.wheelCount(r.id), 0u);
    r.run(5);  // nothing dangles
    // A new body and vehicle give the world the chance to reuse what was freed; the old id must
    // stay invalid all the same.
    const BodyId again = addBox(r.w, {1, 0.5f, 2}, {0, 0.75f, 0}, Motion::Dynamic, 0, 1000);
    const VehicleId second = r.w.addVehicle(again, fourWheels());
    EXPECT_TRUE(r.w.valid(second));
    EXPECT_FALSE(r.w.valid(r.id));
    EXPECT_FALSE(r.w.addVehicle(again, {})) << "no wheels, no vehicle";
}

TEST(Vehicles, AKinematicChassisCarriesItsWheelsWithoutBeingPushed) {
    Rig r;
    r.run(50);
    r.w.setMotion(r.car, Motion::Kinematic);
    r.w.setVelocity(r.car, {0, 0, 5});
    for (size_t i = 0; i < 4; ++i) r.w.setWheelControl(r.id, i, {5000, 5000, 0.5f});
    r.run(50);
    EXPECT_NEAR(r.w.velocity(r.car).z, 5, 1e-6);
    EXPECT_NEAR(r.w.velocity(r.car).x, 0, 1e-6);
    EXPECT_TRUE(std::isfinite(r.w.wheelState(r.id, 0).skid));
    // The large wheel controls are still set when the chassis becomes dynamic again, so they act
    // at once and must not blow up the pose.
    r.w.setMotion(r.car, Motion::Dynamic);
    r.run(50);
    EXPECT_TRUE(std::isfinite(r.w.pose(r.car).position.z));
}

TEST(Vehicles, ValuesThatAreNotNumbersNeverReachTheSolver) {
    Rig r;
    r.run(20);
    const float nan = std::nanf("");
    EXPECT_FALSE(r.w.setVelocity(r.car, {nan, 0, 0}));
    EXPECT_FALSE(r.w.setAngularVelocity(r.car, {0, INFINITY, 0}));
    EXPECT_FALSE(r.w.setPose(r.car, {{0, nan, 0}, glm::quat(1, 0, 0, 0)}));
    r.w.setWheelControl(r.id, 2, {nan, INFINITY, nan, nan});
    r.run(20);
    const Pose p = r.w.pose(r.car);
    // One sum covers all three coordinates: a NaN or an infinity in any of them keeps the sum from
    // being finite.
    EXPECT_TRUE(std::isfinite(p.position.x + p.position.y + p.position.z));
    EXPECT_TRUE(std::isfinite(glm::length(r.w.velocity(r.car))));
}

TEST(Raycast, ExactOnLargeBoxesAndNotFromInside) {
    PhysicsWorld w;
    addBox(w, {2000, 0.5f, 2000}, {0, -0.5f, 0}, Motion::Static);
    for (float x : {0.f, 137.3f, -1500.f}) {
        const auto hit = w.raycast({x, 3, 11.7f}, {0, -1, 0}, 10);
        ASSERT_TRUE(hit) << x;
        EXPECT_NEAR(hit->point.y, 0, 1e-5) << x;
        EXPECT_NEAR(hit->distance, 3, 1e-5) << x;
        EXPECT_NEAR(hit->normal.y, 1, 1e-6);
    }
    // The origin is the box's centre height, and the ray would leave through the bottom at y = -1;
    // that exit must not count as a hit either.
    EXPECT_FALSE(w.raycast({0, -0.5f, 0}, {0, -1, 0}, 10)) << "a ray starting inside the box does not hit it";
}

TEST(Raycast, MeshGroundsAreHitWhereTheirTrianglesAre) {
    PhysicsWorld w;
    auto mesh = std::make_shared<TriangleMesh>();
    // The ground climbs from y = 0 at z = -100 to y = 2 at z = 100, so it is 1 high at the origin.
    // The ray there meets the diagonal shared by both triangles, where a gap would show.
    mesh->vertices = {{-100, 0, -100}, {100, 0, -100}, {100, 2, 100}, {-100, 2, 100}};
    mesh->indices = {0, 2, 1, 0, 3, 2, 0, 1, 99};  // the last triangle names no vertex
    BodyDesc d;
    Shape s;
    s.kind = ShapeKind::Mesh;
    s.mesh = mesh;
    d.shapes = {s};
    w.addBody(d, {});
    const auto hit = w.raycast({0, 10, 0}, {0, -1, 0}, 20);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.y, 1, 1e-4);
}

}  // namespace
