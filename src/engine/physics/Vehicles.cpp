#include "engine/physics/Vehicles.hpp"

#include <algorithm>
#include <cmath>

#include "engine/physics/Convert.hpp"
#include "engine/physics/Queries.hpp"

namespace zandori::physics {

void* WheelRaycaster::castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) {
    const Slot& c = slots[chassis];
    const ExactHit hit = nearestHit(world, from, to, [&](const btCollisionObject* o) {
        const Slot& s = slots.of(o);
        if (slots.indexOf(s) == chassis || s.trigger || !s.solid()) return false;
        return rules.layersCollide(c.layer, s.layer);
    });
    if (!hit.object) return nullptr;
    result.m_hitPointInWorld = from.lerp(to, hit.fraction);
    const btVector3 n = hit.normal;
    result.m_hitNormalInWorld = n.length2() > 0 ? n.normalized() : btVector3(0, 1, 0);
    result.m_distFraction = hit.fraction;
    return const_cast<btCollisionObject*>(hit.object);
}

VehicleId Vehicles::add(BodyId chassis, const std::vector<WheelDesc>& wheels) {
    Slot* c = slots_.find(chassis);
    if (!c || c->trigger || wheels.empty()) return {};
    if (c->vehicle) drop(all_[c->vehicle - 1]);
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<uint32_t>(all_.size());
        all_.emplace_back();
    }
    VehicleSlot& v = all_[index];
    v.live = true;
    v.chassis = chassis;
    v.wheels = wheels;
    v.controls.assign(wheels.size(), WheelControl{});
    v.raycaster = std::make_unique<WheelRaycaster>(slots_, world_, rules_, chassis.index);
    btRaycastVehicle::btVehicleTuning tuning;
    v.vehicle = std::make_unique<btRaycastVehicle>(tuning, c->body(), v.raycaster.get());
    v.vehicle->setCoordinateSystem(0, 1, 2);  // x right, y up, z forward, as the engine's objects
    for (const WheelDesc& d : wheels) {
        tuning.m_suspensionStiffness = std::max(0.0f, d.stiffness);
        tuning.m_suspensionCompression = std::max(0.0f, d.dampingCompression);
        tuning.m_suspensionDamping = std::max(0.0f, d.dampingRelaxation);
        tuning.m_maxSuspensionTravelCm = std::max(0.0f, d.travel) * 100.0f;
        tuning.m_frictionSlip = std::max(0.0f, d.frictionSlip);
        btWheelInfo& info = v.vehicle->addWheel(toBt(d.mount), btVector3(0, -1, 0), btVector3(-1, 0, 0),
                                                std::max(0.0f, d.restLength), std::max(kMinSize, d.radius), tuning,
                                                d.front);
        info.m_rollInfluence = d.rollInfluence;
        // Bullet leaves these to the first step; they are read before it.
        info.m_raycastInfo.m_isInContact = false;
        info.m_raycastInfo.m_contactPointWS.setZero();
        info.m_raycastInfo.m_groundObject = nullptr;
        info.m_skidInfo = 1;
        info.m_wheelsSuspensionForce = 0;
    }
    v.vehicle->resetSuspension();
    c->vehicle = index + 1;
    return {index, v.generation};
}

void Vehicles::drop(VehicleSlot& v) {
    if (!v.live) return;
    if (Slot* c = slots_.find(v.chassis)) c->vehicle = 0;
    v.vehicle.reset();
    v.raycaster.reset();
    v.wheels.clear();
    v.controls.clear();
    v.live = false;
    if (++v.generation == 0) v.generation = 1;
    free_.push_back(static_cast<uint32_t>(&v - all_.data()));
}

void Vehicles::dropAll() {
    for (VehicleSlot& v : all_) drop(v);
}

void Vehicles::update(btScalar dt) {
    for (VehicleSlot& v : all_) {
        if (!v.live) continue;
        const Slot* c = slots_.find(v.chassis);
        // A driven chassis is moved by the game alone: its wheels rest.
        if (c && c->inWorld && c->motion == Motion::Dynamic && !c->driven) updateVehicle(v, dt);
    }
}

void Vehicles::updateVehicle(VehicleSlot& v, btScalar dt) {
    btRaycastVehicle& car = *v.vehicle;
    // A kinematic or static chassis cannot be pushed; the friction solve
    // would divide by its zero inverse mass.
    if (car.getRigidBody()->getInvMass() <= 0) return;
    const btScalar weight = btScalar(1) / car.getRigidBody()->getInvMass() * btScalar(9.81);
    for (int i = 0; i < car.getNumWheels(); ++i) {
        const WheelControl& c = v.controls[static_cast<size_t>(i)];
        btWheelInfo& w = car.getWheelInfo(i);
        car.applyEngineForce(c.engineForce, i);
        // Bullet takes the brake as the most rolling impulse per step.
        car.setBrake(std::max(btScalar(0), c.brakeForce) * dt, i);
        car.setSteeringValue(c.steering, i);
        w.m_frictionSlip = c.frictionSlip >= 0 ? c.frictionSlip : v.wheels[static_cast<size_t>(i)].frictionSlip;
        w.m_maxSuspensionForce = weight * btScalar(8);
    }
    car.updateVehicle(dt);
}

void Vehicles::setControl(VehicleSlot& v, size_t wheel, const WheelControl& control) {
    if (wheel >= v.controls.size()) return;
    WheelControl c = control;
    // Nothing that is not a number reaches the solver.
    if (!std::isfinite(c.engineForce)) c.engineForce = 0;
    if (!std::isfinite(c.brakeForce)) c.brakeForce = 0;
    if (!std::isfinite(c.steering)) c.steering = 0;
    if (!std::isfinite(c.frictionSlip)) c.frictionSlip = -1;
    v.controls[wheel] = c;
}

WheelState Vehicles::wheelState(const VehicleSlot& v, size_t wheel) const {
    if (wheel >= v.wheels.size()) return {};
    const Slot* c = slots_.find(v.chassis);
    if (!c) return {};
    const btWheelInfo& info = v.vehicle->getWheelInfo(static_cast<int>(wheel));
    const btTransform& t = c->object->getWorldTransform();
    const glm::quat body = toGlm(t.getRotation());
    WheelState out;
    out.grounded = info.m_raycastInfo.m_isInContact;
    out.suspensionLength = info.m_raycastInfo.m_suspensionLength;
    out.skid = info.m_skidInfo;
    out.spin = info.m_rotation;
    out.contactPoint = toGlm(info.m_raycastInfo.m_contactPointWS);
    out.contactNormal = toGlm(info.m_raycastInfo.m_contactNormalWS);
    // From the body's pose now, so a wheel is where its car is even after a teleport.
    const glm::vec3 mount = toGlm(t * toBt(v.wheels[wheel].mount));
    out.pose.position = mount + body * glm::vec3(0, -out.suspensionLength, 0);
    out.pose.rotation = body * glm::angleAxis(info.m_steering, glm::vec3(0, 1, 0)) *
                        glm::angleAxis(info.m_rotation, glm::vec3(1, 0, 0));
    return out;
}

void Vehicles::reset(VehicleSlot& v) {
    v.vehicle->resetSuspension();
    for (int i = 0; i < v.vehicle->getNumWheels(); ++i) {
        btWheelInfo& w = v.vehicle->getWheelInfo(i);
        w.m_rotation = 0;
        w.m_deltaRotation = 0;
        w.m_skidInfo = 1;
        w.m_raycastInfo.m_isInContact = false;
    }
}

}  // namespace zandori::physics
