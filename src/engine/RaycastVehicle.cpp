/*
 * Keeps a set of ray-cast wheels attached to a rigid body's simulation body, which can be replaced
 * between steps. The wheel descriptions and last controls are held here, so sync() can create the
 * simulated vehicle again from them; until it has, setControl() only stores and state() answers
 * with a rest pose.
 */
#include "engine/RaycastVehicle.hpp"

#include "engine/Physics.hpp"
#include "engine/PhysicsSystem.hpp"
#include "engine/World.hpp"

namespace zandori {

RaycastVehicle::RaycastVehicle(World& world, Rigidbody& body) : world_(world), body_(body) {}

void RaycastVehicle::setWheels(std::vector<Wheel> wheels) {
    // Without this, sync() would find the same chassis and a valid vehicle, return early and keep
    // simulating the old wheels.
    release();
    wheels_ = std::move(wheels);
    controls_.assign(wheels_.size(), Control{});
}

bool RaycastVehicle::ready() const { return id_ && world_.physics().simulation().valid(id_); }

void RaycastVehicle::release() {
    if (id_) world_.physics().simulation().removeVehicle(id_);
    id_ = {};
    chassis_ = {};
}

bool RaycastVehicle::sync() {
    Rigidbody* rb = body_.get();
    if (!rb || wheels_.empty()) {
        release();
        return false;
    }
    physics::PhysicsWorld& sim = world_.physics().simulation();
    const physics::BodyId body = world_.physics().bodyIdOf(*rb);
    if (!body) {
        release();
        return false;
    }
    // A rebuilt body has a different id, so the comparison fails and the wheels are attached
    // afresh.
    if (id_ && body == chassis_ && sim.valid(id_)) return true;
    release();
    id_ = sim.addVehicle(body, wheels_);
    chassis_ = body;
    // A new vehicle knows nothing of controls set earlier, or while there was none, so the stored
    // ones are replayed.
    for (size_t i = 0; i < controls_.size(); ++i) setControl(i, controls_[i]);
    return static_cast<bool>(id_);
}

void RaycastVehicle::setControl(size_t wheel, const Control& c) {
    if (wheel >= controls_.size()) return;
    controls_[wheel] = c;
    if (id_)
        world_.physics().simulation().setWheelControl(id_, wheel, c);
}

RaycastVehicle::State RaycastVehicle::state(size_t wheel) const {
    State out;
    if (wheel >= wheels_.size()) return out;
    if (ready()) return world_.physics().simulation().wheelState(id_, wheel);
    // Not simulated (yet): hanging at rest below its mount.
    const Wheel& w = wheels_[wheel];
    if (Rigidbody* rb = body_.get()) {
        // The simulation body carries no scale, and neither do the mounts.
        Vec3 p;
        rb->transform().worldPose(&p, &out.pose.rotation, nullptr);
        // For an unrotated body at y = 1, a mount at y = 0.5 and a rest length of 0.3 put the hub
        // at y = 1.2.
        out.pose.position = p + out.pose.rotation * (w.mount + Vec3{0, -w.restLength, 0});
    }
    out.suspensionLength = w.restLength;
    return out;
}

void RaycastVehicle::reset() {
    if (id_) world_.physics().simulation().resetVehicle(id_);
}

}  // namespace zandori
