#pragma once
// Bullet's world as this engine steps it: the per-body passes fused into one
// walk each, the integration that moves bodies, and the sleep bookkeeping.
#include <btBulletDynamicsCommon.h>

#include "engine/physics/BulletVersion.hpp"
namespace zandori::physics {

/// Bullet's world as this engine uses it. Its bodies never get damping, a
/// swept-motion threshold or a motion state (nothing here sets them), so the
/// walks over every body that Bullet spends on those each step are left out.
class MovingWorld final : public btDiscreteDynamicsWorld {
public:
    MovingWorld(btDispatcher* d, btBroadphaseInterface* b, btConstraintSolver* s, btCollisionConfiguration* c);
    // A moving body's box is refreshed where it moves: after each step's
    // integration, on a teleport, when it enters the world or its proxy is
    // rebuilt. Between those it stands still, so Bullet's own refresh before
    // the broadphase would find the box it has.
    void updateAabbs() override {}

    void synchronizeMotionStates() override {}

    // Bullet walks every body once for each of its per-body passes; a walk
    // over thousands of bodies costs what fetching them costs, so the passes
    // that follow each other with nothing in between that looks at another
    // body are done in one walk, each body's sums in Bullet's order.
    // Gravity is added in the walk that saves kinematic motion, just before.
    void applyGravity() override {}
    // The sleep bookkeeping and clearing the forces follow the integration,
    // with only actions in between; this world has none.
    void clearForces() override {
        if (!forcesCleared_) btDiscreteDynamicsWorld::clearForces();  // a step too short to integrate, or actions
        forcesCleared_ = false;
    }
    bool hasActions() const { return m_actions.size() != 0; }

protected:
    void saveKinematicState(btScalar dt) override;
    void integrateTransforms(btScalar dt) override;
    void updateActivationState(btScalar dt) override;
    // Damping of zero scales by exactly one, and where a body is heading is
    // asked for only by swept-motion tests.
    void predictUnconstraintMotion(btScalar) override {}
    void createPredictiveContacts(btScalar) override {}

private:
    bool forcesCleared_ = false;  // by this step's integration

    // Bullet's rule for one body: still long enough, it is ready to sleep.
    static void updateSleep(btRigidBody* b, btScalar dt);
};

}  // namespace zandori::physics
