/*
 * Puts the engine's calls for bodies, triggers, vehicles and rays on top of one Bullet world. A
 * call that takes an id looks it up first, and a dead id does nothing or gives a default. Added
 * objects, and removed ones Bullet already holds, wait in the membership queues until the next
 * step or valid ray cast. A step empties those queues, runs one Bullet tick, moves the kinematic
 * bodies and then gathers the events. Moving bodies also have records that state() reads without
 * their slots, so calls that place a body or set its velocity refresh them through noteChanged.
 */
#include "engine/physics/PhysicsWorld.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>
#include <LinearMath/btTransformUtil.h>

#include "engine/physics/Bodies.hpp"
#include "engine/physics/Broadphase.hpp"
#include "engine/physics/Convert.hpp"
#include "engine/physics/Events.hpp"
#include "engine/physics/Integration.hpp"
#include "engine/physics/Membership.hpp"
#include "engine/physics/Narrowphase.hpp"
#include "engine/physics/Prefetch.hpp"
#include "engine/physics/Queries.hpp"
#include "engine/physics/Shapes.hpp"
#include "engine/physics/Solver.hpp"
#include "engine/physics/Vehicles.hpp"

namespace zandori::physics {

void keepBulletOnObjectHeap();  // BulletMemory.cpp: Bullet's memory on the object heap

/// The world: Bullet's parts as this layer builds them, the slots that name
/// bodies to the engine, and the step that runs them in order.
struct PhysicsWorld::Impl {
    BodyPool bodyPool;  // outlives every slot's body
    ConvexShapes convexShapes;
    // Bullet's parts, in the order they must be built (and torn down in reverse).
    btDefaultCollisionConfiguration config;
    VolumeDispatcher dispatcher{&config};
    PairCache pairCache;
    MovingBroadphase broadphase{&pairCache};
    HeldBodySolver solver;
    PairFilter filter;
    MovingWorld world{&dispatcher, &broadphase, &solver, &config};

    Slots slots;
    PairRules rules;
    Membership membership{slots, world, broadphase};
    glm::vec3 gravity{0.0f, -9.81f, 0.0f};
    EventTracker events;
    Vehicles vehicles{slots, world, rules};

    Impl() {
        keepBulletOnObjectHeap();  // links the hook in (it is set before main)
        filter.slots = &slots;
        filter.rules = &rules;
        world.setSlots(&slots, &membership.kinematicBodies(), &membership.weighedBodies());
        world.getPairCache()->setOverlapFilterCallback(&filter);
        dispatcher.setPairs(&pairCache);
        // Bullet re-sorts a share of its tree of still boxes every step, for
        // ever more steps the more there are; they go in scrambled, so the tree
        // is shallow already, and one pass a step keeps it so.
        broadphase.m_fupdates = 0;
        world.setGravity(toBt(gravity));
        // The last argument asks for the call before the tick's own work, and `this` comes back in
        // beforeTick through getWorldUserInfo.
        world.setInternalTickCallback(&Impl::beforeTick, this, true);
    }

    ~Impl() {
        // Members are destroyed in reverse order, so the slots and their objects go before the
        // world. The world has to be emptied here, or its destructor would walk objects already
        // freed.
        vehicles.dropAll();
        membership.leaveAll();
    }

    // The filter and the tick callback hold pointers into this object, so a copy would go on using
    // the first one's slots.
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    /// After the game placed a body or set its velocities: its record too.
    void noteChanged(const Slot& s) {
        // state() trusts the record before the slot, so a stale one would give the old pose. An
        // arriving body is left out because admitArrivals writes its record when it goes in.
        if (Membership::isMover(s) && !s.arriving) noteMoved(slots, s);
    }

    /// After what decides the body's gravity changed (its mass, its switch,
    /// being driven): Bullet's force again, and in or out of the pulled ones.
    void regravitate(Slot& s) {
        // noteGravity decides by the gravity the body itself carries, so applyGravity has to set
        // that first.
        applyGravity(s, gravity);
        membership.noteGravity(s);
    }

