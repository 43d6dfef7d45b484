#pragma once
// The contact solver, and the move it gives a body it has nothing to solve for.
#include <btBulletDynamicsCommon.h>

#include "engine/physics/BulletVersion.hpp"

namespace zandori::physics {

// What the solver does to a body with nothing to solve: it sets it up, solves
// nothing and writes it back.
void moveFree(btRigidBody& rb, const btContactSolverInfo& info);

/// A body no contact holds in a step gains only what its forces give it: the
/// solver would set it up and write it back for that alone, at a real cost per
/// body. Such bodies are moved here with the solver's own sums, in its order;
/// the held ones go to the solver as they came, so nothing it computes changes.
class HeldBodySolver final : public btSequentialImpulseConstraintSolver {
public:
    btScalar solveGroup(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds, int numManifolds,
                        btTypedConstraint** constraints, int numConstraints, const btContactSolverInfo& info,
                        btIDebugDraw* debug, btDispatcher* dispatcher) override;

private:
    int stamp_ = 0;
    btAlignedObjectArray<btCollisionObject*> held_;
    btAlignedObjectArray<btPersistentManifold*> touching_;
};

}  // namespace zandori::physics
