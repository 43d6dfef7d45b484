#pragma once
// Ray queries. Bullet tests rays on convex shapes with an iterative cast whose
// error grows with the shape: on a road box a kilometre long it is off by
// centimetres from step to step, which a suspension feels as a bumpy road.
// Boxes and spheres are solved exactly here; meshes keep Bullet's own triangle
// test, which is exact. As in Bullet, a ray that starts inside a shape does
// not hit it.
#include <btBulletCollisionCommon.h>

#include "engine/physics/BulletVersion.hpp"

namespace zandori::physics {

struct ExactHit {
    btScalar fraction = 1;
    btVector3 normal{0, 1, 0};
    const btCollisionObject* object = nullptr;
};

/// Tests the segment against one object's shape placed at `t`; keeps the hit
/// in `best` when it is nearer than the one there.
bool rayShape(const btCollisionObject* object, const btCollisionShape* shape, const btTransform& t,
              const btVector3& from, const btVector3& to, ExactHit& best);

/// Gives a broadphase ray walk what its slab tests read: per axis the inverse
/// of the ray's unit direction (a huge number along an axis it does not
/// move on) and whether that is negative, and the segment's length in units
/// of that direction. The contract of btBroadphaseRayCallback as
/// btDbvtBroadphase::rayTest reads it (Bullet 3.24,
/// btBroadphaseInterface.h); btCollisionWorld's own ray set-up fills the same.
void aimRay(btBroadphaseRayCallback& ray, const btVector3& from, const btVector3& to);

// Walks the broadphase along the segment and keeps the nearest exact hit among
// the objects `accept` lets through.
template <class Accept>
struct NearestRay final : btBroadphaseRayCallback {
    NearestRay(const btVector3& f, const btVector3& t, Accept a) : from(f), to(t), accept(a) { aimRay(*this, from, to); }
    bool process(const btBroadphaseProxy* proxy) override {
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (accept(o)) rayShape(o, o->getCollisionShape(), o->getWorldTransform(), from, to, best);
        return true;
    }
    btVector3 from, to;
    Accept accept;
    ExactHit best;
};

template <class Accept>
ExactHit nearestHit(btCollisionWorld& world, const btVector3& from, const btVector3& to, Accept accept) {
    NearestRay<Accept> ray(from, to, accept);
    world.getBroadphase()->rayTest(from, to, ray);
    return ray.best;
}

}  // namespace zandori::physics