    void rebuildShape(Slot& s) {
        BuiltShape fresh = buildShape(s.shapes, s.scale, convexShapes);
        // The object must point at the new shape before refilter drops its pairs and rebuilds its
        // box. For a slot outside Bullet's world refilter returns at once, as there are no pairs
        // to drop.
        s.object->setCollisionShape(fresh.root.get());
        noteShape(*s.object);
        membership.refilter(s);
        s.shape = std::move(fresh);  // the old shapes go only once no pair points at them
        if (MovingBody* rb = s.body(); rb && s.motion == Motion::Dynamic) {
            // Inertia follows from the shape, so it is worked out after the slot holds the new
            // one. Static and kinematic bodies have no use for it and skip this block.
            rb->setMassProps(s.mass, inertiaFor(s, s.mass));
            rb->updateInertia();
            regravitate(s);
            applySweep(s);
        }
    }

    // ---- stepping ----

    static void beforeTick(btDynamicsWorld* w, btScalar dt) {
        // Bullet derives a kinematic body's velocity from how far it moved;
        // ours move by the velocity they are given, and contacts must see it.
        auto* self = static_cast<Impl*>(w->getWorldUserInfo());
        for (uint32_t i : self->membership.kinematics()) {
            Slot& s = self->slots[i];
            btRigidBody* rb = s.body();
            rb->setLinearVelocity(toBt(s.kinematicVelocity));
            rb->setAngularVelocity(toBt(s.kinematicAngularVelocity));
        }
        // Vehicles are updated inside the tick, after the kinematic bodies have this step's
        // velocities.
        self->vehicles.update(dt);
    }

    // Kinematic bodies move by the velocity they were given, after the
    // bodies the simulation pushes; their records and boxes follow.
    void moveKinematics(float dt) {
        for (uint32_t i : membership.kinematics()) {
            Slot& s = slots[i];
            // A kinematic body at rest keeps its transform and its record; only its box is
            // refreshed below. One with velocity (2, 0, 0) and a dt of 0.5 moves one unit along x.
            if (s.kinematicVelocity != glm::vec3(0.0f) || s.kinematicAngularVelocity != glm::vec3(0.0f)) {
                btRigidBody* rb = s.body();
                btTransform next;
                btTransformUtil::integrateTransform(rb->getWorldTransform(), toBt(s.kinematicVelocity),
                                                    toBt(s.kinematicAngularVelocity), dt, next);
                rb->setWorldTransform(next);
                // Both transforms get the same pose, so Bullet sees no leftover motion between
                // them at the next step.
                rb->setInterpolationWorldTransform(next);
                noteMoved(slots, s);
            }
            world.updateSingleAabb(s.object.get());
        }
    }

    void step(float dt) {
        // Events and the refused count are cleared before dt is checked, so a step with a bad dt
        // still empties last step's events. The negated comparison also turns NaN away. Such a
        // step leaves the queues as they are.
        events.clear();
        pairCache.refused = 0;
        if (!(dt > 0.0f) || !std::isfinite(dt)) return;
        // Departures go first, so an object going in never forms a pair with one already removed.
        membership.flushDepartures();
        membership.admitArrivals();
        // Taken after admitArrivals, which lists new movers and writes their records, and before
        // the tick, which changes the velocities. It keeps the speed each body had before this
        // step's contacts.
        for (uint32_t i : membership.movers()) slots.startVelocity[i] = slots.moved[i].state.velocity;

        // With zero substeps Bullet takes one tick of exactly dt: 0.02 is one tick of 0.02, with
        // no remainder carried over to the next call.
        world.stepSimulation(dt, 0, dt);
        moveKinematics(dt);
        // Ray casts between steps need boxes around where bodies are now: the
        // integration refreshed those of the bodies it moved, unless actions
        // came after it.
        if (world.hasActions())
            for (uint32_t i : membership.movers()) {
                world.updateSingleAabb(slots[i].object.get());
                noteMoved(slots, slots[i]);
            }

        // Gathered last, so the events see bodies where this step left them, kinematic ones
        // included.
        events.collect(dispatcher, slots);
    }
};

// ---- PhysicsWorld ----

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}
// Defined here, where Impl is complete, because unique_ptr needs the full type to delete it.
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::setGravity(glm::vec3 g) {
    impl_->gravity = g;
    impl_->world.setGravity(toBt(g));  // bodies without world gravity keep zero
    // Each body's gravity may have become zero or stopped being zero, which decides whether it
    // belongs among the pulled ones. With g set to zero they all drop off that list. This has to
    // follow the call above, since noteGravity reads the bodies' own gravity.
    for (Slot& s : impl_->slots.all)
        if (s.live && !s.trigger) impl_->membership.noteGravity(s);
}
glm::vec3 PhysicsWorld::gravity() const { return impl_->gravity; }

