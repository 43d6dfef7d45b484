#pragma once
// Bullet's world as this engine steps it: the per-body passes fused into one
// walk each, the integration that moves bodies, and the sleep bookkeeping.
#include <functional>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/Bodies.hpp"
#include "engine/physics/BulletVersion.hpp"

namespace zandori::physics {

/// Bullet's world as this engine uses it. Its bodies never get damping or a
/// motion state (nothing here sets them), so the walks over every body that
/// Bullet spends on those each step are left out.
class MovingWorld final : public btDiscreteDynamicsWorld {
public:
    MovingWorld(btDispatcher* d, btBroadphaseInterface* b, btConstraintSolver* s, btCollisionConfiguration* c);

    /// The slots whose records of moved bodies the integration writes, and
    /// the bodies the walk before the collision stage goes over.
    void setSlots(Slots* slots, const BodyList* kinematic, const BodyList* weighed) {
        slots_ = slots;
        kinematic_ = kinematic;
        weighed_ = weighed;
    }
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
    // Gravity is added in the walk that saves kinematic motion, just before,
    // which goes over the kinematic bodies and those gravity pulls alone
    // (adding no gravity changes no force).
    void applyGravity() override {}
    // Clearing the forces follows the integration, with only actions in
    // between: without actions it is done in the integration's walk, and so
    // are refreshing a moved body's box and writing its record (which the
    // world does after the step when there are actions).
    void clearForces() override {
        if (!forcesCleared_) btDiscreteDynamicsWorld::clearForces();  // a step too short to integrate, or actions
        forcesCleared_ = false;
    }
    bool hasActions() const { return m_actions.size() != 0; }

    /// Takes every object `leaving` names out of the world in one go, where
    /// Bullet's removeCollisionObject and removeRigidBody take one at a time
    /// and each searches every pair (twice) and every moving body: the pairs
    /// of the leaving go in one pass over the pair cache, their proxies leave
    /// the tree without a search, and the world's lists are compacted in one
    /// pass each, the objects that stay keeping their order. The pair cache
    /// must be a PairCache.
    void removeInBulk(const std::function<bool(const btCollisionObject&)>& leaving);
    /// Everything leaves (a scene left whole, the world's end): as removeInBulk,
    /// with the pair cache emptied and the broadphase's trees dropped whole.
    /// The broadphase must be a MovingBroadphase.
    void removeEvery();

protected:
    void saveKinematicState(btScalar dt) override;
    void integrateTransforms(btScalar dt) override;
    // Every body that moves is kept awake for good (DISABLE_DEACTIVATION,
    // see applyMotion) and still ones never join this list, so Bullet's sleep
    // rule over it (btDiscreteDynamicsWorld::updateActivationState) would
    // change nothing: a body kept awake neither counts its still time nor
    // changes its state. It is not run.
    void updateActivationState(btScalar) override {}
    // Damping of zero scales by exactly one, and where a body is heading is
    // asked for only by swept-motion tests.
    void predictUnconstraintMotion(btScalar) override {}
    void createPredictiveContacts(btScalar) override {}

private:
    // Bullet's swept-motion clamp: a body about to move further than its
    // threshold is swept ahead by a sphere, and stopped where it first meets
    // something solid it would touch. True when it was stopped short.
    bool clampToFirstHit(MovingBody& body, btScalar dt);

    bool forcesCleared_ = false;  // by this step's integration
    Slots* slots_ = nullptr;
    const BodyList* kinematic_ = nullptr;
    const BodyList* weighed_ = nullptr;
};

}  // namespace zandori::physics
