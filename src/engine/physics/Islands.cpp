/*
 * Groups the bodies that can affect each other into islands for Bullet's solver.
 * updateActivationState comes first in a step: it has collectJoined list the bodies, numbers each
 * by its place in that list, and unites the numbers of overlapping pairs.
 * storeIslandActivationState comes later, once the unions are made, and replaces each body's
 * number with its island's. Both go by joinedBodies_, so the list must not change between the two
 * calls.
 */
#include "engine/physics/Islands.hpp"

#include <algorithm>
#include <limits>

#include "engine/physics/Prefetch.hpp"

namespace zandori::physics {

void MovingIslands::updateActivationState(btCollisionWorld* w, btDispatcher* dispatcher) {
    auto* world = static_cast<btDiscreteDynamicsWorld*>(w);
    collectJoined(*world, *dispatcher);
    for (size_t i = 0; i < joinedBodies_.size(); ++i) {
        btRigidBody* b = joinedBodies_[i];
        // findUnions unites bodies by their island tags, so each tag has to be a valid union-find
        // number before it runs. Bodies at world indices 2, 5 and 7 get the tags 0, 1 and 2.
        b->setIslandTag(static_cast<int>(i));
        b->setCompanionId(-1);
        // A body that does not turn has no gyroscopic torque, and Bullet's
        // implicit solve for it gives exactly zero at a real cost per body.
        const int flags = b->getFlags() & ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY;
        b->setFlags(b->getAngularVelocity().isZero() ? flags : flags | BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
    }
    initUnionFind(static_cast<int>(joinedBodies_.size()));
    findUnions(dispatcher, w);
}

void MovingIslands::storeIslandActivationState(btCollisionWorld*) {
    for (size_t index = 0; index < joinedBodies_.size(); ++index) {
        btRigidBody* b = joinedBodies_[index];
        b->setIslandTag(getUnionFind().find(static_cast<int>(index)));
        // Bullet's island building reads m_sz as an index into the world's objects. find does not
        // read sizes, so overwriting them inside this loop is harmless, but unions add sizes up
        // and must all be done by now.
        getUnionFind().getElement(static_cast<int>(index)).m_sz = b->getWorldArrayIndex();
    }
}

void MovingIslands::collectJoined(btDiscreteDynamicsWorld& world, btDispatcher& dispatcher) {
    // Marked with this step's stamp, so a world of still objects is not
    // cleared every step.
    joined_.resize(static_cast<size_t>(world.getNumCollisionObjects()));
    // 0 is never a stamp, so entries that resize adds count as not listed. After 4294967295 the
    // stamp restarts at 1 and the marks are cleared, or old ones could match again.
    stamp_ = stamp_ == std::numeric_limits<uint32_t>::max() ? 1 : stamp_ + 1;
    if (stamp_ == 1) std::fill(joined_.begin(), joined_.end(), 0);
    joinedBodies_.clear();
    auto join = [&](const btCollisionObject* o) {
        const int at = o->getWorldArrayIndex();  // -1: a joint's fixed side, in no world
        if (at < 0 || static_cast<size_t>(at) >= joined_.size() || joined_[static_cast<size_t>(at)] == stamp_) return;
        // Marked before the static test, so a floor under a hundred bodies gets past the check
        // above only once a step.
        joined_[static_cast<size_t>(at)] = stamp_;
        if (o->isStaticOrKinematicObject()) return;
        if (auto* b = btRigidBody::upcast(const_cast<btCollisionObject*>(o))) joinedBodies_.push_back(b);
    };
    // Each walk asks for what it reads a few places on (see Prefetch.hpp):
    // the proxies, then their objects' flags; the manifolds, then their bodies'.
    btOverlappingPairCache* pairs = world.getPairCache();
    const btBroadphasePair* pair = pairs->getOverlappingPairArrayPtr();
    const int pairCount = pairs->getNumOverlappingPairs();
    for (int i = 0; i < pairCount; ++i) {
        if (i + 16 < pairCount) prefetch(pair[i + 16].m_pProxy0), prefetch(pair[i + 16].m_pProxy1);
        if (i + 8 < pairCount)
            for (const btBroadphaseProxy* p : {pair[i + 8].m_pProxy0, pair[i + 8].m_pProxy1})
                prefetch(static_cast<const char*>(p->m_clientObject) + 192);
        const auto* a = static_cast<const btCollisionObject*>(pair[i].m_pProxy0->m_clientObject);
        const auto* b = static_cast<const btCollisionObject*>(pair[i].m_pProxy1->m_clientObject);
        if (a->mergesSimulationIslands() && b->mergesSimulationIslands()) join(a), join(b);
    }
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        if (i + 8 < manifolds)
            prefetch(reinterpret_cast<const char*>(dispatcher.getManifoldByIndexInternal(i + 8)) +
                     sizeof(btManifoldPoint) * MANIFOLD_CACHE_SIZE);
        if (i + 4 < manifolds) {
            const btPersistentManifold* ahead = dispatcher.getManifoldByIndexInternal(i + 4);
            prefetch(reinterpret_cast<const char*>(ahead->getBody0()) + 192);
            prefetch(reinterpret_cast<const char*>(ahead->getBody1()) + 192);
        }
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        if (dispatcher.needsResponse(m->getBody0(), m->getBody1())) join(m->getBody0()), join(m->getBody1());
    }
    for (int i = 0; i < world.getNumConstraints(); ++i) {
        const btTypedConstraint* c = world.getConstraint(i);
        join(&c->getRigidBodyA());
        join(&c->getRigidBodyB());
    }
    std::sort(joinedBodies_.begin(), joinedBodies_.end(), [](const btRigidBody* x, const btRigidBody* y) {
        return x->getWorldArrayIndex() < y->getWorldArrayIndex();
    });
}

}  // namespace zandori::physics