BodyId PhysicsWorld::addBody(const BodyDesc& desc, const Pose& pose) {
    Impl& w = *impl_;
    // allocate may hand out a slot that was used before, so the fields a body relies on are all
    // set again here.
    Slot& s = w.slots.allocate();
    s.live = true;
    s.trigger = false;
    s.enabled = true;
    s.motion = desc.motion;
    s.mass = std::max(desc.mass, kMinMass);
    // std::max returns its first argument when that is NaN, so NaN and positive infinity both
    // reach this line and become 1. A mass of -5 has already become kMinMass.
    if (!std::isfinite(s.mass)) s.mass = 1.0f;
    s.useGravity = desc.useGravity;
    s.driven = false;
    s.layer = clampLayer(desc.layer);
    s.user = desc.user;
    s.scale = desc.scale;
    s.shapes.assign(desc.shapes.begin(), desc.shapes.end());
    s.kinematicVelocity = s.kinematicAngularVelocity = glm::vec3(0.0f);
    s.shape = buildShape(s.shapes, s.scale, w.convexShapes);

    // Built with zero mass and no motion state. The pose is therefore set on the body directly,
    // and applyMotion below sets it up from the slot's motion, which must be filled in by then.
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, s.shape.root.get());
    info.m_friction = kFriction;
    MovingBody* rb = w.bodyPool.make(info);
    s.object = ObjectPtr(rb, ObjectRelease{&w.bodyPool});
    // The slot's index travels with the Bullet object, as the way back from the object to its
    // slot.
    rb->setUserIndex(static_cast<int>(w.slots.indexOf(s)));
    noteShape(*rb);
    rb->setWorldTransform(toBt(pose));
    rb->setInterpolationWorldTransform(rb->getWorldTransform());
    applyMotion(s, w.gravity);
    // This only queues the body; Bullet gets it with the next step or ray. The id works at once,
    // because the calls that take one go through the slot.
    w.membership.enter(s);
    return w.slots.idOf(s);
}

BodyId PhysicsWorld::addTrigger(const TriggerDesc& desc, const Pose& pose) {
    Impl& w = *impl_;
    Slot& s = w.slots.allocate();
    s.live = true;
    s.trigger = true;
    s.enabled = true;
    // Static, so a trigger never counts as a mover. Mass and the gravity switch are not set,
    // because the calls that use them turn triggers away.
    s.motion = Motion::Static;
    s.driven = false;
    s.layer = clampLayer(desc.layer);
    s.user = desc.user;
    s.scale = desc.scale;
    s.shapes = {desc.shape};
    s.kinematicVelocity = s.kinematicAngularVelocity = glm::vec3(0.0f);
    s.shape = buildShape(s.shapes, s.scale, w.convexShapes);

    s.object = ObjectPtr(new btCollisionObject());
    btCollisionObject* obj = s.object.get();
    obj->setCollisionShape(s.shape.root.get());
    obj->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE | btCollisionObject::CF_STATIC_OBJECT);
    // Asleep like every still object; the dispatcher still tests it against
    // still bodies placed into it.
    obj->forceActivationState(ISLAND_SLEEPING);
    obj->setUserIndex(static_cast<int>(w.slots.indexOf(s)));
    noteShape(*obj);
    obj->setWorldTransform(toBt(pose));
    w.membership.enter(s);
    return w.slots.idOf(s);
}

