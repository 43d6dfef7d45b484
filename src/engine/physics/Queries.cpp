/*
 * Exact ray tests against Bullet shapes, plus the set-up of a ray for a broadphase walk. A hit is
 * a fraction of the way from `from` to `to`, and `best` carries the nearest one so far through
 * successive calls: a shape changes it only by being strictly nearer. Boxes and spheres are solved
 * directly, compounds recurse into their children, and other non-empty shapes go to Bullet's own
 * ray test. The caller must set best.fraction to the farthest fraction it accepts before the first
 * call.
 */
#include "engine/physics/Queries.hpp"

#include <algorithm>
#include <utility>

namespace zandori::physics {
namespace {

bool rayBox(const btBoxShape& box, const btTransform& t, const btVector3& from, const btVector3& to, ExactHit& best) {
    const btTransform inv = t.inverse();
    // In box space the box is three pairs of planes. The transform is rigid, so fractions along
    // the ray stay the same as in the world.
    const btVector3 a = inv * from, d = inv * to - a;
    const btVector3 h = box.getHalfExtentsWithMargin();
    btScalar enter = -BT_LARGE_FLOAT, leave = BT_LARGE_FLOAT;
    int axis = -1;
    for (int i = 0; i < 3; ++i) {
        if (btFabs(d[i]) < btScalar(1e-12)) {
            if (a[i] < -h[i] || a[i] > h[i]) return false;
            continue;
        }
        btScalar t0 = (-h[i] - a[i]) / d[i], t1 = (h[i] - a[i]) / d[i];
        if (t0 > t1) std::swap(t0, t1);
        // The last slab entered is the face that is hit. With h = 1, a = -3 and d = 4 on one axis,
        // t0 is 0.5 and t1 is 1.
        if (t0 > enter) enter = t0, axis = i;
        leave = std::min(leave, t1);
    }
    // A negative enter means the ray starts inside the box or past it; neither counts as a hit.
    if (axis < 0 || enter > leave || enter < 0 || enter >= best.fraction) return false;
    btVector3 n(0, 0, 0);
    n[axis] = d[axis] > 0 ? btScalar(-1) : btScalar(1);
    best.fraction = enter;
    best.normal = t.getBasis() * n;
    return true;
}

bool raySphere(const btSphereShape& sphere, const btTransform& t, const btVector3& from, const btVector3& to,
               ExactHit& best) {
    const btVector3 d = to - from, m = from - t.getOrigin();
    const btScalar r = sphere.getRadius();
    const btScalar a = d.dot(d), b = m.dot(d), c = m.dot(m) - r * r;
    if (a <= 0 || c < 0) return false;  // no ray, or it starts inside
    const btScalar disc = b * b - a * c;
    if (disc < 0) return false;
    // The smaller root is the near side. For radius 1, m = -3 and d = 4 along one axis: a = 16, b
    // = -12, c = 8, disc = 16, f = 0.5.
    const btScalar f = (-b - btSqrt(disc)) / a;
    if (f < 0 || f >= best.fraction) return false;
    best.fraction = f;
    best.normal = (m + d * f).normalized();
    return true;
}

}  // namespace

void aimRay(btBroadphaseRayCallback& ray, const btVector3& from, const btVector3& to) {
    const btVector3 span = to - from;
    // The two ends must differ, or this divides by zero.
    const btVector3 unit = span * (btScalar(1) / span.length());
    ray.m_lambda_max = unit.dot(span);
    for (int axis = 0; axis < 3; ++axis) {
        const btScalar inverse = unit[axis] != 0 ? btScalar(1) / unit[axis] : btScalar(BT_LARGE_FLOAT);
        ray.m_rayDirectionInverse[axis] = inverse;
        ray.m_signs[axis] = inverse < 0 ? 1u : 0u;
    }
}

bool rayShape(const btCollisionObject* object, const btCollisionShape* shape, const btTransform& t,
              const btVector3& from, const btVector3& to, ExactHit& best) {
    bool hit = false;
    switch (shape->getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: hit = rayBox(*static_cast<const btBoxShape*>(shape), t, from, to, best); break;
        case SPHERE_SHAPE_PROXYTYPE: hit = raySphere(*static_cast<const btSphereShape*>(shape), t, from, to, best); break;
        case COMPOUND_SHAPE_PROXYTYPE: {
            const auto* compound = static_cast<const btCompoundShape*>(shape);
            for (int i = 0; i < compound->getNumChildShapes(); ++i)
                hit |= rayShape(object, compound->getChildShape(i), t * compound->getChildTransform(i), from, to, best);
            return hit;
        }
        case EMPTY_SHAPE_PROXYTYPE: return false;
        default: {
            btCollisionWorld::ClosestRayResultCallback cb(from, to);
            // Starting from the best fraction lets Bullet discard anything farther.
            cb.m_closestHitFraction = best.fraction;
            btTransform a, b;
            a.setIdentity();
            b.setIdentity();
            a.setOrigin(from);
            b.setOrigin(to);
            btCollisionWorld::rayTestSingle(a, b, const_cast<btCollisionObject*>(object), shape, t, cb);
            if (cb.hasHit() && cb.m_closestHitFraction < best.fraction) {
                best.fraction = cb.m_closestHitFraction;
                best.normal = cb.m_hitNormalWorld;
                hit = true;
            }
            break;
        }
    }
    if (hit) best.object = object;
    return hit;
}

}  // namespace zandori::physics
