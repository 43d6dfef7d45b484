#pragma once
// Ray-cast wheels under an object's rigid body: suspension, tyre grip, drive
// and brakes, simulated inside the physics step. The body keeps its own
// collider; the wheels are rays, so they cost little and never snag.
#include <cstddef>
#include <vector>

#include "engine/Math.hpp"
#include "engine/Ref.hpp"
#include "engine/physics/PhysicsWorld.hpp"

namespace zandori {

class Rigidbody;
class World;

class RaycastVehicle {
public:
    /// One wheel in the body's own space; the suspension hangs from `mount`
    /// along the body's -y. Spring and dampers are per kilogram of body.
    using Wheel = physics::WheelDesc;
    /// What a wheel does in the coming steps: the engine's and the brake's
    /// newtons at the tread, the steering angle in radians (positive toward
    /// the body's +x), and a grip that replaces the wheel's own while it is 0
    /// or above.
    using Control = physics::WheelControl;
    /// The wheel as simulated: its hub's pose (steer and spin included),
    /// contact, spring, spin and slips.
    using State = physics::WheelState;

    RaycastVehicle(World& world, Rigidbody& body);
    RaycastVehicle(const RaycastVehicle&) = delete;
    RaycastVehicle& operator=(const RaycastVehicle&) = delete;

    void setWheels(std::vector<Wheel> wheels);
    const std::vector<Wheel>& wheels() const { return wheels_; }
    /// Puts the wheels under the body's simulation body, again whenever the
    /// engine rebuilt that body. False while there is none (inactive object,
    /// disabled body) or no wheels.
    bool sync();
    bool ready() const;
    /// Takes the wheels away from the simulation (the body stays).
    void release();

    void setControl(size_t wheel, const Control& control);
    /// The wheel as simulated; before it ever was, at rest below its mount.
    State state(size_t wheel) const;
    /// Suspension back to rest, wheels not spinning (after a reset of the car).
    void reset();

private:
    World& world_;
    Ref<Rigidbody> body_;
    std::vector<Wheel> wheels_;
    std::vector<Control> controls_;
    physics::VehicleId id_;
    physics::BodyId chassis_;
};

}  // namespace zandori