void PhysicsWorld::remove(BodyId id) {
    Impl& w = *impl_;
    Slot* s = w.slots.find(id);
    if (!s) return;
    // The slot stores its vehicle's index plus one, leaving 0 for none: a value of 3 means vehicle
    // 2. The vehicle is dropped while its chassis is still there.
    if (s->vehicle) w.vehicles.drop(w.vehicles.at(s->vehicle - 1));
    // An object Bullet holds has to stay alive until flushDepartures takes it out, and its slot is
    // recycled only then. One that is disabled or still waiting is unknown to Bullet, so its slot
    // can be released now.
    if (Membership::inBullet(*s)) {
        w.membership.depart(*s);
        w.slots.retire(*s);
    } else {
        w.membership.leave(*s);
        w.slots.release(*s);
    }
}

bool PhysicsWorld::valid(BodyId id) const { return impl_->slots.find(id) != nullptr; }

bool PhysicsWorld::isTrigger(BodyId id) const {
    const auto* s = impl_->slots.find(id);
    return s && s->trigger;
}

uint64_t PhysicsWorld::user(BodyId id) const {
    const auto* s = impl_->slots.find(id);
    return s ? s->user : 0;
}

void PhysicsWorld::setEnabled(BodyId id, bool enabled) {
    Slot* s = impl_->slots.find(id);
    if (!s || s->enabled == enabled) return;
    s->enabled = enabled;
    if (enabled) {
        impl_->membership.enter(*s);
    } else {
        // Unlike remove, this takes the body out of Bullet at once and keeps its slot, id and pose
        // for when it is enabled again.
        impl_->membership.leave(*s);
    }
}

bool PhysicsWorld::enabled(BodyId id) const {
    const auto* s = impl_->slots.find(id);
    return s && s->enabled;
}

bool PhysicsWorld::setPose(BodyId id, const Pose& pose) {
    Slot* s = impl_->slots.find(id);
    const glm::vec4 q(pose.rotation.x, pose.rotation.y, pose.rotation.z, pose.rotation.w);
    // One test covers all four parts of the rotation: a NaN or an infinity in any of them makes
    // the sum NaN or infinite.
    if (!s || !allFinite(pose.position) || !std::isfinite(q.x + q.y + q.z + q.w)) return false;
    const btTransform t = toBt(pose);
    if (MovingBody* rb = s->body()) {
        rb->placeAt(t);
        rb->setInterpolationWorldTransform(t);
    } else {
        s->object->setWorldTransform(t);
    }
    // Still objects' boxes are not refreshed by the step, so a moved wall would be missed by rays
    // and contacts without this. A waiting object has no box in the broadphase yet and gets one
    // when it is admitted.
    if (Membership::inBullet(*s)) impl_->world.updateSingleAabb(s->object.get());
    impl_->noteChanged(*s);
    return true;
}

Pose PhysicsWorld::pose(BodyId id) const {
    const auto* s = impl_->slots.find(id);
    return s ? poseOf(*s) : Pose{};
}

void PhysicsWorld::setShapes(BodyId id, const std::vector<Shape>& shapes) {
    Slot* s = impl_->slots.find(id);
    if (!s) return;
    s->shapes.assign(shapes.begin(), shapes.end());
    impl_->rebuildShape(*s);
}

void PhysicsWorld::setScale(BodyId id, glm::vec3 scale) {
    Slot* s = impl_->slots.find(id);
    if (!s || s->scale == scale) return;
    s->scale = scale;
    impl_->rebuildShape(*s);
}

void PhysicsWorld::setLayer(BodyId id, int layer) {
    Slot* s = impl_->slots.find(id);
    if (!s) return;
    // Clamped before the comparison, so an out-of-range layer that clamps to the present one costs
    // no rebuilt pairs.
    layer = clampLayer(layer);
    if (s->layer == layer) return;
    s->layer = layer;
    impl_->membership.refilter(*s);
}

