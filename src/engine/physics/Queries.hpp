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

// Walks the broadphase along the segment and keeps the nearest exact hit among
// the objects `accept` lets through.
template <class Accept>
struct NearestRay final : btBroadphaseRayCallback {
    NearestRay(const btVector3& f, const btVector3& t, Accept a) : from(f), to(t), accept(a) {
        btVector3 dir = to - from;
        dir.normalize();
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] = dir[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / dir[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0.0;
        }
        m_lambda_max = dir.dot(to - from);
    }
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
