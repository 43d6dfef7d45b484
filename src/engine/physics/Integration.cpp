#include "engine/physics/Integration.hpp"

#include <algorithm>
#include <new>
#include <optional>

#include "engine/physics/Bodies.hpp"
#include "engine/physics/Broadphase.hpp"
#include "engine/physics/Convert.hpp"
#include "engine/physics/Islands.hpp"
#include "engine/physics/Prefetch.hpp"
#include "engine/physics/Solver.hpp"

namespace zandori::physics {
namespace {

/// The first solid thing a body's sweep meets on its way: not the body
/// itself, nothing without contact response or that the pair rules keep
/// apart from it, and no hit whose normal does not face the motion (a
/// surface it slides along or leaves), within the allowed penetration. The
/// rules of Bullet's btClosestNotMeConvexResultCallback (Bullet 3.24,
/// btDiscreteDynamicsWorld.cpp).
class FirstHitAhead final : public btCollisionWorld::ClosestConvexResultCallback {
public:
    FirstHitAhead(btCollisionObject& me, const btVector3& from, const btVector3& to,
                  const btOverlapFilterCallback* rules, btScalar allowedPenetration)
        : ClosestConvexResultCallback(from, to),
          me_(me),
          proxy_(me.getBroadphaseHandle()),
          rules_(rules),
          allowed_(allowedPenetration) {
        m_collisionFilterGroup = proxy_->m_collisionFilterGroup;
        m_collisionFilterMask = proxy_->m_collisionFilterMask;
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* other = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (other == &me_ || !other->hasContactResponse()) return false;
        if (!ClosestConvexResultCallback::needsCollision(proxy)) return false;
        return !rules_ || rules_->needBroadphaseCollision(proxy, proxy_);
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& hit, bool normalInWorldSpace) override {
        const btVector3 normal = normalInWorldSpace
                                     ? hit.m_hitNormalLocal
                                     : hit.m_hitCollisionObject->getWorldTransform().getBasis() * hit.m_hitNormalLocal;
        if (normal.dot(m_convexToWorld - m_convexFromWorld) >= -allowed_) return 1;
        return ClosestConvexResultCallback::addSingleResult(hit, normalInWorldSpace);
    }

private:
    const btCollisionObject& me_;
    btBroadphaseProxy* proxy_;
    const btOverlapFilterCallback* rules_;
    btScalar allowed_;
};

/// What a fast body is swept as: a box or a sphere of its own size less
/// `inset` all round, else a sphere of the given radius less `inset`.
class SweptShape {
public:
    SweptShape(const btCollisionShape& own, btScalar radius, btScalar inset) {
        if (own.getShapeType() == BOX_SHAPE_PROXYTYPE) {
            const btVector3 half = static_cast<const btBoxShape&>(own).getHalfExtentsWithMargin();
            const btVector3 smaller = half - btVector3(inset, inset, inset);
            box_.emplace(smaller);
            box_->setMargin(std::min(btScalar(0.04), btScalar(0.2) * smaller[smaller.minAxis()]));
            return;
        }
        if (own.getShapeType() == SPHERE_SHAPE_PROXYTYPE) radius = static_cast<const btSphereShape&>(own).getRadius();
        ball_.emplace(radius - inset);
    }
    const btConvexShape& shape() const {
        if (box_) return *box_;
        return *ball_;
    }

private:
    std::optional<btBoxShape> box_;
    std::optional<btSphereShape> ball_;
};

}  // namespace

MovingWorld::MovingWorld(btDispatcher* d, btBroadphaseInterface* b, btConstraintSolver* s, btCollisionConfiguration* c)
    : btDiscreteDynamicsWorld(d, b, s, c) {
    m_islandManager->~btSimulationIslandManager();
    btAlignedFree(m_islandManager);
    m_islandManager = new (btAlignedAlloc(sizeof(MovingIslands), 16)) MovingIslands();
    setForceUpdateAllAabbs(false);
    // Bullet's boxes would also cover where a body heads in the step (the
    // transform its prediction pass makes, which this world skips); here a box
    // covers where its body is, refreshed after every step, and a body fast
    // enough to outrun that is swept in the integration.
    getDispatchInfo().m_useContinuous = false;
}

void MovingWorld::saveKinematicState(btScalar dt) {
    for (const auto& [slot, body] : *kinematic_) body->saveKinematicState(dt);
    for (const auto& [slot, body] : *weighed_) body->applyGravity();
}

void MovingWorld::integrateTransforms(btScalar dt) {
    const bool tail = !hasActions();
    const int count = m_nonStaticRigidBodies.size();
    for (int i = 0; i < count; ++i) {
        // The body four on, and the box of the one two on (its body asked
        // for two bodies ago), on their way while this one moves.
        if (i + 4 < count) prefetchLines(m_nonStaticRigidBodies[i + 4], sizeof(MovingBody) / 64 + 1);
        if (i + 2 < count) prefetch(m_nonStaticRigidBodies[i + 2]->getBroadphaseHandle());
        auto* b = static_cast<MovingBody*>(m_nonStaticRigidBodies[i]);
        b->setHitFraction(1);
        const bool moves = b->isActive() && !b->isStaticOrKinematicObject();
        // A dynamic body left out of the islands (island -1) is moved here
        // as the solver, which comes just before, would have moved it.
        if (moves && b->getIslandTag() == -1) moveFree(*b, getSolverInfo());
        b->setIslandTag(-1);  // lone again until the next step's islands join it
        bool turned = true;
        if (moves) turned = b->outruns(dt) && clampToFirstHit(*b, dt) ? true : b->advance(dt);
        if (!tail) continue;
        b->clearForces();
        // While the body's fields are at hand: its box for the next
        // broadphase and the rays between steps, and its record.
        if (!moves) continue;
        updateSingleAabb(b);
        Moved& m = slots_->moved[static_cast<size_t>(b->getUserIndex())];
        const btTransform& t = b->getWorldTransform();
        m.state.pose.position = toGlm(t.getOrigin());
        if (turned) {
            btQuaternion q;
            t.getBasis().getRotation(q);
            m.state.pose.rotation = toGlm(q);
        }
        m.state.velocity = toGlm(b->getLinearVelocity());
        m.state.angularVelocity = toGlm(b->getAngularVelocity());
    }
    forcesCleared_ = tail;
}

bool MovingWorld::clampToFirstHit(MovingBody& body, btScalar dt) {
    btTransform ahead;
    body.predictIntegratedTransform(dt, ahead);
    ahead.setBasis(body.getWorldTransform().getBasis());  // the sweep moves, it does not turn
    FirstHitAhead hit(body, body.getWorldTransform().getOrigin(), ahead.getOrigin(),
                      getPairCache()->getOverlapFilterCallback(), getDispatchInfo().m_allowedCcdPenetration);
    // Bullet sweeps a sphere inside the body; a long body (a car) then gets
    // its nose well into a thin wall before the sphere meets it, and the
    // contact pushes it through or under. A box or a ball is swept as itself,
    // a little smaller all round (by the penetration a contact allows), so it
    // stops where its front meets a wall yet passes over the seam between
    // two slabs it slides on; other shapes sweep Bullet's sphere.
    const btScalar inset = std::min(getDispatchInfo().m_allowedCcdPenetration, body.getCcdSweptSphereRadius() / 4);
    const SweptShape swept(*body.getCollisionShape(), body.getCcdSweptSphereRadius(), inset);
    convexSweepTest(&swept.shape(), body.getWorldTransform(), ahead, hit);
    if (!hit.hasHit() || !(hit.m_closestHitFraction < 1)) return false;
    body.setHitFraction(hit.m_closestHitFraction);
    body.advanceShort(dt * hit.m_closestHitFraction);
    body.setHitFraction(0);
    return true;
}

void MovingWorld::removeInBulk(const std::function<bool(const btCollisionObject&)>& leaving) {
    auto& pairs = static_cast<PairCache&>(*getPairCache());
    struct DropLeaving final : btOverlapCallback {
        const std::function<bool(const btCollisionObject&)>& leaving;
        explicit DropLeaving(const std::function<bool(const btCollisionObject&)>& l) : leaving(l) {}
        bool processOverlap(btBroadphasePair& pair) override {  // true: the cache removes it
            return leaving(*static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject)) ||
                   leaving(*static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject));
        }
    } drop{leaving};
    pairs.processAllOverlappingPairs(&drop, m_dispatcher1);

    pairs.pairsDropped = true;
    int kept = 0;
    const int count = m_collisionObjects.size();
    for (int i = 0; i < count; ++i) {
        if (i + 8 < count) prefetchLines(reinterpret_cast<const char*>(m_collisionObjects[i + 8]) + 192, 2);
        if (i + 4 < count) prefetchLines(m_collisionObjects[i + 4]->getBroadphaseHandle(), 2);
        btCollisionObject* o = m_collisionObjects[i];
        if (!leaving(*o)) {
            o->setWorldArrayIndex(kept);
            m_collisionObjects[kept++] = o;
            continue;
        }
        if (btBroadphaseProxy* proxy = o->getBroadphaseHandle()) {
            getBroadphase()->destroyProxy(proxy, m_dispatcher1);
            o->setBroadphaseHandle(nullptr);
        }
        o->setWorldArrayIndex(-1);
    }
    pairs.pairsDropped = false;
    m_collisionObjects.resize(kept);

    kept = 0;
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i)
        if (m_nonStaticRigidBodies[i]->getWorldArrayIndex() >= 0) m_nonStaticRigidBodies[kept++] = m_nonStaticRigidBodies[i];
    m_nonStaticRigidBodies.resize(kept);
}

void MovingWorld::removeEvery() {
    static_cast<PairCache&>(*getPairCache()).dropEvery(m_dispatcher1);
    static_cast<MovingBroadphase&>(*getBroadphase()).dropTrees();
    const int count = m_collisionObjects.size();
    for (int i = 0; i < count; ++i) {
        // The object eight on, and the header of the proxy of the one four on,
        // which freeing it reads.
        if (i + 8 < count) prefetchLines(reinterpret_cast<const char*>(m_collisionObjects[i + 8]) + 192, 2);
        if (i + 4 < count)
            if (const btBroadphaseProxy* ahead = m_collisionObjects[i + 4]->getBroadphaseHandle())
                prefetch(reinterpret_cast<const char*>(ahead) - 16);
        btCollisionObject* o = m_collisionObjects[i];
        if (btBroadphaseProxy* proxy = o->getBroadphaseHandle()) {
            MovingBroadphase::forgetProxy(proxy);
            o->setBroadphaseHandle(nullptr);
        }
        o->setWorldArrayIndex(-1);
    }
    m_collisionObjects.resize(0);
    m_nonStaticRigidBodies.resize(0);
}

}  // namespace zandori::physics