int PhysicsWorld::layer(BodyId id) const {
    const auto* s = impl_->slots.find(id);
    return s ? s->layer : 0;
}

bool PhysicsWorld::setVelocity(BodyId id, glm::vec3 v) {
    Slot* s = impl_->slots.find(id);
    if (!s || s->trigger || !allFinite(v)) return false;
    if (s->motion == Motion::Dynamic) {
        s->body()->setLinearVelocity(toBt(v));
    } else if (s->motion == Motion::Kinematic) {
        // Kept in the slot: beforeTick hands it to Bullet and moveKinematics moves the body by it.
        // A static body matches neither branch, so the call returns true and stores nothing.
        s->kinematicVelocity = v;
    }
    impl_->noteChanged(*s);
    return true;
}

glm::vec3 PhysicsWorld::velocity(BodyId id) const {
    const auto* s = impl_->slots.find(id);
    return s ? currentVelocity(*s) : glm::vec3(0.0f);
}

bool PhysicsWorld::setAngularVelocity(BodyId id, glm::vec3 v) {
    Slot* s = impl_->slots.find(id);
    if (!s || s->trigger || !allFinite(v)) return false;
    if (s->motion == Motion::Dynamic) {
        s->body()->setAngularVelocity(toBt(v));
    } else if (s->motion == Motion::Kinematic) {
        s->kinematicAngularVelocity = v;
    }
    impl_->noteChanged(*s);
    return true;
}

glm::vec3 PhysicsWorld::angularVelocity(BodyId id) const {
    const auto* s = impl_->slots.find(id);
    return s ? currentAngularVelocity(*s) : glm::vec3(0.0f);
}

void PhysicsWorld::prefetchState(BodyId id) const {
    if (id.index < impl_->slots.moved.size()) prefetch(&impl_->slots.moved[id.index]);
}

PhysicsWorld::State PhysicsWorld::state(BodyId id) const {
    // A body the simulation moves has its record, read without its slot.
    const Slots& slots = impl_->slots;
    // noteMotion sets the generation to 0 once a body stops being a mover, so still, disabled and
    // waiting-again bodies fall through to the slot. An old id whose generation differs from the
    // record's does too, and find then decides.
    if (id && id.index < slots.moved.size() && slots.moved[id.index].generation == id.generation)
        return slots.moved[id.index].state;
    const auto* s = slots.find(id);
    if (!s) return {};
    return {poseOf(*s), currentVelocity(*s), currentAngularVelocity(*s)};
}

void PhysicsWorld::setMotion(BodyId id, Motion motion) {
    Impl& w = *impl_;
    Slot* s = w.slots.find(id);
    if (!s || s->trigger || s->motion == motion) return;
    btRigidBody* rb = s->body();
    // A kinematic body stops where it is; one let go keeps moving as it was.
    const glm::vec3 linear = (s->motion == Motion::Kinematic) ? s->kinematicVelocity : glm::vec3(0.0f);
    const glm::vec3 angular = (s->motion == Motion::Kinematic) ? s->kinematicAngularVelocity : glm::vec3(0.0f);
    // Read before leave clears it, so a disabled body stays out of the world after the change.
    const bool wasIn = s->inWorld;
    // Bullet sorts bodies into its lists when they are added, so re-add.
    w.membership.leave(*s);
    s->motion = motion;
    // The old velocities were copied above, before this wipes them. A kinematic body moving at (3,
    // 0, 0) becomes a dynamic one with that velocity, while a static body made dynamic starts at
    // rest.
    s->kinematicVelocity = s->kinematicAngularVelocity = glm::vec3(0.0f);
    applyMotion(*s, w.gravity);
    if (motion == Motion::Dynamic) {
        rb->setLinearVelocity(toBt(linear));
        rb->setAngularVelocity(toBt(angular));
    }
    rb->setInterpolationWorldTransform(rb->getWorldTransform());
    if (wasIn) w.membership.enter(*s);
}

