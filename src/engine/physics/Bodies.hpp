#pragma once
// Bodies and their pool: the rigid body every moving thing is, the slot that
// names it to the engine, and the table of slots.
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/BlockPool.hpp"
#include "engine/ObjectHeap.hpp"
#include "engine/physics/BulletVersion.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Shapes.hpp"

namespace zandori::physics {

inline bool sameBits(const btMatrix3x3& a, const btMatrix3x3& b) {
    for (int i = 0; i < 3; ++i)
        if (std::memcmp(&a[i][0], &b[i][0], 3 * sizeof(btScalar)) != 0) return false;
    return true;
}
inline bool sameBits(const btVector3& a, const btVector3& b) { return std::memcmp(&a[0], &b[0], 3 * sizeof(btScalar)) == 0; }

/// Every rigid body of the world. Bullet integrates a body that does not spin
/// through a quaternion and back every step, which settles after a step or a
/// few on a turn that comes back unchanged; it then still rebuilds the body's
/// inertia in world terms from that turn every step, and the engine turns it
/// into a quaternion to read it. A settled body keeps all three as they are
/// until its turn, its spin or its mass changes, so every bit is as Bullet
/// would have made it.
class MovingBody final : public btRigidBody {
public:
    using btRigidBody::btRigidBody;

    /// One step of `dt` for a dynamic body, as Bullet's integration; false
    /// when its turn came out as it was.
    bool advance(btScalar dt) {
        static const btVector3 still(0, 0, 0);
        const bool spins = !sameBits(getAngularVelocity(), still);
        const btMatrix3x3& basis = getWorldTransform().getBasis();
        if (settled_ && !spins && sameBits(basis, settledTurn_) && sameBits(getInvInertiaDiagLocal(), settledMass_)) {
            // Only the place changes. Bullet would also copy it and the
            // velocities to the body's interpolation state, which only swept
            // tests, motion states and kinematic bodies read: a body made
            // kinematic is given that state afresh.
            getWorldTransform().setOrigin(getWorldTransform().getOrigin() + getLinearVelocity() * dt);
            return false;
        }
        btTransform next;
        predictIntegratedTransform(dt, next);
        const bool turned = !sameBits(next.getBasis(), basis);
        const bool settles = !spins && !turned;
        setCenterOfMassTransform(next);  // and the inertia from the new turn
        settled_ = settles;
        if (settles) {
            settledTurn_ = next.getBasis();
            settledMass_ = getInvInertiaDiagLocal();
        }
        return turned;
    }

    /// Whether this step carries the body further than its swept-motion
    /// threshold: the squared-motion test of Bullet's integration.
    bool outruns(btScalar dt) const {
        const btScalar limit = getCcdSquareMotionThreshold();
        if (limit == 0) return false;
        const btVector3& here = getWorldTransform().getOrigin();
        return limit < ((here + getLinearVelocity() * dt) - here).length2();
    }

    /// Moves the body on for `dt` only, where a swept test stopped it short.
    void advanceShort(btScalar dt) {
        btTransform next;
        predictIntegratedTransform(dt, next);
        setCenterOfMassTransform(next);
        settled_ = false;
    }

    /// Places the body (a teleport), its inertia turned with it.
    void placeAt(const btTransform& t) {
        setCenterOfMassTransform(t);
        settled_ = false;
    }

    /// The world inertia for the turn and mass the body has now.
    void updateInertia() {
        updateInertiaTensor();
        settled_ = false;
    }

private:
    // Every change of the inertia goes through the functions above.
    using btRigidBody::proceedToTransform;
    using btRigidBody::setCenterOfMassTransform;
    using btRigidBody::updateInertiaTensor;

