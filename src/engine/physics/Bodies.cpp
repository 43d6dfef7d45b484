/*
 * Hands out and takes back the slots that stand for bodies and volumes, reads pose and velocity
 * from them, and sets up a rigid body for its motion. The record and start velocity tables grow
 * together with the slots, so one index serves all three. A slot is retired first, which ends its
 * id, and recycled later, which makes its index available again. Motion setup takes its mass,
 * gravity and sweep settings from the slot's own fields.
 */
#include "engine/physics/Bodies.hpp"

#include "engine/physics/Convert.hpp"

namespace zandori::physics {

// May grow the table, so references to slots taken earlier can dangle afterwards; an index stays
// good. A reused slot keeps the generation that retire gave it.
Slot& Slots::allocate() {
    if (!free.empty()) {
        const uint32_t index = free.back();
        free.pop_back();
        return all[index];
    }
    all.emplace_back();
    moved.emplace_back();
    startVelocity.emplace_back(0.0f);
    return all.back();
}

void Slots::retire(Slot& s) {
    s.shapes.clear();  // no longer solid: no new pair is allowed with it
    moved[indexOf(s)].generation = 0;
    startVelocity[indexOf(s)] = glm::vec3(0.0f);
    s.live = false;
    // Zero is skipped on wrap-around because a record with generation 0 counts as holding nothing.
    if (++s.generation == 0) s.generation = 1;
}

void Slots::recycle(Slot& s) {
    s.object.reset();
    s.shape = {};
    free.push_back(indexOf(s));
}

Pose poseOf(const Slot& s) {
    const btTransform& t = s.object->getWorldTransform();
    if (s.body()) {
        btQuaternion q;
        t.getBasis().getRotation(q);
        return {toGlm(t.getOrigin()), toGlm(q)};
    }
    return {toGlm(t.getOrigin()), toGlm(t.getRotation())};
}

void noteMoved(Slots& slots, const Slot& s) {
    Moved& m = slots.moved[slots.indexOf(s)];
    m.state = {poseOf(s), currentVelocity(s), currentAngularVelocity(s)};
    m.generation = s.generation;
}

glm::vec3 currentAngularVelocity(const Slot& s) {
    if (s.trigger) return glm::vec3(0.0f);
    if (s.motion == Motion::Dynamic) return toGlm(s.body()->getAngularVelocity());
    if (s.motion == Motion::Kinematic) return s.kinematicAngularVelocity;
    return glm::vec3(0.0f);
}

// Triggers are answered first because body() is null for them. Kinematic speeds come from the
// slot, as applyMotion zeroes the body's own.
glm::vec3 currentVelocity(const Slot& s) {
    if (s.trigger) return glm::vec3(0.0f);
    switch (s.motion) {
        case Motion::Dynamic: return toGlm(s.body()->getLinearVelocity());
        case Motion::Kinematic: return s.kinematicVelocity;
        case Motion::Static: break;
    }
    return glm::vec3(0.0f);
}

btVector3 inertiaFor(const Slot& s, float mass) {
    btVector3 inertia(0, 0, 0);
    if (s.solid() && !s.shape.root->isConcave()) {
        s.shape.root->calculateLocalInertia(mass, inertia);
    } else {
        // No collider to measure: treat it as a ball of half a metre.
        const float i = 0.4f * mass * 0.25f;
        inertia.setValue(i, i, i);
    }
    return inertia;
}

void applyMotion(Slot& s, glm::vec3 gravity) {
    MovingBody* rb = s.body();
    int flags = rb->getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
    if (s.motion == Motion::Dynamic) {
        rb->setMassProps(s.mass, inertiaFor(s, s.mass));
    } else {
        rb->setMassProps(0, btVector3(0, 0, 0));
        flags |= (s.motion == Motion::Static) ? btCollisionObject::CF_STATIC_OBJECT
                                              : btCollisionObject::CF_KINEMATIC_OBJECT;
    }
    // Must follow setMassProps, which marks a body of zero mass as static; a kinematic body would
    // otherwise carry both flags.
    rb->setCollisionFlags(flags);
    rb->updateInertia();
    // Bullet turns the acceleration into a force using the mass, so the mass has to be set by now.
    applyGravity(s, gravity);
    applySweep(s);
    if (s.motion != Motion::Dynamic) {
        rb->setLinearVelocity(btVector3(0, 0, 0));
        rb->setAngularVelocity(btVector3(0, 0, 0));
    }
    // Sleeping would leave bodies hanging when what they rest on is
    // teleported away: whatever moves stays awake. A still body sleeps, so
    // Bullet leaves its box alone until it is placed somewhere else.
    rb->forceActivationState(s.motion == Motion::Static ? ISLAND_SLEEPING : DISABLE_DEACTIVATION);
}

void applySweep(Slot& s) {
    // A dynamic slot needs a root shape here, even without colliders. Radius 0 turns sweeping off.
    const btScalar radius = s.motion == Motion::Dynamic ? innerRadius(*s.shape.root) : 0;
    s.body()->setCcdMotionThreshold(radius);
    s.body()->setCcdSweptSphereRadius(radius);
}

void applyGravity(Slot& s, glm::vec3 gravity) {
    btRigidBody* rb = s.body();
    if (s.useGravity && !s.driven) {
        rb->setFlags(rb->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        rb->setGravity(s.motion == Motion::Dynamic ? toBt(gravity) : btVector3(0, 0, 0));
    } else {
        // With this flag Bullet doesn't put the world's gravity back when the body is added.
        rb->setFlags(rb->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        rb->setGravity(btVector3(0, 0, 0));
    }
}

}  // namespace zandori::physics