Motion PhysicsWorld::motion(BodyId id) const {
    const auto* s = impl_->slots.find(id);
    return s ? s->motion : Motion::Static;
}

void PhysicsWorld::setKinematic(BodyId id, bool kinematic) {
    const auto* s = impl_->slots.find(id);
    // A static body stays static whichever way the switch is set; only setMotion can set it
    // moving.
    if (!s || s->motion == Motion::Static) return;
    setMotion(id, kinematic ? Motion::Kinematic : Motion::Dynamic);
}

void PhysicsWorld::setUseGravity(BodyId id, bool useGravity) {
    Slot* s = impl_->slots.find(id);
    if (!s || s->trigger) return;
    s->useGravity = useGravity;
    impl_->regravitate(*s);
}

void PhysicsWorld::setDriven(BodyId id, bool driven) {
    Slot* s = impl_->slots.find(id);
    if (!s || s->trigger || s->driven == driven) return;
    s->driven = driven;
    impl_->regravitate(*s);
    // No contact impulse turns it: the turn is the game's.
    s->body()->setAngularFactor(driven ? btScalar(0) : btScalar(1));
}

void PhysicsWorld::setMass(BodyId id, float mass) {
    Slot* s = impl_->slots.find(id);
    if (!s || s->trigger || !std::isfinite(mass)) return;
    // A static or kinematic body only has the number stored in its slot. NaN and infinity were
    // refused above and leave the old mass, unlike in addBody, where they become 1.
    s->mass = std::max(mass, kMinMass);
    if (s->motion == Motion::Dynamic) {
        MovingBody* rb = s->body();
        rb->setMassProps(s->mass, inertiaFor(*s, s->mass));
        rb->updateInertia();
        impl_->regravitate(*s);  // Bullet keeps gravity as a force, scaled by mass
    }
}

float PhysicsWorld::mass(BodyId id) const {
    const auto* s = impl_->slots.find(id);
    return (s && !s->trigger) ? s->mass : 0.0f;
}

void PhysicsWorld::setLayerCollision(int layerA, int layerB, bool collide) {
    Impl& w = *impl_;
    const int a = clampLayer(layerA), b = clampLayer(layerB);
    if (layerCollision(a, b) == collide) return;
    // Both rows are changed to keep the matrix symmetric. Turning off 2 and 5 clears bit 5 in row
    // 2 and bit 2 in row 5. The shifts need clampLayer to keep layers below 32.
    if (collide) {
        w.rules.layerMatrix[a] |= 1u << b;
        w.rules.layerMatrix[b] |= 1u << a;
    } else {
        w.rules.layerMatrix[a] &= ~(1u << b);
        w.rules.layerMatrix[b] &= ~(1u << a);
    }
    // Runs after both rows have changed, because the rebuilt pairs are put to the filter again. It
    // touches every body on either layer, hence the early return when nothing changes.
    for (Slot& s : w.slots.all)
        if (s.layer == a || s.layer == b) w.membership.refilter(s);
}

bool PhysicsWorld::layerCollision(int layerA, int layerB) const {
    return impl_->rules.layersCollide(clampLayer(layerA), clampLayer(layerB));
}

void PhysicsWorld::step(float dt) { impl_->step(dt); }

void PhysicsWorld::setPairLimit(size_t pairs) { impl_->pairCache.limit = pairs; }
size_t PhysicsWorld::pairLimit() const { return impl_->pairCache.limit; }
size_t PhysicsWorld::pairCount() const { return static_cast<size_t>(impl_->pairCache.getNumOverlappingPairs()); }
// Counts from the start of the latest step, which sets it back to zero.
size_t PhysicsWorld::refusedPairs() const { return impl_->pairCache.refused; }

