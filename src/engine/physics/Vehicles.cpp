/*
 * Keeps the vehicles in reusable slots and links each to its chassis body. A chassis slot stores
 * its vehicle's index plus one, with 0 for none, and add and drop keep the two sides in step. On
 * update each live vehicle's WheelSet pushes the chassis, finding the ground through its
 * WheelRaycaster, which calls back into cast.
 */
#include "engine/physics/Vehicles.hpp"

#include <cmath>

#include "engine/physics/Convert.hpp"
#include "engine/physics/Queries.hpp"

namespace zandori::physics {

GroundHit WheelRaycaster::cast(const glm::vec3& from, const glm::vec3& to) const {
    const Slot& c = slots[chassis];
    const ExactHit hit = nearestHit(world, toBt(from), toBt(to), [&](const btCollisionObject* o) {
        const Slot& s = slots.of(o);
        if (slots.indexOf(s) == chassis || s.trigger || !s.solid()) return false;
        return rules.layersCollide(c.layer, s.layer);
    });
    GroundHit out;
    if (!hit.object) return out;
    out.object = hit.object;
    out.fraction = hit.fraction;
    const btVector3 n = hit.normal;
    // A normal of zero length can't be normalized, so it counts as flat ground facing up.
    out.normal = n.length2() > 0 ? toGlm(n.normalized()) : glm::vec3(0, 1, 0);
    return out;
}

VehicleId Vehicles::add(BodyId chassis, const std::vector<WheelDesc>& wheels) {
    Slot* c = slots_.find(chassis);
    if (!c || c->trigger || wheels.empty()) return {};
    // A chassis carries one vehicle, so the old one goes first. Its slot may be reused right below
    // under a new generation: a handle to slot 4, generation 1, no longer matches once the slot is
    // at 2.
    if (c->vehicle) drop(all_[c->vehicle - 1]);
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<uint32_t>(all_.size());
        all_.emplace_back();
    }
    // Taken only after the vector may have grown, which can move every slot.
    VehicleSlot& v = all_[index];
    v.live = true;
    v.chassis = chassis;
    v.raycaster = std::make_unique<WheelRaycaster>(slots_, world_, rules_, chassis.index);
    v.wheels = std::make_unique<WheelSet>(wheels);
    c->vehicle = index + 1;
    return {index, v.generation};
}

void Vehicles::drop(VehicleSlot& v) {
    if (!v.live) return;
    // The chassis may already be gone, and then there is no link to clear.
    if (Slot* c = slots_.find(v.chassis)) c->vehicle = 0;
    v.wheels.reset();
    v.raycaster.reset();
    v.live = false;
    // Generation 0 is skipped when the counter wraps around.
    if (++v.generation == 0) v.generation = 1;
    // The index comes from the slot's address, so v must be an element of all_.
    free_.push_back(static_cast<uint32_t>(&v - all_.data()));
}

void Vehicles::dropAll() {
    for (VehicleSlot& v : all_) drop(v);
}

void Vehicles::update(btScalar dt) {
    // A kinematic or static chassis cannot be pushed.
    for (VehicleSlot& v : all_) {
        if (!v.live) continue;
        const Slot* c = slots_.find(v.chassis);
        // A driven chassis is moved by the game alone: its wheels rest.
        if (c && c->inWorld && c->motion == Motion::Dynamic && !c->driven) v.wheels->step(*c->body(), *v.raycaster, dt);
    }
}

void Vehicles::setControl(VehicleSlot& v, size_t wheel, const WheelControl& control) {
    if (wheel >= v.wheels->size()) return;
    WheelControl c = control;
    // Nothing that is not a number reaches the solver.
    if (!std::isfinite(c.engineForce)) c.engineForce = 0;
    if (!std::isfinite(c.brakeForce)) c.brakeForce = 0;
    if (!std::isfinite(c.steering)) c.steering = 0;
    // A negative value makes the wheel fall back to the grip of its own description.
    if (!std::isfinite(c.frictionSlip)) c.frictionSlip = -1;
    v.wheels->setControl(wheel, c);
}

WheelState Vehicles::wheelState(const VehicleSlot& v, size_t wheel) const {
    if (wheel >= v.wheels->size()) return {};
    const Slot* c = slots_.find(v.chassis);
    if (!c) return {};
    // From the body's pose now, so a wheel is where its car is even after a teleport.
    const btTransform& t = c->object->getWorldTransform();
    // Only the pose is current; spring length, spin and contact are those the wheel last stored.
    return v.wheels->state(wheel, {toGlm(t.getOrigin()), toGlm(t.getRotation())});
}

// The controls last set stay in force, steering and brake included.
void Vehicles::reset(VehicleSlot& v) { v.wheels->reset(); }

}  // namespace zandori::physics
