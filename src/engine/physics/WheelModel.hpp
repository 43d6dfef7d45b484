#pragma once
// Our ray-cast wheels. Each wheel is a spring on a ray down from its mount and
// a tyre that shares one grip between driving and cornering: a tyre that is
// driven or braked hard has little left to hold the car sideways, so power
// and the handbrake break a driven axle loose, and throttle and counter-steer
// hold the slide. Bullet moves the body; this decides how the ground pushes it
// through its wheels, in the physics step before the body moves.
#include <cstddef>
#include <vector>

#include <glm/glm.hpp>

#include "engine/physics/PhysicsWorld.hpp"

class btRigidBody;
class btCollisionObject;

namespace zandori::physics {

/// What a tyre gives for how it slips, per newton of its load.
struct TyreForce {
    float along = 0;   // along the wheel, positive forward
    float across = 0;  // across it, positive toward the wheel's right
    float skid = 1;    // 1 while it grips; toward 0 the further past its grip it slides
    float slip = 0;    // the combined slip as a share of the slip at the grip's peak
};

/// The tyre's curve. `slipRatio`: how much faster the tread runs than the
/// ground under it, per unit of the wheel's speed over the ground; `slipTan`:
/// the tangent of the angle between the wheel and its path, positive while it
/// moves toward its right. The force rises with the slip to the grip (`grip`
/// times the load) and falls a little past it; for a small slip angle the
/// sideways force is `corneringStiffness` per radian per newton of load.
/// The two slips share the grip: the force points against the combined slip.
TyreForce tyreForce(float grip, float corneringStiffness, float slipRatio, float slipTan);

/// Where a wheel's ray met the ground.
struct GroundHit {
    const btCollisionObject* object = nullptr;  // nothing within reach: nullptr
    float fraction = 1;                         // of the way along the ray
    glm::vec3 normal{0, 1, 0};
};

/// What a car's wheels stand on: the world decides which objects count.
class GroundProbe {
public:
    virtual GroundHit cast(const glm::vec3& from, const glm::vec3& to) const = 0;

protected:
    ~GroundProbe() = default;
};

/// The wheels of one car, and what they keep from one step to the next.
class WheelSet {
public:
    explicit WheelSet(const std::vector<WheelDesc>& wheels);

    size_t size() const { return wheels_.size(); }
    const WheelDesc& desc(size_t i) const { return wheels_[i].desc; }
    void setControl(size_t i, const WheelControl& c) { wheels_[i].control = c; }

    /// One physics step of `dt`: every wheel finds the ground, then its spring
    /// and tyre push the body. A body that cannot be pushed (no mass) is left alone.
    void step(btRigidBody& body, const GroundProbe& ground, float dt);

    /// The wheel as last simulated, its pose from the body's pose now.
    WheelState state(size_t i, const Pose& body) const;

    /// Springs at rest, wheels still, nothing touching.
    void reset();

private:
    struct Wheel {
        WheelDesc desc;
        WheelControl control;
        bool grounded = false;
        float length = 0;    // of the suspension, metres
        float load = 0;      // the spring's push, newtons
        float spinRate = 0;  // radians per second about the axle, positive rolling forward
        float spin = 0;      // radians about the axle, for drawing
        float treadAhead = 0;  // m/s the tread ran ahead of the ground last step
        bool rolling = false;  // on the ground last step: treadAhead holds
        float skid = 1;
        float slipRatio = 0, slipAngle = 0;
        glm::vec3 contact{0.0f}, normal{0, 1, 0};
    };
    struct Contact;

    bool touch(Wheel& w, const btRigidBody& body, const GroundProbe& ground, Contact& c) const;
    void spring(Wheel& w, const btRigidBody& body, const Contact& c, float mass) const;
    void tyre(Wheel& w, const btRigidBody& body, Contact& c, int grounded, float dt) const;
    static void spinFree(Wheel& w, float dt);

    std::vector<Wheel> wheels_;
};

}  // namespace zandori::physics