    // While settled_: the turn that comes back unchanged, and the inverse
    // inertia the world inertia was last made from with it.
    btMatrix3x3 settledTurn_;
    btVector3 settledMass_;
    bool settled_ = false;
};

/// Moving bodies with their slot indices, sorted by them: what a walk over
/// some of them reads without a look at their slots.
using BodyList = std::vector<std::pair<uint32_t, MovingBody*>>;

/// Rigid bodies lie side by side in memory, in the order they are made (see
/// BlockPool): every step walks them all.
using BodyPool = BlockPool<MovingBody>;

/// Owns a simulation object: a pooled rigid body goes back to its pool, a
/// volume's plain collision object to the heap.
struct ObjectRelease {
    BodyPool* pool = nullptr;
    void operator()(btCollisionObject* o) const {
        if (pool)
            pool->destroy(static_cast<MovingBody*>(o));
        else
            delete o;
    }
};
using ObjectPtr = std::unique_ptr<btCollisionObject, ObjectRelease>;

/// A body or volume as the engine names it (by index and generation).
struct Slot {
    // What every step reads of a moving body comes first: the first 64 bytes.
    uint32_t generation = 1;
    bool live = false;
    bool trigger = false;
    bool enabled = true;
    bool inWorld = false;
    bool arriving = false;  // in the world, not yet handed to Bullet (that waits for a step or a ray)
    bool departing = false;  // removed, still in Bullet's world until the next step or ray
    Motion motion = Motion::Static;
    bool useGravity = true;
    bool driven = false;  // moved by the game's velocities alone (PhysicsWorld::setDriven)
    int layer = 0;
    // A btRigidBody for bodies, a plain btCollisionObject for triggers.
    ObjectPtr object;
    glm::vec3 kinematicVelocity{0.0f};
    float mass = 1.0f;
    uint32_t vehicle = 0;  // 1 + the index of the vehicle riding on this body, 0: none
    glm::vec3 kinematicAngularVelocity{0.0f};
    uint64_t user = 0;
    HeapVector<Shape> shapes;
    glm::vec3 scale{1.0f};
    BuiltShape shape;

    MovingBody* body() const { return trigger ? nullptr : static_cast<MovingBody*>(object.get()); }
    bool solid() const { return !shapes.empty(); }
};

/// Where a moving body was left by the last step, or placed since: the walks
/// that carry objects along after a step, and the events, read these side by
/// side instead of each body's scattered fields. Kept for every body the
/// simulation moves, by slot index; `generation` is the slot's while the
/// record holds, 0 otherwise.
struct Moved {
    PhysicsWorld::State state;
    uint32_t generation = 0;
};

/// Every slot, live or free; a Bullet object's user index is its slot's.
struct Slots {
    std::vector<Slot> all;
    std::vector<uint32_t> free;
    std::vector<Moved> moved;                // by slot index
    std::vector<glm::vec3> startVelocity;   // by slot index: a moving body's velocity as the step began

    const Slot& of(const btCollisionObject* o) const { return all[static_cast<size_t>(o->getUserIndex())]; }
    uint32_t indexOf(const Slot& s) const { return static_cast<uint32_t>(&s - all.data()); }
    BodyId idOf(const Slot& s) const { return {indexOf(s), s.generation}; }
    Slot& operator[](uint32_t index) { return all[index]; }
    const Slot& operator[](uint32_t index) const { return all[index]; }

    Slot* find(BodyId id) {
        if (!id || id.index >= all.size()) return nullptr;
        Slot& s = all[id.index];
        return (s.live && s.generation == id.generation) ? &s : nullptr;
    }
    const Slot* find(BodyId id) const { return const_cast<Slots*>(this)->find(id); }

    Slot& allocate();
    /// The slot's id is invalid from now on; what it holds of Bullet's stays
    /// until recycle.
    void retire(Slot& s);
    /// Frees what the slot held; its index goes back to the free list.
    void recycle(Slot& s);
    void release(Slot& s) {
        retire(s);
        recycle(s);
    }
};

Pose poseOf(const Slot& s);
glm::vec3 currentVelocity(const Slot& s);
glm::vec3 currentAngularVelocity(const Slot& s);
/// The slot's record of where its body is, written afresh from the body.
void noteMoved(Slots& slots, const Slot& s);

/// The body's inertia for `mass`, from its colliders.
btVector3 inertiaFor(const Slot& s, float mass);
/// Flags, mass and gravity for the slot's motion. Call while out of the world.
void applyMotion(Slot& s, glm::vec3 gravity);
/// A dynamic body moving more than its inner radius in a step is swept ahead
/// by a sphere of that radius; call when its motion or shape changes.
void applySweep(Slot& s);
void applyGravity(Slot& s, glm::vec3 gravity);

}  // namespace zandori::physics
