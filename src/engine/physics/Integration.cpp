#include "engine/physics/Integration.hpp"

#include <new>

#include "engine/physics/Bodies.hpp"
#include "engine/physics/Broadphase.hpp"
#include "engine/physics/Islands.hpp"
#include "engine/physics/Solver.hpp"

namespace zandori::physics {

MovingWorld::MovingWorld(btDispatcher* d, btBroadphaseInterface* b, btConstraintSolver* s, btCollisionConfiguration* c)
    : btDiscreteDynamicsWorld(d, b, s, c) {
    m_islandManager->~btSimulationIslandManager();
    btAlignedFree(m_islandManager);
    m_islandManager = new (btAlignedAlloc(sizeof(MovingIslands), 16)) MovingIslands();
    setForceUpdateAllAabbs(false);
    // A body's box would also cover where it heads (its interpolation
    // transform), which here is always where it is: one box is enough.
    getDispatchInfo().m_useContinuous = false;
}

void MovingWorld::saveKinematicState(btScalar dt) {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* b = m_nonStaticRigidBodies[i];
        if (b->getActivationState() != ISLAND_SLEEPING && b->isKinematicObject()) b->saveKinematicState(dt);
        if (b->isActive()) b->applyGravity();
    }
}

void MovingWorld::integrateTransforms(btScalar dt) {
    const bool tail = !hasActions();
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        auto* b = static_cast<MovingBody*>(m_nonStaticRigidBodies[i]);
        b->setHitFraction(1);
        const bool moves = b->isActive() && !b->isStaticOrKinematicObject();
        // A dynamic body left out of the islands (island -1) is moved here
        // as the solver, which comes just before, would have moved it.
        if (moves && b->getIslandTag() == -1) moveFree(*b, getSolverInfo());
        if (moves) b->advance(dt);
        if (tail) b->clearForces();
    }
    forcesCleared_ = tail;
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
    for (int i = 0; i < m_collisionObjects.size(); ++i) {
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

}  // namespace zandori::physics
