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
        if (!tail) continue;
        updateSleep(b, dt);
        b->clearForces();
    }
    forcesCleared_ = tail;
}

void MovingWorld::updateActivationState(btScalar dt) {
    if (!hasActions()) return;  // done by the integration's walk
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) updateSleep(m_nonStaticRigidBodies[i], dt);
}

void MovingWorld::updateSleep(btRigidBody* b, btScalar dt) {
    b->updateDeactivation(dt);
    if (!b->wantsSleeping()) {
        if (b->getActivationState() != DISABLE_DEACTIVATION) b->setActivationState(ACTIVE_TAG);
        return;
    }
    if (b->isStaticOrKinematicObject()) {
        b->setActivationState(ISLAND_SLEEPING);
        return;
    }
    if (b->getActivationState() == ACTIVE_TAG) b->setActivationState(WANTS_DEACTIVATION);
    if (b->getActivationState() == ISLAND_SLEEPING) {
        b->setAngularVelocity(btVector3(0, 0, 0));
        b->setLinearVelocity(btVector3(0, 0, 0));
    }
}

}  // namespace zandori::physics
