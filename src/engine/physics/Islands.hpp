#pragma once
// Islands over the bodies that can move.
#include <cstdint>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>

#include "engine/physics/BulletVersion.hpp"

namespace zandori::physics {

// Bullet walks every object it holds several times a step. Ours walk only the
// bodies that can move, so colliders and volumes that stay where they are cost
// nothing from one step to the next: a world of many costs what moves in it.
// Still objects sleep (their boxes are refreshed only when they are placed),
// and never join an island.

/// Islands over the bodies that can move. Still objects keep the marks they
/// were given when they entered the world (island -1).
///
/// A dynamic body that no other dynamic body shares a broadphase pair with,
/// with no contact manifold and no joint, is an island of its own with nothing
/// to solve: Bullet would still number it, sort it among the islands and hand
/// it to the solver, thousands of driving cars a step. Such a lone body stays
/// out of the islands (island -1), and the integration, which follows the
/// solver, first moves it as the solver moves a body with nothing to solve. The
/// islands that remain are the same, in the same order, with the same
/// manifolds, so the solver meets the same work.
///
/// Only the joined bodies are walked: a lone body keeps island -1, which the
/// integration gives every moving body back once it has moved it, and the
/// integration decides its gyroscopic step itself (see moveFree). The joined
/// bodies are numbered in the world's order, as Bullet numbers every moving
/// object, so the union step picks the same islands and the solver takes
/// them in the same order.
class MovingIslands final : public btSimulationIslandManager {
public:
    void updateActivationState(btCollisionWorld* w, btDispatcher* dispatcher) override;
    void storeIslandActivationState(btCollisionWorld*) override;

private:
    // Lists every dynamic body that Bullet's islands would join to another:
    // by a broadphase pair (as its union step does), a manifold the solver
    // would take (even one without a point: it counts towards the solver's
    // batches), or a joint; in the world's order.
    void collectJoined(btDiscreteDynamicsWorld& world, btDispatcher& dispatcher);

    std::vector<uint32_t> joined_;  // this step's stamp where listed, by the world's object index
    uint32_t stamp_ = 0;
    std::vector<btRigidBody*> joinedBodies_;  // in the world's order: their union-find numbers
};

}  // namespace zandori::physics
