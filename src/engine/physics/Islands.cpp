#include "engine/physics/Islands.hpp"

#include <algorithm>
#include <limits>

namespace zandori::physics {

void MovingIslands::updateActivationState(btCollisionWorld* w, btDispatcher* dispatcher) {
    auto* world = static_cast<btDiscreteDynamicsWorld*>(w);
    markJoined(*world, *dispatcher);
    const auto& bodies = world->getNonStaticRigidBodies();
    joinedBodies_.resize(0);
    for (int i = 0; i < bodies.size(); ++i) {
        btRigidBody* b = bodies[i];
        if (b->isStaticOrKinematicObject()) {
            b->setIslandTag(-1);
            b->setCompanionId(-2);
            continue;
        }
        b->setCompanionId(-1);
        // A body that does not turn has no gyroscopic torque, and Bullet's
        // implicit solve for it gives exactly zero at a real cost per body.
        const int flags = b->getFlags() & ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY;
        b->setFlags(b->getAngularVelocity().isZero() ? flags : flags | BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
        if (joined(b)) {
            b->setIslandTag(joinedBodies_.size());
            joinedBodies_.push_back(b);
        } else {
            b->setIslandTag(-1);
        }
    }
    initUnionFind(joinedBodies_.size());
    findUnions(dispatcher, w);
}

void MovingIslands::storeIslandActivationState(btCollisionWorld*) {
    for (int index = 0; index < joinedBodies_.size(); ++index) {
        btRigidBody* b = joinedBodies_[index];
        b->setIslandTag(getUnionFind().find(index));
        getUnionFind().getElement(index).m_sz = b->getWorldArrayIndex();
    }
}

void MovingIslands::markJoined(btDiscreteDynamicsWorld& world, btDispatcher& dispatcher) {
    // Marked with this step's stamp, so a world of still objects is not
    // cleared every step.
    joined_.resize(static_cast<size_t>(world.getNumCollisionObjects()));
    stamp_ = stamp_ == std::numeric_limits<uint32_t>::max() ? 1 : stamp_ + 1;
    if (stamp_ == 1) std::fill(joined_.begin(), joined_.end(), 0);
    auto join = [&](const btCollisionObject* o) {
        const int at = o->getWorldArrayIndex();  // -1: a joint's fixed side, in no world
        if (at >= 0 && static_cast<size_t>(at) < joined_.size()) joined_[static_cast<size_t>(at)] = stamp_;
    };
    btOverlappingPairCache* pairs = world.getPairCache();
    const btBroadphasePair* pair = pairs->getOverlappingPairArrayPtr();
    for (int i = 0; i < pairs->getNumOverlappingPairs(); ++i) {
        const auto* a = static_cast<const btCollisionObject*>(pair[i].m_pProxy0->m_clientObject);
        const auto* b = static_cast<const btCollisionObject*>(pair[i].m_pProxy1->m_clientObject);
        if (a->mergesSimulationIslands() && b->mergesSimulationIslands()) join(a), join(b);
    }
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        if (dispatcher.needsResponse(m->getBody0(), m->getBody1())) join(m->getBody0()), join(m->getBody1());
    }
    for (int i = 0; i < world.getNumConstraints(); ++i) {
        const btTypedConstraint* c = world.getConstraint(i);
        join(&c->getRigidBodyA());
        join(&c->getRigidBodyB());
    }
}

}  // namespace zandori::physics
