#include "engine/physics/Integration.hpp"

#include <new>

#include "engine/physics/Bodies.hpp"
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

}  // namespace zandori::physics
