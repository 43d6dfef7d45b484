#pragma once
// Small physics scenes shared by the golden run and the comparison with a
// plain Bullet world: each is built through the public API and then stepped
// with the inputs its `drive` gives it step by step.
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/physics/PhysicsWorld.hpp"

namespace zandori::physics::scenes {

constexpr float kDt = 0.02f;

inline Shape box(glm::vec3 half, glm::vec3 center = glm::vec3(0.0f)) {
    Shape s;
    s.kind = ShapeKind::Box;
    s.halfExtents = half;
    s.center = center;
    return s;
}

inline Shape sphere(float radius, glm::vec3 center = glm::vec3(0.0f)) {
    Shape s;
    s.kind = ShapeKind::Sphere;
    s.radius = radius;
    s.center = center;
    return s;
}

inline Pose at(glm::vec3 p, glm::quat q = glm::quat(1, 0, 0, 0)) { return {p, q}; }

inline BodyDesc body(std::vector<Shape> shapes, Motion motion, uint64_t user, float mass = 1) {
    BodyDesc d;
    d.shapes = std::move(shapes);
    d.motion = motion;
    d.user = user;
    d.mass = mass;
    return d;
}

inline Pose at(float x, float y, float z) { return {{x, y, z}, glm::quat(1, 0, 0, 0)}; }

inline BodyDesc bodyDesc(std::vector<Shape> shapes, Motion motion, uint64_t user, int layer = 0) {
    BodyDesc d = body(std::move(shapes), motion, user);
    d.layer = layer;
    return d;
}

// A 20 x 1 x 20 static slab whose top face is y = 0.
inline BodyId addGround(PhysicsWorld& w, uint64_t user = 100, int layer = 0) {
    return w.addBody(bodyDesc({box({10, 0.5f, 10})}, Motion::Static, user, layer), at(0, -0.5f, 0));
}

inline BodyId addTrigger(PhysicsWorld& w, Shape shape, const Pose& pose, uint64_t user, int layer = 0) {
    TriggerDesc d;
    d.shape = shape;
    d.user = user;
    d.layer = layer;
    return w.addTrigger(d, pose);
}

/// A road of triangles: a flat strip along +z that climbs a gentle ramp and
/// comes down again, `width` wide, on the ground plane y = 0.
inline std::shared_ptr<TriangleMesh> track(float width = 30, float length = 300) {
    auto mesh = std::make_shared<TriangleMesh>();
    const int sections = 24;
    for (int i = 0; i <= sections; ++i) {
        const float z = -20 + length * static_cast<float>(i) / sections;
        const float y = (i > 8 && i < 16) ? 0.6f * static_cast<float>(4 - std::abs(i - 12)) : 0.0f;
        mesh->vertices.push_back({-width / 2, y, z});
        mesh->vertices.push_back({width / 2, y, z});
    }
    for (uint32_t i = 0; i < sections; ++i) {
        const uint32_t a = 2 * i, b = a + 1, c = a + 2, d = a + 3;
        mesh->indices.insert(mesh->indices.end(), {a, c, b, b, c, d});
    }
    return mesh;
}

/// What a scene's inputs reach, by the place of a body or vehicle in the
/// scene's lists: a PhysicsWorld, or a plain Bullet world it is held against.
class Controls {
public:
    virtual void setVelocity(size_t body, glm::vec3 v) = 0;
    virtual void setPose(size_t body, const Pose& pose) = 0;
    virtual void setEnabled(size_t body, bool enabled) = 0;
    virtual void setWheelControl(size_t vehicle, size_t wheel, const WheelControl& control) = 0;

protected:
    ~Controls() = default;
};

/// What a scene holds and how it is stepped.
struct Scene {
    std::string name;
    std::vector<BodyId> bodies;         // in the order they were added
    std::vector<VehicleId> vehicles;
    std::function<void(Controls&, int step)> drive;  // before each step
};

/// A scene's inputs given to the PhysicsWorld it was built in.
class WorldControls final : public Controls {
public:
    WorldControls(PhysicsWorld& w, const Scene& s) : w_(w), s_(s) {}
    void setVelocity(size_t body, glm::vec3 v) override { w_.setVelocity(s_.bodies[body], v); }
    void setPose(size_t body, const Pose& pose) override { w_.setPose(s_.bodies[body], pose); }
    void setEnabled(size_t body, bool enabled) override { w_.setEnabled(s_.bodies[body], enabled); }
    void setWheelControl(size_t vehicle, size_t wheel, const WheelControl& control) override {
        w_.setWheelControl(s_.vehicles[vehicle], wheel, control);
    }

private:
    PhysicsWorld& w_;
    const Scene& s_;
};

/// Four layers of boxes, each a little off the one below, on a slab: it leans
/// and topples; a kinematic pusher comes in from the side later.
inline Scene pile(PhysicsWorld& w) {
    Scene s{"pile", {}, {}, {}};
    s.bodies.push_back(w.addBody(body({box({8, 0.5f, 8})}, Motion::Static, 1), at({0, -0.5f, 0})));
    uint64_t user = 10;
    for (int layer = 0; layer < 4; ++layer)
        for (int k = 0; k < 3; ++k) {
            const glm::vec3 p{-1.1f + 1.1f * static_cast<float>(k) + 0.18f * static_cast<float>(layer),
                              0.5f + 1.02f * static_cast<float>(layer), 0.07f * static_cast<float>(k)};
            s.bodies.push_back(w.addBody(body({box({0.5f, 0.5f, 0.5f})}, Motion::Dynamic, user++, 2), at(p)));
        }
    s.bodies.push_back(w.addBody(body({box({0.3f, 1, 2})}, Motion::Kinematic, 99), at({-6, 1, 0})));
    const size_t pusher = s.bodies.size() - 1;
    s.drive = [pusher](Controls& c, int step) {
        if (step == 60) c.setVelocity(pusher, {2.5f, 0, 0});
        if (step == 180) c.setVelocity(pusher, {0, 0, 0});
    };
    return s;
}

/// The pile with its world's lists rearranged while it stands: a slab that
/// starts disabled comes in at step 30 (after the moving bodies), and a box
/// of the bottom layer is taken out at step 40, so Bullet's list of objects
/// and its list of moving bodies no longer run in the same order.
inline Scene rearrangedPile(PhysicsWorld& w) {
    Scene s = pile(w);
    s.name = "rearrangedPile";
    s.bodies.push_back(w.addBody(body({box({1, 0.2f, 1})}, Motion::Static, 98), at({5, 0.2f, 5})));
    w.setEnabled(s.bodies.back(), false);
    const size_t late = s.bodies.size() - 1;
    s.drive = [late, pileDrive = s.drive](Controls& c, int step) {
        if (step == 30) c.setEnabled(late, true);
        if (step == 40) c.setEnabled(2, false);
        pileDrive(c, step);
    };
    return s;
}

/// Balls and a small box fired at a wall of boxes standing on a slab.
inline Scene projectiles(PhysicsWorld& w) {
    Scene s{"projectiles", {}, {}, {}};
    s.bodies.push_back(w.addBody(body({box({15, 0.5f, 15})}, Motion::Static, 1), at({0, -0.5f, 0})));
    uint64_t user = 10;
    for (int row = 0; row < 2; ++row)
        for (int k = 0; k < 4; ++k)
            s.bodies.push_back(w.addBody(body({box({0.25f, 0.5f, 0.5f})}, Motion::Dynamic, user++, 3),
                                         at({6, 0.5f + 1.0f * static_cast<float>(row), -1.5f + static_cast<float>(k)})));
    const glm::vec3 shots[] = {{30, 2, 0}, {24, 4, -0.5f}, {40, 1, 1}};
    for (int k = 0; k < 3; ++k) {
        const BodyId b = w.addBody(body({k == 2 ? box({0.2f, 0.2f, 0.2f}) : sphere(0.2f)}, Motion::Dynamic, 50 + k, 0.5f),
                                   at({-4, 0.8f + 0.3f * static_cast<float>(k), -1.0f + static_cast<float>(k)}));
        w.setVelocity(b, shots[k]);
        if (k == 1) w.setAngularVelocity(b, {0, 5, 2});
        s.bodies.push_back(b);
    }
    s.drive = [](Controls&, int) {};
    return s;
}

/// Volumes of both shapes crossed by falling and driven bodies, one volume
/// moved, one body disabled and enabled again.
inline Scene triggers(PhysicsWorld& w) {
    Scene s{"triggers", {}, {}, {}};
    s.bodies.push_back(w.addBody(body({box({20, 0.5f, 20})}, Motion::Static, 1), at({0, -0.5f, 0})));
    TriggerDesc zone;
    zone.shape = box({3, 1, 3});
    zone.user = 2;
    s.bodies.push_back(w.addTrigger(zone, at({0, 1, 0})));
    TriggerDesc ball;
    ball.shape = sphere(1.5f);
    ball.user = 3;
    s.bodies.push_back(w.addTrigger(ball, at({6, 1, 0})));
    for (int k = 0; k < 5; ++k) {
        const BodyId b = w.addBody(
            body({k % 2 ? sphere(0.3f) : box({0.3f, 0.3f, 0.3f})}, Motion::Dynamic, 10 + k),
            at({-5.0f + 2.5f * static_cast<float>(k), 3 + 0.5f * static_cast<float>(k), 0.2f * static_cast<float>(k)}));
        w.setVelocity(b, {1.5f, 0, 0});
        s.bodies.push_back(b);
    }
    const BodyId mover = w.addBody(body({box({0.5f, 0.5f, 0.5f})}, Motion::Kinematic, 20), at({-8, 0.5f, 0.5f}));
    w.setVelocity(mover, {3, 0, 0});
    s.bodies.push_back(mover);
    s.drive = [](Controls& c, int step) {
        if (step == 100) c.setPose(2, at({-6, 1, 0}));
        if (step == 120) c.setEnabled(5, false);
        if (step == 160) c.setEnabled(5, true);
    };
    return s;
}

/// Balls and boxes thrown at a wall of boxes on a slab, slower than the speed
/// at which the world sweeps them ahead; one ball spins.
inline Scene throws(PhysicsWorld& w) {
    Scene s{"throws", {}, {}, {}};
    s.bodies.push_back(w.addBody(body({box({15, 0.5f, 15})}, Motion::Static, 1), at({0, -0.5f, 0})));
    uint64_t user = 10;
    for (int row = 0; row < 3; ++row)
        for (int k = 0; k < 4; ++k)
            s.bodies.push_back(w.addBody(body({box({0.25f, 0.5f, 0.5f})}, Motion::Dynamic, user++, 3),
                                         at({6, 0.5f + 1.0f * static_cast<float>(row), -1.5f + static_cast<float>(k)})));
    const glm::vec3 shots[] = {{18, 3, 0}, {14, 5, -0.5f}, {20, 2, 1}, {16, 4, 0.5f}};
    for (int k = 0; k < 4; ++k) {
        const Shape shape = k % 2 ? box({0.5f, 0.5f, 0.5f}) : sphere(0.5f);
        const BodyId b = w.addBody(body({shape}, Motion::Dynamic, 50 + k, 4),
                                   at({-5, 1.0f + 0.4f * static_cast<float>(k), -1.5f + static_cast<float>(k)}));
        w.setVelocity(b, shots[k]);
        if (k == 2) w.setAngularVelocity(b, {0.3f, 4, 0.1f});
        s.bodies.push_back(b);
    }
    s.drive = [](Controls&, int) {};
    return s;
}

/// Car-sized boxes sliding on a track of triangles, crossing each other's
/// paths and running into one parked on the ramp.
inline Scene sliders(PhysicsWorld& w) {
    Scene s{"sliders", {}, {}, {}};
    Shape road;
    road.kind = ShapeKind::Mesh;
    road.mesh = track();
    s.bodies.push_back(w.addBody(body({road}, Motion::Static, 1), at({0, 0, 0})));
    const glm::vec3 starts[] = {{-6, 0.42f, -10}, {6, 0.42f, -6}, {0, 0.42f, -16}};
    const glm::vec3 pushes[] = {{3, 0, 14}, {-3, 0, 13}, {0.5f, 0, 18}};
    for (int k = 0; k < 3; ++k) {
        const BodyId c = w.addBody(body({box({0.9f, 0.4f, 2})}, Motion::Dynamic, 10 + k, 1200), at(starts[k]));
        w.setVelocity(c, pushes[k]);
        s.bodies.push_back(c);
    }
    s.bodies.push_back(w.addBody(body({box({0.9f, 0.4f, 2})}, Motion::Dynamic, 20, 1000), at({0, 0.41f, 12})));
    s.drive = [](Controls&, int) {};
    return s;
}

inline std::vector<WheelDesc> carWheels() {
    std::vector<WheelDesc> wheels(4);
    const float x[4] = {-0.8f, 0.8f, -0.8f, 0.8f}, z[4] = {1.4f, 1.4f, -1.4f, -1.4f};
    for (int i = 0; i < 4; ++i) wheels[i].mount = {x[i], -0.15f, z[i]}, wheels[i].front = i < 2;
    return wheels;
}

/// Two cars on wheels on a track of triangles: they drive, steer, climb the
/// ramp and brake; one runs into a box resting in its way.
inline Scene cars(PhysicsWorld& w) {
    Scene s{"cars", {}, {}, {}};
    Shape road;
    road.kind = ShapeKind::Mesh;
    road.mesh = track();
    s.bodies.push_back(w.addBody(body({road}, Motion::Static, 1), at({0, 0, 0})));
    for (int k = 0; k < 2; ++k) {
        const BodyId c = w.addBody(body({box({0.9f, 0.4f, 2})}, Motion::Dynamic, 10 + k, 1200),
                                   at({-2.5f + 5.0f * static_cast<float>(k), 0.8f, static_cast<float>(k) * 3.0f}));
        s.bodies.push_back(c);
        s.vehicles.push_back(w.addVehicle(c, carWheels()));
    }
    const BodyId slider = w.addBody(body({box({0.9f, 0.4f, 2})}, Motion::Dynamic, 20, 1000), at({0, 0.41f, 12}));
    w.setVelocity(slider, {0, 0, 4});
    s.bodies.push_back(slider);
    s.drive = [](Controls& controls, int step) {
        for (size_t k = 0; k < 2; ++k) {
            const bool braking = step > 300;
            const float steer = (step > 80 && step < 110) ? (k ? -0.03f : 0.04f) : 0.0f;
            for (size_t wheel = 0; wheel < 4; ++wheel) {
                WheelControl c;
                c.engineForce = braking || wheel < 2 ? 0.0f : 2600.0f + 500.0f * static_cast<float>(k);
                c.brakeForce = braking ? 3000.0f : 0.0f;
                c.steering = wheel < 2 ? steer : 0.0f;
                controls.setWheelControl(k, wheel, c);
            }
        }
    };
    return s;
}

using Builder = Scene (*)(PhysicsWorld&);

}  // namespace zandori::physics::scenes
