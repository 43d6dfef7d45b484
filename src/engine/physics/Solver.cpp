#include "engine/physics/Solver.hpp"

#include <limits>

namespace zandori::physics {

void moveFree(btRigidBody& rb, const btContactSolverInfo& info) {
    const btScalar dt = info.m_timeStep;
    const btVector3 force = rb.getTotalForce() * rb.getInvMass() * dt;
    btVector3 torque = rb.getTotalTorque() * rb.getInvInertiaTensorWorld() * dt;
    if (rb.getInvMass() != 0) {
        if (rb.getFlags() & BT_ENABLE_GYROSCOPIC_FORCE_EXPLICIT)
            torque -= rb.computeGyroscopicForceExplicit(info.m_maxGyroscopicForce) * rb.getInvInertiaTensorWorld() * dt;
        if (rb.getFlags() & BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_WORLD)
            torque += rb.computeGyroscopicImpulseImplicit_World(dt);
        // A body that does not turn has no gyroscopic torque; the islands
        // set the flag by that rule for the bodies they join, and a lone one
        // is judged here.
        if (!rb.getAngularVelocity().isZero()) torque += rb.computeGyroscopicImpulseImplicit_Body(dt);
    }
    // The solver's velocity change is zero here, and adding it still
    // turns a negative zero positive.
    const btVector3 none(0, 0, 0);
    rb.setLinearVelocity((rb.getLinearVelocity() + none) + force);
    rb.setAngularVelocity((rb.getAngularVelocity() + none) + torque);
    rb.setCompanionId(-1);
}

btScalar HeldBodySolver::solveGroup(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds,
                                    int numManifolds, btTypedConstraint** constraints, int numConstraints,
                                    const btContactSolverInfo& info, btIDebugDraw* debug, btDispatcher* dispatcher) {
    stamp_ = stamp_ == std::numeric_limits<int>::max() ? 1 : stamp_ + 1;
    // A manifold without a point gives the solver nothing to solve; one
    // with points holds both its bodies.
    touching_.resize(0);
    for (int i = 0; i < numManifolds; ++i) {
        btPersistentManifold* m = manifolds[i];
        if (m->getNumContacts() == 0) continue;
        touching_.push_back(m);
        const_cast<btCollisionObject*>(m->getBody0())->setUserIndex2(stamp_);
        const_cast<btCollisionObject*>(m->getBody1())->setUserIndex2(stamp_);
    }
    for (int i = 0; i < numConstraints; ++i) {
        constraints[i]->getRigidBodyA().setUserIndex2(stamp_);
        constraints[i]->getRigidBodyB().setUserIndex2(stamp_);
    }
    held_.resize(0);
    for (int i = 0; i < numBodies; ++i) {
        if (bodies[i]->getUserIndex2() == stamp_)
            held_.push_back(bodies[i]);
        else if (btRigidBody* rb = btRigidBody::upcast(bodies[i]))
            moveFree(*rb, info);
    }
    if (held_.size() == 0 && touching_.size() == 0 && numConstraints == 0) return 0;
    return btSequentialImpulseConstraintSolver::solveGroup(
        held_.size() ? &held_[0] : nullptr, held_.size(), touching_.size() ? &touching_[0] : nullptr, touching_.size(),
        constraints, numConstraints, info, debug, dispatcher);
}

}  // namespace zandori::physics