// These three return the tracker's own lists, which the next step clears; copy whatever must last
// longer.
const std::vector<TriggerEvent>& PhysicsWorld::triggerEvents() const { return impl_->events.triggerEvents; }
const std::vector<CollisionEvent>& PhysicsWorld::collisionEvents() const { return impl_->events.collisionEvents; }
const std::vector<CollisionEvent>& PhysicsWorld::collisionExitEvents() const { return impl_->events.collisionExits; }

// ---- ray-cast vehicles (Vehicles.cpp) ----

VehicleId PhysicsWorld::addVehicle(BodyId chassis, const std::vector<WheelDesc>& wheels) {
    return impl_->vehicles.add(chassis, wheels);
}

void PhysicsWorld::removeVehicle(VehicleId id) {
    if (auto* v = impl_->vehicles.find(id)) impl_->vehicles.drop(*v);
}

bool PhysicsWorld::valid(VehicleId id) const { return impl_->vehicles.find(id) != nullptr; }

BodyId PhysicsWorld::chassisOf(VehicleId id) const {
    const auto* v = impl_->vehicles.find(id);
    return v ? v->chassis : BodyId{};
}

size_t PhysicsWorld::wheelCount(VehicleId id) const {
    const auto* v = impl_->vehicles.find(id);
    return v ? v->wheels->size() : 0;
}

void PhysicsWorld::setWheelControl(VehicleId id, size_t wheel, const WheelControl& control) {
    if (auto* v = impl_->vehicles.find(id)) Vehicles::setControl(*v, wheel, control);
}

WheelState PhysicsWorld::wheelState(VehicleId id, size_t wheel) const {
    const auto* v = impl_->vehicles.find(id);
    return v ? impl_->vehicles.wheelState(*v, wheel) : WheelState{};
}

void PhysicsWorld::resetVehicle(VehicleId id) {
    if (auto* v = impl_->vehicles.find(id)) Vehicles::reset(*v);
}

// Bodies added since the last step or ray are still queued and not in this world yet, and removed
// ones may still be in it.
btDiscreteDynamicsWorld& bulletWorldOf(PhysicsWorld& world) { return world.impl_->world; }

// ---- ray queries (Queries.cpp) ----

std::optional<RayHit> PhysicsWorld::raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                            uint32_t layerMask, bool hitTriggers) const {
    // A zero or NaN direction fails the first test, and a NaN distance fails the third. An
    // infinite distance is allowed, since kMaxRayLength caps it below.
    const float len = glm::length(direction);
    if (!(len > 0.0f) || !std::isfinite(len) || !(maxDistance > 0.0f) ||
        !std::isfinite(origin.x + origin.y + origin.z))
        return std::nullopt;
    const float reach = std::min(maxDistance, kMaxRayLength);
    // The direction's length does not count: (0, 0, 4) with a distance of 10 runs ten units along
    // z, and a hit at fraction 0.25 is reported at distance 2.5.
    const glm::vec3 dir = direction / len;
    const btVector3 from = toBt(origin), to = toBt(origin + dir * reach);
    // Though the method is const, this changes the queues and Bullet's world, so ray casts must
    // not run at the same time as each other or as a step.
    impl_->membership.flushDepartures();
    impl_->membership.admitArrivals();  // a ray sees every body added so far, and none removed
    const Impl& w = *impl_;
    const ExactHit hit = nearestHit(impl_->world, from, to, [&](const btCollisionObject* o) {
        const Slot& s = w.slots.of(o);
        if (!s.solid() || (s.trigger && !hitTriggers)) return false;
        // Bit n of the mask stands for layer n, so a body on layer 3 is hit only if the mask
        // contains 8.
        return ((layerMask >> s.layer) & 1u) != 0;
    });
    if (!hit.object) return std::nullopt;
    const Slot& s = impl_->slots.of(hit.object);
    btVector3 n = hit.normal;
    // A zero normal is passed on as it is, since normalizing it would divide by zero.
    if (n.length2() > 0) n.normalize();
    return RayHit{impl_->slots.idOf(s), s.user, toGlm(from.lerp(to, hit.fraction)), toGlm(n), hit.fraction * reach};
}

}  // namespace zandori::physics
