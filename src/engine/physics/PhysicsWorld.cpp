#include "engine/physics/PhysicsWorld.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <memory>
#include <utility>

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>
#include <LinearMath/btTransformUtil.h>

#include "engine/BlockPool.hpp"

namespace zandori::physics {
namespace {

// Boxes and spheres are never allowed to collapse to nothing: Bullet's
// narrowphase needs some volume to find a separating direction.
constexpr float kMinSize = 1e-4f;
constexpr float kDefaultMargin = 0.04f;
// Bullet reports contacts a little before the shapes meet and keeps them a
// little after they part. A solid pair starts touching when a point is closer
// than kTouchEnter and stays touching while the manifold keeps any point, so a
// body at rest does not flicker in and out of contact.
constexpr float kTouchEnter = 0.005f;
// Trigger overlaps need real interpenetration to begin, and end once the
// shapes are apart by more than a few millimetres (a car resting on a flat
// zone that lies in the road surface would otherwise enter and leave forever).
constexpr float kOverlapEnter = 0.0f;
constexpr float kOverlapStay = 0.005f;
constexpr float kMinMass = 1e-7f;
constexpr float kMaxRayLength = 1e6f;
constexpr float kFriction = 0.6f;

btVector3 toBt(glm::vec3 v) { return {v.x, v.y, v.z}; }
glm::vec3 toGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btQuaternion toBt(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
glm::quat toGlm(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }

btTransform toBt(const Pose& p) {
    glm::quat q = p.rotation;
    const float len = glm::length(q);
    q = (len > 0.0f && std::isfinite(len)) ? q / len : glm::quat(1, 0, 0, 0);
    return btTransform(toBt(q), toBt(p.position));
}

int clampLayer(int layer) { return std::clamp(layer, 0, 31); }

// A pair of slots at given generations. For triggers `a` is the trigger; for
// solid pairs `a` is the lower index. The lexicographic order is the order in
// which events are reported; for a reused slot the older generation comes first.
struct PairKey {
    uint32_t a = 0, b = 0, genA = 0, genB = 0;
    friend auto operator<=>(const PairKey&, const PairKey&) = default;
};

struct PairRec {
    PairKey key;
    uint64_t userA = 0, userB = 0;
};

struct ManifoldRef {
    PairKey key;
    int order = 0;  // position in the dispatcher's list, for a stable merge
    const btPersistentManifold* manifold = nullptr;
};

struct MeshStore {
    std::vector<btVector3> vertices;  // centre and scale baked in
    std::vector<int> indices;
    std::unique_ptr<btTriangleIndexVertexArray> array;
};

struct Built {
    std::shared_ptr<btCollisionShape> root;  // shared among bodies of one size (see ConvexShapes)
    std::vector<std::unique_ptr<btCollisionShape>> children;
    std::vector<std::unique_ptr<MeshStore>> meshes;  // what mesh shapes point into
};

bool finite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// A static triangle mesh with its centre and scale baked into the vertices, so
// it needs no transform of its own in a compound.
std::unique_ptr<btCollisionShape> makeMesh(const Shape& s, glm::vec3 scale, Built& out) {
    auto store = std::make_unique<MeshStore>();
    if (s.mesh) {
        const auto& m = *s.mesh;
        store->vertices.reserve(m.vertices.size());
        for (const glm::vec3& v : m.vertices) store->vertices.push_back(toBt((v + s.center) * scale));
        for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
            const uint32_t a = m.indices[i], b = m.indices[i + 1], c = m.indices[i + 2];
            if (a >= m.vertices.size() || b >= m.vertices.size() || c >= m.vertices.size()) continue;
            if (!finite(m.vertices[a]) || !finite(m.vertices[b]) || !finite(m.vertices[c])) continue;
            store->indices.insert(store->indices.end(), {static_cast<int>(a), static_cast<int>(b), static_cast<int>(c)});
        }
    }
    if (store->indices.empty()) return std::make_unique<btEmptyShape>();
    store->array = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(store->indices.size() / 3), store->indices.data(), static_cast<int>(3 * sizeof(int)),
        static_cast<int>(store->vertices.size()), &store->vertices[0][0], static_cast<int>(sizeof(btVector3)));
    auto shape = std::make_unique<btBvhTriangleMeshShape>(store->array.get(), true);
    out.meshes.push_back(std::move(store));
    return shape;
}

/// A sphere or box as it is scaled: its radius, or its half extents.
struct ConvexSize {
    bool sphere = false;
    glm::vec3 size{0.0f};
    // By the bits, so every size, even one that is not a number, has one place.
    std::array<uint32_t, 4> key() const {
        return {sphere, std::bit_cast<uint32_t>(size.x), std::bit_cast<uint32_t>(size.y),
                std::bit_cast<uint32_t>(size.z)};
    }
};

ConvexSize convexSize(const Shape& s, glm::vec3 scale) {
    const glm::vec3 sc = glm::abs(scale);
    if (s.kind == ShapeKind::Sphere)
        return {true, glm::vec3(std::max(std::abs(s.radius) * std::max({sc.x, sc.y, sc.z}), kMinSize))};
    return {false, glm::max(glm::abs(s.halfExtents) * sc, glm::vec3(kMinSize))};
}

std::unique_ptr<btCollisionShape> makeConvex(const ConvexSize& c) {
    if (c.sphere) return std::make_unique<btSphereShape>(c.size.x);
    const glm::vec3 h = c.size;
    auto box = std::make_unique<btBoxShape>(toBt(h));
    // The margin lives inside the box; thin boxes need a thinner one.
    box->setMargin(std::min(kDefaultMargin, 0.2f * std::min({h.x, h.y, h.z})));
    return box;
}

std::unique_ptr<btCollisionShape> makeConvex(const Shape& s, glm::vec3 scale) { return makeConvex(convexSize(s, scale)); }

/// Spheres and boxes of one size are one shape. Bullet reads a shape and never
/// writes it, so thousands of bodies of a few sizes (cars, coins, props) share
/// a handful of shapes that stay in cache, where each would read its own.
class ConvexShapes {
public:
    std::shared_ptr<btCollisionShape> get(const Shape& s, glm::vec3 scale) {
        const ConvexSize size = convexSize(s, scale);
        std::weak_ptr<btCollisionShape>& known = shapes_[size.key()];
        if (auto shape = known.lock()) return shape;
        std::shared_ptr<btCollisionShape> shape = makeConvex(size);
        known = shape;
        // Sizes no body has any more are forgotten now and then (a body
        // scaled every frame makes a new size every frame).
        if (shapes_.size() >= forgetAt_) {
            std::erase_if(shapes_, [](const auto& entry) { return entry.second.expired(); });
            forgetAt_ = std::max<size_t>(64, 2 * shapes_.size());
        }
        return shape;
    }

private:
    std::map<std::array<uint32_t, 4>, std::weak_ptr<btCollisionShape>> shapes_;
    size_t forgetAt_ = 64;
};

Built buildShape(const std::vector<Shape>& shapes, glm::vec3 scale, ConvexShapes& convexShapes) {
    Built out;
    if (shapes.empty()) {
        out.root = std::make_unique<btEmptyShape>();
        return out;
    }
    if (shapes.size() == 1 && shapes[0].kind == ShapeKind::Mesh) {
        out.root = makeMesh(shapes[0], scale, out);
        return out;
    }
    if (shapes.size() == 1 && shapes[0].center == glm::vec3(0.0f)) {
        out.root = convexShapes.get(shapes[0], scale);
        return out;
    }
    auto compound = std::make_unique<btCompoundShape>(false, static_cast<int>(shapes.size()));
    for (const Shape& s : shapes) {
        const bool mesh = s.kind == ShapeKind::Mesh;
        out.children.push_back(mesh ? makeMesh(s, scale, out) : makeConvex(s, scale));
        btTransform local;
        local.setIdentity();
        if (!mesh) local.setOrigin(toBt(s.center * scale));
        compound->addChildShape(local, out.children.back().get());
    }
    out.root = std::move(compound);
    return out;
}

// ---- exact ray tests ----
// Bullet tests rays on convex shapes with an iterative cast whose error grows
// with the shape: on a road box a kilometre long it is off by centimetres from
// step to step, which a suspension feels as a bumpy road. Boxes and spheres
// are solved exactly here; meshes keep Bullet's own triangle test, which is
// exact. As in Bullet, a ray that starts inside a shape does not hit it.

struct ExactHit {
    btScalar fraction = 1;
    btVector3 normal{0, 1, 0};
    const btCollisionObject* object = nullptr;
};

bool rayBox(const btBoxShape& box, const btTransform& t, const btVector3& from, const btVector3& to, ExactHit& best) {
    const btTransform inv = t.inverse();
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
        if (t0 > enter) enter = t0, axis = i;
        leave = std::min(leave, t1);
    }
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
    const btScalar f = (-b - btSqrt(disc)) / a;
    if (f < 0 || f >= best.fraction) return false;
    best.fraction = f;
    best.normal = (m + d * f).normalized();
    return true;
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
ExactHit nearestHit(btDiscreteDynamicsWorld& world, const btVector3& from, const btVector3& to, Accept accept) {
    NearestRay<Accept> ray(from, to, accept);
    world.getBroadphase()->rayTest(from, to, ray);
    return ray.best;
}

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
class MovingIslands final : public btSimulationIslandManager {
public:
    // Everything a body needs before the solver is set in this one walk; the
    // union step in between reads only the island numbers of joined bodies,
    // and the walk after it goes over those alone.
    void updateActivationState(btCollisionWorld* w, btDispatcher* dispatcher) override {
        auto* world = static_cast<btDiscreteDynamicsWorld*>(w);
        markJoined(*world, *dispatcher);
        const auto& bodies = world->getNonStaticRigidBodies();
        joinedBodies_.resize(0);
        for (int i = 0; i < bodies.size(); ++i) {
            btRigidBody* b = bodies[i];
            if (b->isStaticOrKinematicObject()) {
                b->setIslandTag(-1);
                b->setCompanionId(-2);
                continue;
            }
            b->setCompanionId(-1);
            // A body that does not turn has no gyroscopic torque, and Bullet's
            // implicit solve for it gives exactly zero at a real cost per body.
            const int flags = b->getFlags() & ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY;
            b->setFlags(b->getAngularVelocity().isZero() ? flags : flags | BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
            if (joined(b)) {
                b->setIslandTag(joinedBodies_.size());
                joinedBodies_.push_back(b);
            } else {
                b->setIslandTag(-1);
            }
        }
        initUnionFind(joinedBodies_.size());
        findUnions(dispatcher, w);
    }
    void storeIslandActivationState(btCollisionWorld*) override {
        for (int index = 0; index < joinedBodies_.size(); ++index) {
            btRigidBody* b = joinedBodies_[index];
            b->setIslandTag(getUnionFind().find(index));
            getUnionFind().getElement(index).m_sz = b->getWorldArrayIndex();
        }
    }

private:
    // Marks every dynamic body that Bullet's islands would join to another:
    // by a broadphase pair (as its union step does), a manifold the solver
    // would take (even one without a point: it counts towards the solver's
    // batches), or a joint.
    void markJoined(btDiscreteDynamicsWorld& world, btDispatcher& dispatcher) {
        // Marked with this step's stamp, so a world of still objects is not
        // cleared every step.
        joined_.resize(static_cast<size_t>(world.getNumCollisionObjects()));
        stamp_ = stamp_ == std::numeric_limits<uint32_t>::max() ? 1 : stamp_ + 1;
        if (stamp_ == 1) std::fill(joined_.begin(), joined_.end(), 0);
        auto join = [&](const btCollisionObject* o) {
            const int at = o->getWorldArrayIndex();  // -1: a joint's fixed side, in no world
            if (at >= 0 && static_cast<size_t>(at) < joined_.size()) joined_[static_cast<size_t>(at)] = stamp_;
        };
        btOverlappingPairCache* pairs = world.getPairCache();
        const btBroadphasePair* pair = pairs->getOverlappingPairArrayPtr();
        for (int i = 0; i < pairs->getNumOverlappingPairs(); ++i) {
            const auto* a = static_cast<const btCollisionObject*>(pair[i].m_pProxy0->m_clientObject);
            const auto* b = static_cast<const btCollisionObject*>(pair[i].m_pProxy1->m_clientObject);
            if (a->mergesSimulationIslands() && b->mergesSimulationIslands()) join(a), join(b);
        }
        for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
            const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
            if (dispatcher.needsResponse(m->getBody0(), m->getBody1())) join(m->getBody0()), join(m->getBody1());
        }
        for (int i = 0; i < world.getNumConstraints(); ++i) {
            const btTypedConstraint* c = world.getConstraint(i);
            join(&c->getRigidBodyA());
            join(&c->getRigidBodyB());
        }
    }

    bool joined(const btCollisionObject* o) const { return joined_[static_cast<size_t>(o->getWorldArrayIndex())] == stamp_; }

    std::vector<uint32_t> joined_;  // this step's stamp where joined, by the world's object index
    uint32_t stamp_ = 0;
    btAlignedObjectArray<btRigidBody*> joinedBodies_;  // in the world's order: their union-find numbers
};

bool sameBits(const btMatrix3x3& a, const btMatrix3x3& b) {
    for (int i = 0; i < 3; ++i)
        if (std::memcmp(&a[i][0], &b[i][0], 3 * sizeof(btScalar)) != 0) return false;
    return true;
}
bool sameBits(const btVector3& a, const btVector3& b) { return std::memcmp(&a[0], &b[0], 3 * sizeof(btScalar)) == 0; }

/// Every rigid body of the world. Bullet integrates a body that does not spin
/// through a quaternion and back every step, which settles after a step or a
/// few on a turn that comes back unchanged; it then still rebuilds the body's
/// inertia in world terms from that turn every step, and the engine turns it
/// into a quaternion to read it. A settled body keeps all three as they are
/// until its turn, its spin or its mass changes, so every bit is as Bullet
/// would have made it.
class MovingBody final : public btRigidBody {
public:
    using btRigidBody::btRigidBody;

    /// One step of `dt` for a dynamic body, as Bullet's integration.
    void advance(btScalar dt) {
        static const btVector3 still(0, 0, 0);
        const bool spins = !sameBits(getAngularVelocity(), still);
        const btMatrix3x3& basis = getWorldTransform().getBasis();
        if (settled_ && !spins && sameBits(basis, settledTurn_) && sameBits(getInvInertiaDiagLocal(), settledMass_)) {
            // Only the place changes. Bullet would also copy it and the
            // velocities to the body's interpolation state, which only swept
            // tests, motion states and kinematic bodies read: a body made
            // kinematic is given that state afresh.
            getWorldTransform().setOrigin(getWorldTransform().getOrigin() + getLinearVelocity() * dt);
            return;
        }
        btTransform next;
        predictIntegratedTransform(dt, next);
        const bool settles = !spins && sameBits(next.getBasis(), basis);
        setCenterOfMassTransform(next);  // and the inertia from the new turn
        settled_ = settles;
        if (settles) {
            settledTurn_ = next.getBasis();
            settledMass_ = getInvInertiaDiagLocal();
            rotationKnown_ = false;
        }
    }

    /// Places the body (a teleport), its inertia turned with it.
    void placeAt(const btTransform& t) {
        setCenterOfMassTransform(t);
        settled_ = false;
    }

    /// The world inertia for the turn and mass the body has now.
    void updateInertia() {
        updateInertiaTensor();
        settled_ = false;
    }

    glm::quat rotation() const {
        const btMatrix3x3& basis = getWorldTransform().getBasis();
        const bool atSettled = settled_ && sameBits(basis, settledTurn_);
        if (atSettled && rotationKnown_) return rotation_;
        btQuaternion q;
        basis.getRotation(q);
        const glm::quat r{q.w(), q.x(), q.y(), q.z()};
        if (atSettled) {
            rotation_ = r;
            rotationKnown_ = true;
        }
        return r;
    }

private:
    // Every change of the inertia goes through the functions above.
    using btRigidBody::proceedToTransform;
    using btRigidBody::setCenterOfMassTransform;
    using btRigidBody::updateInertiaTensor;

    // While settled_: the turn that comes back unchanged, the inverse inertia
    // the world inertia was last made from with it, and the turn as read.
    btMatrix3x3 settledTurn_;
    btVector3 settledMass_;
    mutable glm::quat rotation_;
    bool settled_ = false;
    mutable bool rotationKnown_ = false;
};

/// Rigid bodies lie side by side in memory, in the order they are made (see
/// BlockPool): every step walks them all.
using BodyPool = BlockPool<MovingBody>;

/// Owns a simulation object: a pooled rigid body goes back to its pool, a
/// volume's plain collision object to the heap.
struct ObjectRelease {
    BodyPool* pool = nullptr;
    void operator()(btCollisionObject* o) const {
        if (pool)
            pool->destroy(static_cast<MovingBody*>(o));
        else
            delete o;
    }
};
using ObjectPtr = std::unique_ptr<btCollisionObject, ObjectRelease>;

// What the solver does to a body with nothing to solve: it sets it up, solves
// nothing and writes it back.
void moveFree(btRigidBody& rb, const btContactSolverInfo& info) {
    const btScalar dt = info.m_timeStep;
    const btVector3 force = rb.getTotalForce() * rb.getInvMass() * dt;
    btVector3 torque = rb.getTotalTorque() * rb.getInvInertiaTensorWorld() * dt;
    if (rb.getInvMass() != 0) {
        if (rb.getFlags() & BT_ENABLE_GYROSCOPIC_FORCE_EXPLICIT)
            torque -= rb.computeGyroscopicForceExplicit(info.m_maxGyroscopicForce) * rb.getInvInertiaTensorWorld() * dt;
        if (rb.getFlags() & BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_WORLD)
            torque += rb.computeGyroscopicImpulseImplicit_World(dt);
        if (rb.getFlags() & BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY)
            torque += rb.computeGyroscopicImpulseImplicit_Body(dt);
    }
    // The solver's velocity change is zero here, and adding it still
    // turns a negative zero positive.
    const btVector3 none(0, 0, 0);
    rb.setLinearVelocity((rb.getLinearVelocity() + none) + force);
    rb.setAngularVelocity((rb.getAngularVelocity() + none) + torque);
    rb.setCompanionId(-1);
}

/// Bullet's world as this engine uses it. Its bodies never get damping, a
/// swept-motion threshold or a motion state (nothing here sets them), so the
/// walks over every body that Bullet spends on those each step are left out.
class MovingWorld final : public btDiscreteDynamicsWorld {
public:
    MovingWorld(btDispatcher* d, btBroadphaseInterface* b, btConstraintSolver* s, btCollisionConfiguration* c)
        : btDiscreteDynamicsWorld(d, b, s, c) {
        m_islandManager->~btSimulationIslandManager();
        btAlignedFree(m_islandManager);
        m_islandManager = new (btAlignedAlloc(sizeof(MovingIslands), 16)) MovingIslands();
        setForceUpdateAllAabbs(false);
        // A body's box would also cover where it heads (its interpolation
        // transform), which here is always where it is: one box is enough.
        getDispatchInfo().m_useContinuous = false;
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
    void saveKinematicState(btScalar dt) override {
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
            btRigidBody* b = m_nonStaticRigidBodies[i];
            if (b->getActivationState() != ISLAND_SLEEPING && b->isKinematicObject()) b->saveKinematicState(dt);
            if (b->isActive()) b->applyGravity();
        }
    }
    void integrateTransforms(btScalar dt) override {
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
    void updateActivationState(btScalar dt) override {
        if (!hasActions()) return;  // done by the integration's walk
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) updateSleep(m_nonStaticRigidBodies[i], dt);
    }
    // Damping of zero scales by exactly one, and where a body is heading is
    // asked for only by swept-motion tests.
    void predictUnconstraintMotion(btScalar) override {}
    void createPredictiveContacts(btScalar) override {}

private:
    bool forcesCleared_ = false;  // by this step's integration

    // Bullet's rule for one body: still long enough, it is ready to sleep.
    static void updateSleep(btRigidBody* b, btScalar dt) {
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
};

/// A body no contact holds in a step gains only what its forces give it: the
/// solver would set it up and write it back for that alone, at a real cost per
/// body. Such bodies are moved here with the solver's own sums, in its order;
/// the held ones go to the solver as they came, so nothing it computes changes.
class HeldBodySolver final : public btSequentialImpulseConstraintSolver {
public:
    btScalar solveGroup(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds, int numManifolds,
                        btTypedConstraint** constraints, int numConstraints, const btContactSolverInfo& info,
                        btIDebugDraw* debug, btDispatcher* dispatcher) override {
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
            held_.size() ? &held_[0] : nullptr, held_.size(), touching_.size() ? &touching_[0] : nullptr,
            touching_.size(), constraints, numConstraints, info, debug, dispatcher);
    }

private:
    int stamp_ = 0;
    btAlignedObjectArray<btCollisionObject*> held_;
    btAlignedObjectArray<btPersistentManifold*> touching_;
};

// A volume needs to know only how far it is from a box, never where they
// touch: the two boxes' separation along the axes that can part them (their
// faces' normals and the crosses of their edges), negative while they overlap.
// Worked in A's frame, where B's axes are the columns of r; as soon as an
// axis parts them by more than `enough` the rest cannot matter.
btScalar boxSeparation(const btBoxShape& boxA, const btTransform& a, const btBoxShape& boxB, const btTransform& b,
                       btScalar enough) {
    const btVector3 ha = boxA.getHalfExtentsWithMargin(), hb = boxB.getHalfExtentsWithMargin();
    const btMatrix3x3 r = a.getBasis().transposeTimes(b.getBasis());
    const btVector3 t = (b.getOrigin() - a.getOrigin()) * a.getBasis();
    btScalar abs[3][3];
    bool square = true;  // every edge of one box along or across every edge of the other
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            abs[i][j] = btFabs(r[i][j]);
            square = square && (abs[i][j] == 0 || abs[i][j] == 1);
        }
    btScalar best = -BT_LARGE_FLOAT;
    for (int i = 0; i < 3; ++i) {
        best = btMax(best, btFabs(t[i]) - (ha[i] + hb[0] * abs[i][0] + hb[1] * abs[i][1] + hb[2] * abs[i][2]));
        if (best > enough) return best;
    }
    for (int j = 0; j < 3; ++j) {
        const btScalar along = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
        best = btMax(best, btFabs(along) - (ha[0] * abs[0][j] + ha[1] * abs[1][j] + ha[2] * abs[2][j] + hb[j]));
        if (best > enough) return best;
    }
    if (square) return best;  // each cross of edges is then a face's normal, already tried
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const btScalar len2 = btScalar(1) - r[i][j] * r[i][j];
            if (len2 < btScalar(1e-6)) continue;  // edges all but parallel: the faces decide
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            const btScalar gap = btFabs(t[i2] * r[i1][j] - t[i1] * r[i2][j]) -
                                 (ha[i1] * abs[i2][j] + ha[i2] * abs[i1][j] + hb[j1] * abs[i][j2] + hb[j2] * abs[i][j1]);
            best = btMax(best, gap / btSqrt(len2));
            if (best > enough) return best;
        }
    }
    return best;
}

// How far apart two bodies' bounding boxes are along the axis that parts them
// most; negative while they overlap. The boxes hold the shapes, so the shapes
// are at least this far apart.
btScalar boundsGap(const btBroadphaseProxy& p0, const btBroadphaseProxy& p1) {
    btScalar gap = -BT_LARGE_FLOAT;
    for (int i = 0; i < 3; ++i)
        gap = btMax(gap, btMax(p1.m_aabbMin[i] - p0.m_aabbMax[i], p0.m_aabbMin[i] - p1.m_aabbMax[i]));
    return gap;
}

// Whether an object's shape is a single box, kept on the object itself so the
// broadphase's many pairs are sorted without a look at their shapes.
void noteShape(btCollisionObject& o) { o.setUserIndex3(o.getCollisionShape()->getShapeType() == BOX_SHAPE_PROXYTYPE); }
bool isBox(const btCollisionObject* o) { return o->getUserIndex3() == 1; }

/// A volume and a box: one point whose distance is their separation, kept
/// while they are no further apart than a volume stays entered.
class VolumeBoxAlgorithm final : public btCollisionAlgorithm {
public:
    VolumeBoxAlgorithm(const btCollisionAlgorithmConstructionInfo& ci, const btCollisionObject* a,
                       const btCollisionObject* b)
        : btCollisionAlgorithm(ci), manifold_(ci.m_dispatcher1->getNewManifold(a, b)) {}
    ~VolumeBoxAlgorithm() override { m_dispatcher->releaseManifold(manifold_); }

    void processCollision(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b, const btDispatcherInfo&,
                          btManifoldResult*) override {
        if (boundsGap(*a->getCollisionObject()->getBroadphaseHandle(),
                      *b->getCollisionObject()->getBroadphaseHandle()) > kOverlapStay) {
            if (manifold_->getNumContacts() > 0) manifold_->clearManifold();
            return;
        }
        const btTransform& ta = a->getWorldTransform();
        const btTransform& tb = b->getWorldTransform();
        const btScalar d = boxSeparation(*static_cast<const btBoxShape*>(a->getCollisionShape()), ta,
                                         *static_cast<const btBoxShape*>(b->getCollisionShape()), tb, kOverlapStay);
        if (d > kOverlapStay) {
            if (manifold_->getNumContacts() > 0) manifold_->clearManifold();
        } else if (manifold_->getNumContacts() > 0) {
            manifold_->getContactPoint(0).setDistance(d);  // only the distance is ever read
        } else {
            manifold_->addManifoldPoint(btManifoldPoint(ta.getOrigin(), tb.getOrigin(), btVector3(0, 1, 0), d));
        }
    }
    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        return 1;
    }
    void getAllContactManifolds(btManifoldArray& out) override { out.push_back(manifold_); }

private:
    btPersistentManifold* manifold_;
};

/// Volumes sleep like every still object, yet must still notice a still body
/// placed into them: Bullet would skip a pair of two sleepers.
class VolumeDispatcher final : public btCollisionDispatcher {
public:
    explicit VolumeDispatcher(btCollisionConfiguration* config) : btCollisionDispatcher(config) {
        setNearCallback(&VolumeDispatcher::nearPair);
    }
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
        if (a->hasContactResponse() && b->hasContactResponse()) return btCollisionDispatcher::needsCollision(a, b);
        return a->checkCollideWith(b) && b->checkCollideWith(a);
    }

    btCollisionAlgorithm* findAlgorithm(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b,
                                        btPersistentManifold* shared, ebtDispatcherQueryType query) override {
        // A volume box and a box of their own (not a part of a compound,
        // which shares one manifold among its parts) need only their gap.
        const btCollisionObject* oa = a->getCollisionObject();
        const btCollisionObject* ob = b->getCollisionObject();
        if (query == BT_CONTACT_POINT_ALGORITHMS && !shared && oa->hasContactResponse() != ob->hasContactResponse() &&
            a->getCollisionShape() == oa->getCollisionShape() && b->getCollisionShape() == ob->getCollisionShape() &&
            a->getCollisionShape()->getShapeType() == BOX_SHAPE_PROXYTYPE &&
            b->getCollisionShape()->getShapeType() == BOX_SHAPE_PROXYTYPE) {
            btCollisionAlgorithmConstructionInfo ci;
            ci.m_dispatcher1 = this;
            return new (allocateCollisionAlgorithm(sizeof(VolumeBoxAlgorithm))) VolumeBoxAlgorithm(ci, oa, ob);
        }
        return btCollisionDispatcher::findAlgorithm(a, b, shared, query);
    }

private:
    // The broadphase keeps pairs whose widened boxes meet, most of them still
    // apart. Two solid boxes whose own bounding boxes are apart cannot touch:
    // Bullet's box test would find no new point and only refresh the old ones
    // (dropping those gone too far), which is all this does for them, without
    // the test. (A volume's box pairs have a test of their own that looks at
    // the bounding boxes first.)
    static void nearPair(btBroadphasePair& pair, btCollisionDispatcher& d, const btDispatcherInfo& info) {
        const auto* o0 = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
        const auto* o1 = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
        if (pair.m_algorithm && isBox(o0) && isBox(o1) && o0->hasContactResponse() && o1->hasContactResponse() &&
            boundsGap(*pair.m_pProxy0, *pair.m_pProxy1) > 0 && d.needsCollision(o0, o1)) {
            auto& self = static_cast<VolumeDispatcher&>(d);
            self.apart_.resize(0);
            pair.m_algorithm->getAllContactManifolds(self.apart_);
            for (int i = 0; i < self.apart_.size(); ++i) {
                btPersistentManifold* m = self.apart_[i];
                if (m->getNumContacts() > 0)
                    m->refreshContactPoints(m->getBody0()->getWorldTransform(), m->getBody1()->getWorldTransform());
            }
            return;
        }
        defaultNearCallback(pair, d, info);
    }

    btManifoldArray apart_;
};

/// Bullet's box tree, widening a moving box ahead only along the axes it
/// moves on. Bullet widens a moved box by a share of its size (the
/// prediction) along every axis, in the direction it moved or, where it did
/// not move, in the positive one: a car driving straight ahead then reaches
/// sideways into the box of the car in the next lane, and the two stay a pair
/// the whole way, paid for by every step's pair walks. Everything else is
/// Bullet's own rule.
class MovingBroadphase final : public btDbvtBroadphase {
public:
    void setAabb(btBroadphaseProxy* absProxy, const btVector3& aabbMin, const btVector3& aabbMax,
                 btDispatcher* dispatcher) override {
        auto* proxy = static_cast<btDbvtProxy*>(absProxy);
        const btDbvtVolume box = btDbvtVolume::FromMM(aabbMin, aabbMax);
        if (proxy->stage == STAGECOUNT || !Intersect(proxy->leaf->volume, box)) {
            btDbvtBroadphase::setAabb(absProxy, aabbMin, aabbMax, dispatcher);  // woken, or teleported
            return;
        }
        ++m_updates_call;
        const btVector3 moved = aabbMin - proxy->m_aabbMin;
        const btVector3 reach = (proxy->m_aabbMax - proxy->m_aabbMin) * (btScalar(0.5) * m_prediction);
        btVector3 ahead;
        for (int axis = 0; axis < 3; ++axis)
            ahead[axis] = moved[axis] > 0 ? reach[axis] : moved[axis] < 0 ? -reach[axis] : btScalar(0);
        btDbvtVolume widened = box;
        const bool rebuilt = m_sets[0].update(proxy->leaf, widened, ahead, gDbvtMargin);
        if (rebuilt) ++m_updates_done;
        unlink(proxy);
        proxy->m_aabbMin = aabbMin;
        proxy->m_aabbMax = aabbMax;
        proxy->stage = m_stageCurrent;
        link(proxy);
        if (!rebuilt) return;
        m_needcleanup = true;
        if (m_deferedcollide) return;
        PairCollector collector{this};
        m_sets[1].collideTTpersistentStack(m_sets[1].m_root, proxy->leaf, collector);
        m_sets[0].collideTTpersistentStack(m_sets[0].m_root, proxy->leaf, collector);
    }

private:
    // The proxies touched in each stage form a list; a proxy left untouched
    // for all stages moves to the tree of still boxes.
    void unlink(btDbvtProxy* p) {
        if (p->links[0])
            p->links[0]->links[1] = p->links[1];
        else
            m_stageRoots[p->stage] = p->links[1];
        if (p->links[1]) p->links[1]->links[0] = p->links[0];
    }
    void link(btDbvtProxy* p) {
        btDbvtProxy*& root = m_stageRoots[p->stage];
        p->links[0] = nullptr;
        p->links[1] = root;
        if (root) root->links[0] = p;
        root = p;
    }

    // Each pair of leaves that meet becomes a pair of proxies (the cache orders them).
    struct PairCollector final : btDbvt::ICollide {
        btDbvtBroadphase* owner;
        explicit PairCollector(btDbvtBroadphase* o) : owner(o) {}
        void Process(const btDbvtNode* a, const btDbvtNode* b) override {
            if (a == b) return;
            auto* pa = static_cast<btDbvtProxy*>(a->data);
            auto* pb = static_cast<btDbvtProxy*>(b->data);
            owner->m_paircache->addOverlappingPair(pa, pb);
            ++owner->m_newpairs;
        }
    };
};

}  // namespace

struct PhysicsWorld::Impl {
    struct Slot {
        // What every step reads of a moving body comes first: the first 64 bytes.
        uint32_t generation = 1;
        bool live = false;
        bool trigger = false;
        bool enabled = true;
        bool inWorld = false;
        bool arriving = false;  // in the world, not yet handed to Bullet (that waits for a step or a ray)
        Motion motion = Motion::Static;
        bool useGravity = true;
        int layer = 0;
        // A btRigidBody for bodies, a plain btCollisionObject for triggers.
        ObjectPtr object;
        glm::vec3 stepStartVelocity{0.0f};
        glm::vec3 kinematicVelocity{0.0f};
        float mass = 1.0f;
        uint32_t vehicle = 0;  // 1 + the index of the vehicle riding on this body, 0: none
        glm::vec3 kinematicAngularVelocity{0.0f};
        uint64_t user = 0;
        std::vector<Shape> shapes;
        glm::vec3 scale{1.0f};
        Built shape;

        MovingBody* body() const { return trigger ? nullptr : static_cast<MovingBody*>(object.get()); }
        bool solid() const { return !shapes.empty(); }
    };

    // Decides, once per broadphase pair, whether Bullet should look at it.
    struct PairFilter final : btOverlapFilterCallback {
        const Impl* impl = nullptr;
        bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
            const auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
            const auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
            return impl->pairAllowed(impl->slotOf(o0), impl->slotOf(o1));
        }
    };

    BodyPool bodyPool;  // outlives every slot's body
    ConvexShapes convexShapes;
    // Bullet's parts, in the order they must be built (and torn down in reverse).
    btDefaultCollisionConfiguration config;
    VolumeDispatcher dispatcher{&config};
    MovingBroadphase broadphase;
    HeldBodySolver solver;
    PairFilter filter;
    MovingWorld world{&dispatcher, &broadphase, &solver, &config};

    std::vector<Slot> slots;
    std::vector<uint32_t> movers;    // slots in the world that the simulation moves, by index
    std::vector<uint32_t> kinematics;  // the kinematic ones among them, by index
    std::vector<uint32_t> arriving;  // slots waiting to go into Bullet's world, in the order they came
    std::vector<uint32_t> freeSlots;
    uint32_t layerMatrix[32];
    glm::vec3 gravity{0.0f, -9.81f, 0.0f};

    std::vector<TriggerEvent> triggerEvents;
    std::vector<CollisionEvent> collisionEvents;
    std::vector<CollisionEvent> collisionExits;
    std::vector<PairRec> overlaps, nextOverlaps;
    std::vector<PairRec> touching, nextTouching;
    // The fastest relative velocity of each pair since its manifold appeared:
    // Bullet starts slowing a pair while it is still a little apart, so by the
    // step it touches, the impact speed would be gone.
    struct Approach {
        PairKey key;
        glm::vec3 relative;
    };
    std::vector<Approach> approach, nextApproach;
    std::vector<ManifoldRef> overlapRefs, contactRefs;

    Impl() {
        std::fill(std::begin(layerMatrix), std::end(layerMatrix), ~0u);
        filter.impl = this;
        world.getPairCache()->setOverlapFilterCallback(&filter);
        // Bullet re-sorts a share of its tree of still boxes every step, for
        // ever more steps the more there are; they go in scrambled, so the tree
        // is shallow already, and one pass a step keeps it so.
        broadphase.m_fupdates = 0;
        world.setGravity(toBt(gravity));
        // Boxes that move every step (traffic, pace cars, moving volumes) get a
        // bounding volume stretched half their size ahead along the axes they
        // move on, so the broadphase tree rebuilds them every few steps, not
        // every step (a car at 10 m/s: every tenth step). It only widens the
        // candidate pairs; overlaps are still tested exactly.
        broadphase.m_prediction = 1.0f;
        world.setInternalTickCallback(&Impl::beforeTick, this, true);
        triggerEvents.reserve(64);
        collisionEvents.reserve(64);
        collisionExits.reserve(64);
        for (auto* v : {&overlaps, &nextOverlaps, &touching, &nextTouching}) v->reserve(128);
        overlapRefs.reserve(128);
        contactRefs.reserve(256);
    }

    ~Impl() {
        for (VehicleSlot& v : vehicles) dropVehicle(v);
        for (Slot& s : slots) leaveWorld(s);
    }

    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    // ---- slots ----

    const Slot& slotOf(const btCollisionObject* o) const {
        return slots[static_cast<size_t>(o->getUserIndex())];
    }
    uint32_t indexOf(const Slot& s) const { return static_cast<uint32_t>(&s - slots.data()); }
    BodyId idOf(const Slot& s) const { return {indexOf(s), s.generation}; }

    Slot* find(BodyId id) {
        if (!id || id.index >= slots.size()) return nullptr;
        Slot& s = slots[id.index];
        return (s.live && s.generation == id.generation) ? &s : nullptr;
    }
    const Slot* find(BodyId id) const { return const_cast<Impl*>(this)->find(id); }

    Slot& allocate() {
        if (!freeSlots.empty()) {
            const uint32_t index = freeSlots.back();
            freeSlots.pop_back();
            return slots[index];
        }
        slots.emplace_back();
        return slots.back();
    }

    bool pairAllowed(const Slot& a, const Slot& b) const {
        if (!a.solid() || !b.solid()) return false;
        if (a.trigger && b.trigger) return false;
        if (((layerMatrix[a.layer] >> b.layer) & 1u) == 0) return false;
        if (!a.trigger && !b.trigger && a.motion != Motion::Dynamic && b.motion != Motion::Dynamic)
            return false;
        return true;
    }

    // ---- world membership ----

    void enterWorld(Slot& s) {
        if (s.inWorld || !s.enabled || !s.live) return;
        s.inWorld = true;
        // Bodies wait for the next step or ray, so a scene's worth goes in at once.
        s.arriving = true;
        arriving.push_back(indexOf(s));
    }

    void leaveWorld(Slot& s) {
        if (!s.inWorld) return;
        s.inWorld = false;
        if (s.arriving) {
            s.arriving = false;  // its entry in `arriving` is skipped
            return;
        }
        if (btRigidBody* rb = s.body())
            world.removeRigidBody(rb);
        else
            world.removeCollisionObject(s.object.get());
        noteMotion(s);
    }

    // Bullet's box tree grows by insertion: fed a scene in its own order (row by
    // row), it grows into a long chain that every insertion walks, and so does
    // the tree the still boxes move into a few steps later. Still bodies and
    // volumes therefore go in scrambled; moving bodies go in as they came. Each
    // gets the broadphase id it would have had going in at once, in the order
    // the bodies came: Bullet orders the two bodies of a contact by that id.
    void admitArrivals() {
        if (arriving.empty()) return;
        const int base = broadphase.m_gid;
        std::vector<std::pair<uint32_t, int>> stills, moving;  // (order key, place in arrival order)
        for (size_t k = arriving.size(); k-- > 0;) {  // the last listing of a slot counts
            Slot& s = slots[arriving[k]];
            if (!s.arriving) continue;  // left again, or listed again later
            s.arriving = false;
            (s.trigger || s.motion == Motion::Static ? stills : moving).emplace_back(0, static_cast<int>(k));
        }
        auto scramble = [](uint64_t x) {
            x += 0x9e3779b97f4a7c15ull;
            x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
            x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
            return x ^ (x >> 31);
        };
        for (auto& still : stills) still.first = static_cast<uint32_t>(scramble(static_cast<uint64_t>(still.second)) >> 32);
        std::sort(stills.begin(), stills.end());
        std::sort(moving.begin(), moving.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
        auto admit = [&](int place) {
            Slot& s = slots[arriving[static_cast<size_t>(place)]];
            broadphase.m_gid = base + place;  // the new proxy takes the next one
            if (btRigidBody* rb = s.body())
                world.addRigidBody(rb);
            else
                world.addCollisionObject(s.object.get());
            if (!isMover(s)) {
                // Outside every island for good: the islands are built over movers only.
                s.object->setIslandTag(-1);
                s.object->setCompanionId(-2);
            } else {
                world.updateSingleAabb(s.object.get());  // with the contact margin, as after every step
            }
            noteMotion(s);
        };
        for (const auto& still : stills) admit(still.second);
        for (const auto& mover : moving) admit(mover.second);
        broadphase.m_gid = base + static_cast<int>(arriving.size());
        arriving.clear();
    }

    /// In Bullet's world now (not waiting to go in).
    static bool inBullet(const Slot& s) { return s.inWorld && !s.arriving; }

    static bool isMover(const Slot& s) { return s.inWorld && !s.trigger && s.motion != Motion::Static; }

    // Keeps `movers` and `kinematics` in step with the slot; call after it
    // enters or leaves the world (a change of motion does both).
    void noteMotion(Slot& s) {
        const uint32_t i = indexOf(s);
        keepListed(movers, i, isMover(s));
        keepListed(kinematics, i, isMover(s) && s.motion == Motion::Kinematic);
        if (!isMover(s)) s.stepStartVelocity = glm::vec3(0.0f);  // what a still body reads
    }
    // Puts `i` into the sorted list or takes it out, as `listed` says.
    static void keepListed(std::vector<uint32_t>& sorted, uint32_t i, bool listed) {
        auto at = std::lower_bound(sorted.begin(), sorted.end(), i);
        const bool was = at != sorted.end() && *at == i;
        if (listed && !was)
            sorted.insert(at, i);
        else if (!listed && was)
            sorted.erase(at);
    }

    // ---- ray-cast vehicles ----

    // The wheels' rays: they skip triggers and the chassis, and see only what
    // the chassis' layer collides with.
    struct WheelRaycaster final : btVehicleRaycaster {
        WheelRaycaster(Impl& i, uint32_t c) : impl(i), chassis(c) {}
        Impl& impl;
        uint32_t chassis;

        void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
            const Slot& c = impl.slots[chassis];
            const ExactHit hit = nearestHit(impl.world, from, to, [&](const btCollisionObject* o) {
                const Slot& s = impl.slotOf(o);
                if (impl.indexOf(s) == chassis || s.trigger || !s.solid()) return false;
                return ((impl.layerMatrix[c.layer] >> s.layer) & 1u) != 0;
            });
            if (!hit.object) return nullptr;
            result.m_hitPointInWorld = from.lerp(to, hit.fraction);
            const btVector3 n = hit.normal;
            result.m_hitNormalInWorld = n.length2() > 0 ? n.normalized() : btVector3(0, 1, 0);
            result.m_distFraction = hit.fraction;
            return const_cast<btCollisionObject*>(hit.object);
        }
    };

    struct VehicleSlot {
        uint32_t generation = 1;
        bool live = false;
        BodyId chassis;
        std::vector<WheelDesc> wheels;
        std::vector<WheelControl> controls;
        std::unique_ptr<WheelRaycaster> raycaster;
        std::unique_ptr<btRaycastVehicle> vehicle;
    };
    std::vector<VehicleSlot> vehicles;
    std::vector<uint32_t> freeVehicles;

    VehicleSlot* findVehicle(VehicleId id) {
        if (!id || id.index >= vehicles.size()) return nullptr;
        VehicleSlot& v = vehicles[id.index];
        return (v.live && v.generation == id.generation) ? &v : nullptr;
    }
    const VehicleSlot* findVehicle(VehicleId id) const { return const_cast<Impl*>(this)->findVehicle(id); }

    // The wheels push before the bodies move, so a car at rest reads at rest:
    // its springs cancel gravity within the step instead of one step late.
    void updateVehicles(btScalar dt) {
        for (VehicleSlot& v : vehicles) {
            if (!v.live) continue;
            const Slot* c = find(v.chassis);
            if (c && c->inWorld && c->motion == Motion::Dynamic) updateVehicle(v, dt);
        }
    }

    void updateVehicle(VehicleSlot& v, btScalar dt) {
        btRaycastVehicle& car = *v.vehicle;
        // A kinematic or static chassis cannot be pushed; the friction solve
        // would divide by its zero inverse mass.
        if (car.getRigidBody()->getInvMass() <= 0) return;
        const btScalar weight = btScalar(1) / car.getRigidBody()->getInvMass() * btScalar(9.81);
        for (int i = 0; i < car.getNumWheels(); ++i) {
            const WheelControl& c = v.controls[static_cast<size_t>(i)];
            btWheelInfo& w = car.getWheelInfo(i);
            car.applyEngineForce(c.engineForce, i);
            // Bullet takes the brake as the most rolling impulse per step.
            car.setBrake(std::max(btScalar(0), c.brakeForce) * dt, i);
            car.setSteeringValue(c.steering, i);
            w.m_frictionSlip = c.frictionSlip >= 0 ? c.frictionSlip : v.wheels[static_cast<size_t>(i)].frictionSlip;
            w.m_maxSuspensionForce = weight * btScalar(8);
        }
        car.updateVehicle(dt);
    }

    void dropVehicle(VehicleSlot& v) {
        if (!v.live) return;
        if (Slot* c = find(v.chassis)) c->vehicle = 0;
        v.vehicle.reset();
        v.raycaster.reset();
        v.wheels.clear();
        v.controls.clear();
        v.live = false;
        if (++v.generation == 0) v.generation = 1;
        freeVehicles.push_back(static_cast<uint32_t>(&v - vehicles.data()));
    }

    // Pairs are only offered to the filter when proxies start to overlap, so
    // any change to what the filter would say must drop and rebuild the
    // body's pairs. This also frees contact data that still points at an old
    // shape.
    void refilter(Slot& s) {
        if (!inBullet(s)) return;
        world.refreshBroadphaseProxy(s.object.get());
        // The rebuilt proxy has the bare box; a moving body's carries the
        // contact margin, as after every step.
        if (isMover(s)) world.updateSingleAabb(s.object.get());
    }

    // ---- rigid body set-up ----

    btVector3 inertiaFor(const Slot& s, float mass) const {
        btVector3 inertia(0, 0, 0);
        if (s.solid() && !s.shape.root->isConcave()) {
            s.shape.root->calculateLocalInertia(mass, inertia);
        } else {
            // No collider to measure: treat it as a ball of half a metre.
            const float i = 0.4f * mass * 0.25f;
            inertia.setValue(i, i, i);
        }
        return inertia;
    }

    // Flags, mass and gravity for the slot's motion. Call while out of the world.
    void applyMotion(Slot& s) {
        MovingBody* rb = s.body();
        int flags = rb->getCollisionFlags() &
                    ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
        if (s.motion == Motion::Dynamic) {
            rb->setMassProps(s.mass, inertiaFor(s, s.mass));
        } else {
            rb->setMassProps(0, btVector3(0, 0, 0));
            flags |= (s.motion == Motion::Static) ? btCollisionObject::CF_STATIC_OBJECT
                                                  : btCollisionObject::CF_KINEMATIC_OBJECT;
        }
        rb->setCollisionFlags(flags);
        rb->updateInertia();
        applyGravity(s);
        if (s.motion != Motion::Dynamic) {
            rb->setLinearVelocity(btVector3(0, 0, 0));
            rb->setAngularVelocity(btVector3(0, 0, 0));
        }
        // Sleeping would leave bodies hanging when what they rest on is
        // teleported away: whatever moves stays awake. A still body sleeps, so
        // Bullet leaves its box alone until it is placed somewhere else.
        rb->forceActivationState(s.motion == Motion::Static ? ISLAND_SLEEPING : DISABLE_DEACTIVATION);
    }

    void applyGravity(Slot& s) {
        btRigidBody* rb = s.body();
        if (s.useGravity) {
            rb->setFlags(rb->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
            rb->setGravity(s.motion == Motion::Dynamic ? toBt(gravity) : btVector3(0, 0, 0));
        } else {
            rb->setFlags(rb->getFlags() | BT_DISABLE_WORLD_GRAVITY);
            rb->setGravity(btVector3(0, 0, 0));
        }
    }

    void rebuildShape(Slot& s) {
        Built fresh = buildShape(s.shapes, s.scale, convexShapes);
        s.object->setCollisionShape(fresh.root.get());
        noteShape(*s.object);
        refilter(s);
        s.shape = std::move(fresh);  // the old shapes go only once no pair points at them
        if (MovingBody* rb = s.body(); rb && s.motion == Motion::Dynamic) {
            rb->setMassProps(s.mass, inertiaFor(s, s.mass));
            rb->updateInertia();
            applyGravity(s);
        }
    }

    // ---- stepping ----

    static void beforeTick(btDynamicsWorld* w, btScalar dt) {
        // Bullet derives a kinematic body's velocity from how far it moved;
        // ours move by the velocity they are given, and contacts must see it.
        auto* self = static_cast<Impl*>(w->getWorldUserInfo());
        for (uint32_t i : self->kinematics) {
            Slot& s = self->slots[i];
            btRigidBody* rb = s.body();
            rb->setLinearVelocity(toBt(s.kinematicVelocity));
            rb->setAngularVelocity(toBt(s.kinematicAngularVelocity));
        }
        self->updateVehicles(dt);
    }

    void moveKinematics(float dt) {
        for (uint32_t i : kinematics) {
            Slot& s = slots[i];
            if (s.kinematicVelocity == glm::vec3(0.0f) && s.kinematicAngularVelocity == glm::vec3(0.0f)) continue;
            btRigidBody* rb = s.body();
            btTransform next;
            btTransformUtil::integrateTransform(rb->getWorldTransform(), toBt(s.kinematicVelocity),
                                                toBt(s.kinematicAngularVelocity), dt, next);
            rb->setWorldTransform(next);
            rb->setInterpolationWorldTransform(next);
        }
    }

    static Pose poseOf(const Slot& s) {
        const btTransform& t = s.object->getWorldTransform();
        if (const MovingBody* rb = s.body()) return {toGlm(t.getOrigin()), rb->rotation()};
        return {toGlm(t.getOrigin()), toGlm(t.getRotation())};
    }

    static glm::vec3 currentAngularVelocity(const Slot& s) {
        if (s.trigger) return glm::vec3(0.0f);
        if (s.motion == Motion::Dynamic) return toGlm(s.body()->getAngularVelocity());
        if (s.motion == Motion::Kinematic) return s.kinematicAngularVelocity;
        return glm::vec3(0.0f);
    }

    static glm::vec3 currentVelocity(const Slot& s) {
        if (s.trigger) return glm::vec3(0.0f);
        switch (s.motion) {
            case Motion::Dynamic: return toGlm(s.body()->getLinearVelocity());
            case Motion::Kinematic: return s.kinematicVelocity;
            case Motion::Static: break;
        }
        return glm::vec3(0.0f);
    }

    PairRec record(const PairKey& key) const {
        return {key, slots[key.a].user, slots[key.b].user};
    }

    void step(float dt) {
        triggerEvents.clear();
        collisionEvents.clear();
        collisionExits.clear();
        if (!(dt > 0.0f) || !std::isfinite(dt)) return;
        admitArrivals();

        for (uint32_t i : movers) slots[i].stepStartVelocity = currentVelocity(slots[i]);

        world.stepSimulation(dt, 0, dt);
        moveKinematics(dt);
        // Ray casts between steps need boxes around where bodies are now; only
        // moving bodies can have left theirs (a teleport updates its own box).
        for (uint32_t i : movers) world.updateSingleAabb(slots[i].object.get());

        gatherManifolds();
        trackApproach();
        diffOverlaps();
        diffContacts();
    }

    void gatherManifolds() {
        overlapRefs.clear();
        contactRefs.clear();
        const int count = dispatcher.getNumManifolds();
        for (int i = 0; i < count; ++i) {
            const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
            const Slot& s0 = slotOf(m->getBody0());
            const Slot& s1 = slotOf(m->getBody1());
            if (s0.trigger != s1.trigger) {
                // A volume's pair with no point does not overlap, as if it had
                // no manifold at all; most of the broadphase's pairs are such.
                // (A solid pair's counts from its manifold's start, for its
                // approach speed.)
                if (m->getNumContacts() == 0) continue;
                const Slot& trig = s0.trigger ? s0 : s1;
                const Slot& other = s0.trigger ? s1 : s0;
                overlapRefs.push_back({{indexOf(trig), indexOf(other), trig.generation, other.generation}, i, m});
            } else if (!s0.trigger) {
                const bool firstLow = indexOf(s0) < indexOf(s1);
                const Slot& a = firstLow ? s0 : s1;
                const Slot& b = firstLow ? s1 : s0;
                contactRefs.push_back({{indexOf(a), indexOf(b), a.generation, b.generation}, i, m});
            }
        }
        auto byKey = [](const ManifoldRef& x, const ManifoldRef& y) {
            return std::tie(x.key, x.order) < std::tie(y.key, y.order);
        };
        std::sort(overlapRefs.begin(), overlapRefs.end(), byKey);
        std::sort(contactRefs.begin(), contactRefs.end(), byKey);
    }

    // Closest distance over a run of manifolds of one pair; +inf with no points.
    static float closest(const ManifoldRef* first, const ManifoldRef* last) {
        float best = std::numeric_limits<float>::infinity();
        for (const ManifoldRef* r = first; r != last; ++r)
            for (int p = 0; p < r->manifold->getNumContacts(); ++p)
                best = std::min(best, r->manifold->getContactPoint(p).getDistance());
        return best;
    }

    // Walks this step's pairs (runs of refs with equal keys) against last
    // step's list, both sorted by key. `stays(run, wasThere)` says whether the
    // pair counts now; onEnter/onLeave get the pair in key order.
    template <class Stays, class OnEnter, class OnLeave>
    static void diff(const std::vector<ManifoldRef>& refs, const std::vector<PairRec>& before,
                     std::vector<PairRec>& after, const Impl& self, Stays stays, OnEnter onEnter,
                     OnLeave onLeave) {
        after.clear();
        size_t i = 0, r = 0;
        while (i < before.size() || r < refs.size()) {
            size_t runEnd = r;
            while (runEnd < refs.size() && refs[runEnd].key == refs[r].key) ++runEnd;
            const ManifoldRef* first = refs.data() + r;
            const ManifoldRef* last = refs.data() + runEnd;
            if (r == refs.size() || (i < before.size() && before[i].key < refs[r].key)) {
                onLeave(before[i]);
                ++i;
                continue;
            }
            const bool wasThere = i < before.size() && before[i].key == refs[r].key;
            if (stays(first, last, wasThere)) {
                after.push_back(wasThere ? before[i] : self.record(refs[r].key));
                if (!wasThere) onEnter(after.back(), first, last);
            } else if (wasThere) {
                onLeave(before[i]);
            }
            if (wasThere) ++i;
            r = runEnd;
        }
    }

    void diffOverlaps() {
        diff(
            overlapRefs, overlaps, nextOverlaps, *this,
            [](const ManifoldRef* f, const ManifoldRef* l, bool was) {
                return closest(f, l) <= (was ? kOverlapStay : kOverlapEnter);
            },
            [this](const PairRec& p, const ManifoldRef*, const ManifoldRef*) {
                triggerEvents.push_back({TriggerEvent::Enter, {p.key.a, p.key.genA}, {p.key.b, p.key.genB},
                                         p.userA, p.userB});
            },
            [this](const PairRec& p) {
                triggerEvents.push_back({TriggerEvent::Leave, {p.key.a, p.key.genA}, {p.key.b, p.key.genB},
                                         p.userA, p.userB});
            });
        overlaps.swap(nextOverlaps);
    }

    glm::vec3 velocityAtStepStart(uint32_t index, uint32_t generation) const {
        const Slot& s = slots[index];
        return (s.live && s.generation == generation) ? s.stepStartVelocity : glm::vec3(0.0f);
    }

    void trackApproach() {
        nextApproach.clear();
        size_t j = 0;
        for (size_t r = 0; r < contactRefs.size();) {
            const PairKey key = contactRefs[r].key;
            while (r < contactRefs.size() && contactRefs[r].key == key) ++r;
            while (j < approach.size() && approach[j].key < key) ++j;
            const glm::vec3 now = velocityAtStepStart(key.a, key.genA) - velocityAtStepStart(key.b, key.genB);
            const bool known = j < approach.size() && approach[j].key == key;
            const bool faster = !known || glm::dot(now, now) > glm::dot(approach[j].relative, approach[j].relative);
            nextApproach.push_back({key, faster ? now : approach[j].relative});
        }
        approach.swap(nextApproach);
    }

    glm::vec3 approachVelocity(const PairKey& key) const {
        auto it = std::lower_bound(approach.begin(), approach.end(), key,
                                   [](const Approach& x, const PairKey& k) { return x.key < k; });
        if (it != approach.end() && it->key == key) return it->relative;
        return velocityAtStepStart(key.a, key.genA) - velocityAtStepStart(key.b, key.genB);
    }

    CollisionEvent makeEvent(const PairRec& p) const {
        CollisionEvent e;
        e.a = {p.key.a, p.key.genA};
        e.b = {p.key.b, p.key.genB};
        e.userA = p.userA;
        e.userB = p.userB;
        e.relativeVelocity = approachVelocity(p.key);
        return e;
    }

    void diffContacts() {
        diff(
            contactRefs, touching, nextTouching, *this,
            [](const ManifoldRef* f, const ManifoldRef* l, bool was) {
                const float d = closest(f, l);
                return was ? std::isfinite(d) : d <= kTouchEnter;
            },
            [this](const PairRec& p, const ManifoldRef* first, const ManifoldRef* last) {
                CollisionEvent e = makeEvent(p);
                for (const ManifoldRef* r = first; r != last; ++r) {
                    const btPersistentManifold* m = r->manifold;
                    // Bullet's normal points from the manifold's second body to its first.
                    const float sign = indexOf(slotOf(m->getBody0())) == p.key.a ? 1.0f : -1.0f;
                    for (int i = 0; i < m->getNumContacts(); ++i) {
                        const btManifoldPoint& pt = m->getContactPoint(i);
                        e.contacts.push_back({toGlm((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f),
                                              toGlm(pt.m_normalWorldOnB) * sign, pt.getDistance()});
                    }
                }
                collisionEvents.push_back(std::move(e));
            },
            [this](const PairRec& p) { collisionExits.push_back(makeEvent(p)); });
        touching.swap(nextTouching);
    }
};

// ---- PhysicsWorld ----

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::setGravity(glm::vec3 g) {
    impl_->gravity = g;
    impl_->world.setGravity(toBt(g));  // bodies without world gravity keep zero
}
glm::vec3 PhysicsWorld::gravity() const { return impl_->gravity; }

BodyId PhysicsWorld::addBody(const BodyDesc& desc, const Pose& pose) {
    Impl& w = *impl_;
    Impl::Slot& s = w.allocate();
    s.live = true;
    s.trigger = false;
    s.enabled = true;
    s.motion = desc.motion;
    s.mass = std::max(desc.mass, kMinMass);
    if (!std::isfinite(s.mass)) s.mass = 1.0f;
    s.useGravity = desc.useGravity;
    s.layer = clampLayer(desc.layer);
    s.user = desc.user;
    s.scale = desc.scale;
    s.shapes = desc.shapes;
    s.kinematicVelocity = s.kinematicAngularVelocity = s.stepStartVelocity = glm::vec3(0.0f);
    s.shape = buildShape(s.shapes, s.scale, w.convexShapes);

    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, s.shape.root.get());
    info.m_friction = kFriction;
    MovingBody* rb = w.bodyPool.make(info);
    s.object = ObjectPtr(rb, ObjectRelease{&w.bodyPool});
    rb->setUserIndex(static_cast<int>(w.indexOf(s)));
    noteShape(*rb);
    rb->setWorldTransform(toBt(pose));
    rb->setInterpolationWorldTransform(rb->getWorldTransform());
    w.applyMotion(s);
    w.enterWorld(s);
    return w.idOf(s);
}

BodyId PhysicsWorld::addTrigger(const TriggerDesc& desc, const Pose& pose) {
    Impl& w = *impl_;
    Impl::Slot& s = w.allocate();
    s.live = true;
    s.trigger = true;
    s.enabled = true;
    s.motion = Motion::Static;
    s.layer = clampLayer(desc.layer);
    s.user = desc.user;
    s.scale = desc.scale;
    s.shapes = {desc.shape};
    s.kinematicVelocity = s.kinematicAngularVelocity = s.stepStartVelocity = glm::vec3(0.0f);
    s.shape = buildShape(s.shapes, s.scale, w.convexShapes);

    s.object = ObjectPtr(new btCollisionObject());
    btCollisionObject* obj = s.object.get();
    obj->setCollisionShape(s.shape.root.get());
    obj->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE | btCollisionObject::CF_STATIC_OBJECT);
    // Asleep like every still object; the dispatcher still tests it against
    // still bodies placed into it.
    obj->forceActivationState(ISLAND_SLEEPING);
    obj->setUserIndex(static_cast<int>(w.indexOf(s)));
    noteShape(*obj);
    obj->setWorldTransform(toBt(pose));
    w.enterWorld(s);
    return w.idOf(s);
}

void PhysicsWorld::remove(BodyId id) {
    Impl& w = *impl_;
    Impl::Slot* s = w.find(id);
    if (!s) return;
    if (s->vehicle) w.dropVehicle(w.vehicles[s->vehicle - 1]);
    w.leaveWorld(*s);
    s->object.reset();
    s->shape = {};
    s->shapes.clear();
    s->live = false;
    if (++s->generation == 0) s->generation = 1;
    w.freeSlots.push_back(id.index);
}

bool PhysicsWorld::valid(BodyId id) const { return impl_->find(id) != nullptr; }

bool PhysicsWorld::isTrigger(BodyId id) const {
    const auto* s = impl_->find(id);
    return s && s->trigger;
}

uint64_t PhysicsWorld::user(BodyId id) const {
    const auto* s = impl_->find(id);
    return s ? s->user : 0;
}

void PhysicsWorld::setEnabled(BodyId id, bool enabled) {
    Impl::Slot* s = impl_->find(id);
    if (!s || s->enabled == enabled) return;
    s->enabled = enabled;
    if (enabled) {
        impl_->enterWorld(*s);
    } else {
        impl_->leaveWorld(*s);
    }
}

bool PhysicsWorld::enabled(BodyId id) const {
    const auto* s = impl_->find(id);
    return s && s->enabled;
}

bool PhysicsWorld::setPose(BodyId id, const Pose& pose) {
    Impl::Slot* s = impl_->find(id);
    const glm::vec4 q(pose.rotation.x, pose.rotation.y, pose.rotation.z, pose.rotation.w);
    if (!s || !finite(pose.position) || !std::isfinite(q.x + q.y + q.z + q.w)) return false;
    const btTransform t = toBt(pose);
    if (MovingBody* rb = s->body()) {
        rb->placeAt(t);
        rb->setInterpolationWorldTransform(t);
    } else {
        s->object->setWorldTransform(t);
    }
    if (Impl::inBullet(*s)) impl_->world.updateSingleAabb(s->object.get());
    return true;
}

Pose PhysicsWorld::pose(BodyId id) const {
    const auto* s = impl_->find(id);
    return s ? impl_->poseOf(*s) : Pose{};
}

void PhysicsWorld::setShapes(BodyId id, const std::vector<Shape>& shapes) {
    Impl::Slot* s = impl_->find(id);
    if (!s) return;
    s->shapes = shapes;
    impl_->rebuildShape(*s);
}

void PhysicsWorld::setScale(BodyId id, glm::vec3 scale) {
    Impl::Slot* s = impl_->find(id);
    if (!s || s->scale == scale) return;
    s->scale = scale;
    impl_->rebuildShape(*s);
}

void PhysicsWorld::setLayer(BodyId id, int layer) {
    Impl::Slot* s = impl_->find(id);
    if (!s) return;
    layer = clampLayer(layer);
    if (s->layer == layer) return;
    s->layer = layer;
    impl_->refilter(*s);
}

int PhysicsWorld::layer(BodyId id) const {
    const auto* s = impl_->find(id);
    return s ? s->layer : 0;
}

bool PhysicsWorld::setVelocity(BodyId id, glm::vec3 v) {
    Impl::Slot* s = impl_->find(id);
    if (!s || s->trigger || !finite(v)) return false;
    if (s->motion == Motion::Dynamic) {
        s->body()->setLinearVelocity(toBt(v));
    } else if (s->motion == Motion::Kinematic) {
        s->kinematicVelocity = v;
    }
    return true;
}

glm::vec3 PhysicsWorld::velocity(BodyId id) const {
    const auto* s = impl_->find(id);
    return s ? impl_->currentVelocity(*s) : glm::vec3(0.0f);
}

bool PhysicsWorld::setAngularVelocity(BodyId id, glm::vec3 v) {
    Impl::Slot* s = impl_->find(id);
    if (!s || s->trigger || !finite(v)) return false;
    if (s->motion == Motion::Dynamic) {
        s->body()->setAngularVelocity(toBt(v));
    } else if (s->motion == Motion::Kinematic) {
        s->kinematicAngularVelocity = v;
    }
    return true;
}

glm::vec3 PhysicsWorld::angularVelocity(BodyId id) const {
    const auto* s = impl_->find(id);
    return s ? impl_->currentAngularVelocity(*s) : glm::vec3(0.0f);
}

PhysicsWorld::State PhysicsWorld::state(BodyId id) const {
    const auto* s = impl_->find(id);
    if (!s) return {};
    return {impl_->poseOf(*s), impl_->currentVelocity(*s), impl_->currentAngularVelocity(*s)};
}

void PhysicsWorld::setMotion(BodyId id, Motion motion) {
    Impl& w = *impl_;
    Impl::Slot* s = w.find(id);
    if (!s || s->trigger || s->motion == motion) return;
    btRigidBody* rb = s->body();
    // A kinematic body stops where it is; one let go keeps moving as it was.
    const glm::vec3 linear = (s->motion == Motion::Kinematic) ? s->kinematicVelocity : glm::vec3(0.0f);
    const glm::vec3 angular = (s->motion == Motion::Kinematic) ? s->kinematicAngularVelocity : glm::vec3(0.0f);
    const bool wasIn = s->inWorld;
    // Bullet sorts bodies into its lists when they are added, so re-add.
    w.leaveWorld(*s);
    s->motion = motion;
    s->kinematicVelocity = s->kinematicAngularVelocity = glm::vec3(0.0f);
    w.applyMotion(*s);
    if (motion == Motion::Dynamic) {
        rb->setLinearVelocity(toBt(linear));
        rb->setAngularVelocity(toBt(angular));
    }
    rb->setInterpolationWorldTransform(rb->getWorldTransform());
    if (wasIn) w.enterWorld(*s);
}

Motion PhysicsWorld::motion(BodyId id) const {
    const auto* s = impl_->find(id);
    return s ? s->motion : Motion::Static;
}

void PhysicsWorld::setKinematic(BodyId id, bool kinematic) {
    const auto* s = impl_->find(id);
    if (!s || s->motion == Motion::Static) return;
    setMotion(id, kinematic ? Motion::Kinematic : Motion::Dynamic);
}

void PhysicsWorld::setUseGravity(BodyId id, bool useGravity) {
    Impl::Slot* s = impl_->find(id);
    if (!s || s->trigger) return;
    s->useGravity = useGravity;
    impl_->applyGravity(*s);
}

void PhysicsWorld::setMass(BodyId id, float mass) {
    Impl::Slot* s = impl_->find(id);
    if (!s || s->trigger || !std::isfinite(mass)) return;
    s->mass = std::max(mass, kMinMass);
    if (s->motion == Motion::Dynamic) {
        MovingBody* rb = s->body();
        rb->setMassProps(s->mass, impl_->inertiaFor(*s, s->mass));
        rb->updateInertia();
        impl_->applyGravity(*s);  // Bullet keeps gravity as a force, scaled by mass
    }
}

float PhysicsWorld::mass(BodyId id) const {
    const auto* s = impl_->find(id);
    return (s && !s->trigger) ? s->mass : 0.0f;
}

void PhysicsWorld::setLayerCollision(int layerA, int layerB, bool collide) {
    Impl& w = *impl_;
    const int a = clampLayer(layerA), b = clampLayer(layerB);
    if (layerCollision(a, b) == collide) return;
    if (collide) {
        w.layerMatrix[a] |= 1u << b;
        w.layerMatrix[b] |= 1u << a;
    } else {
        w.layerMatrix[a] &= ~(1u << b);
        w.layerMatrix[b] &= ~(1u << a);
    }
    for (Impl::Slot& s : w.slots)
        if (s.layer == a || s.layer == b) w.refilter(s);
}

bool PhysicsWorld::layerCollision(int layerA, int layerB) const {
    return ((impl_->layerMatrix[clampLayer(layerA)] >> clampLayer(layerB)) & 1u) != 0;
}

void PhysicsWorld::step(float dt) { impl_->step(dt); }

const std::vector<TriggerEvent>& PhysicsWorld::triggerEvents() const { return impl_->triggerEvents; }
const std::vector<CollisionEvent>& PhysicsWorld::collisionEvents() const { return impl_->collisionEvents; }
const std::vector<CollisionEvent>& PhysicsWorld::collisionExitEvents() const { return impl_->collisionExits; }

// ---- ray-cast vehicles ----

VehicleId PhysicsWorld::addVehicle(BodyId chassis, const std::vector<WheelDesc>& wheels) {
    Impl& w = *impl_;
    Impl::Slot* c = w.find(chassis);
    if (!c || c->trigger || wheels.empty()) return {};
    if (c->vehicle) w.dropVehicle(w.vehicles[c->vehicle - 1]);
    uint32_t index;
    if (!w.freeVehicles.empty()) {
        index = w.freeVehicles.back();
        w.freeVehicles.pop_back();
    } else {
        index = static_cast<uint32_t>(w.vehicles.size());
        w.vehicles.emplace_back();
    }
    Impl::VehicleSlot& v = w.vehicles[index];
    v.live = true;
    v.chassis = chassis;
    v.wheels = wheels;
    v.controls.assign(wheels.size(), WheelControl{});
    v.raycaster = std::make_unique<Impl::WheelRaycaster>(w, chassis.index);
    btRaycastVehicle::btVehicleTuning tuning;
    v.vehicle = std::make_unique<btRaycastVehicle>(tuning, c->body(), v.raycaster.get());
    v.vehicle->setCoordinateSystem(0, 1, 2);  // x right, y up, z forward, as the engine's objects
    for (const WheelDesc& d : wheels) {
        tuning.m_suspensionStiffness = std::max(0.0f, d.stiffness);
        tuning.m_suspensionCompression = std::max(0.0f, d.dampingCompression);
        tuning.m_suspensionDamping = std::max(0.0f, d.dampingRelaxation);
        tuning.m_maxSuspensionTravelCm = std::max(0.0f, d.travel) * 100.0f;
        tuning.m_frictionSlip = std::max(0.0f, d.frictionSlip);
        btWheelInfo& info = v.vehicle->addWheel(toBt(d.mount), btVector3(0, -1, 0), btVector3(-1, 0, 0),
                                                std::max(0.0f, d.restLength), std::max(kMinSize, d.radius), tuning,
                                                d.front);
        info.m_rollInfluence = d.rollInfluence;
        // Bullet leaves these to the first step; they are read before it.
        info.m_raycastInfo.m_isInContact = false;
        info.m_raycastInfo.m_contactPointWS.setZero();
        info.m_raycastInfo.m_groundObject = nullptr;
        info.m_skidInfo = 1;
        info.m_wheelsSuspensionForce = 0;
    }
    v.vehicle->resetSuspension();
    c->vehicle = index + 1;
    return {index, v.generation};
}

void PhysicsWorld::removeVehicle(VehicleId id) {
    if (auto* v = impl_->findVehicle(id)) impl_->dropVehicle(*v);
}

bool PhysicsWorld::valid(VehicleId id) const { return impl_->findVehicle(id) != nullptr; }

BodyId PhysicsWorld::chassisOf(VehicleId id) const {
    const auto* v = impl_->findVehicle(id);
    return v ? v->chassis : BodyId{};
}

size_t PhysicsWorld::wheelCount(VehicleId id) const {
    const auto* v = impl_->findVehicle(id);
    return v ? v->wheels.size() : 0;
}

void PhysicsWorld::setWheelControl(VehicleId id, size_t wheel, const WheelControl& control) {
    auto* v = impl_->findVehicle(id);
    if (!v || wheel >= v->controls.size()) return;
    WheelControl c = control;
    // Nothing that is not a number reaches the solver.
    if (!std::isfinite(c.engineForce)) c.engineForce = 0;
    if (!std::isfinite(c.brakeForce)) c.brakeForce = 0;
    if (!std::isfinite(c.steering)) c.steering = 0;
    if (!std::isfinite(c.frictionSlip)) c.frictionSlip = -1;
    v->controls[wheel] = c;
}

WheelState PhysicsWorld::wheelState(VehicleId id, size_t wheel) const {
    const auto* v = impl_->findVehicle(id);
    if (!v || wheel >= v->wheels.size()) return {};
    const Impl::Slot* c = impl_->find(v->chassis);
    if (!c) return {};
    const btWheelInfo& info = v->vehicle->getWheelInfo(static_cast<int>(wheel));
    const btTransform& t = c->object->getWorldTransform();
    const glm::quat body = toGlm(t.getRotation());
    WheelState out;
    out.grounded = info.m_raycastInfo.m_isInContact;
    out.suspensionLength = info.m_raycastInfo.m_suspensionLength;
    out.skid = info.m_skidInfo;
    out.spin = info.m_rotation;
    out.contactPoint = toGlm(info.m_raycastInfo.m_contactPointWS);
    out.contactNormal = toGlm(info.m_raycastInfo.m_contactNormalWS);
    // From the body's pose now, so a wheel is where its car is even after a teleport.
    const glm::vec3 mount = toGlm(t * toBt(v->wheels[wheel].mount));
    out.pose.position = mount + body * glm::vec3(0, -out.suspensionLength, 0);
    out.pose.rotation = body * glm::angleAxis(info.m_steering, glm::vec3(0, 1, 0)) *
                        glm::angleAxis(info.m_rotation, glm::vec3(1, 0, 0));
    return out;
}

void PhysicsWorld::resetVehicle(VehicleId id) {
    auto* v = impl_->findVehicle(id);
    if (!v) return;
    v->vehicle->resetSuspension();
    for (int i = 0; i < v->vehicle->getNumWheels(); ++i) {
        btWheelInfo& w = v->vehicle->getWheelInfo(i);
        w.m_rotation = 0;
        w.m_deltaRotation = 0;
        w.m_skidInfo = 1;
        w.m_raycastInfo.m_isInContact = false;
    }
}

std::optional<RayHit> PhysicsWorld::raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                            uint32_t layerMask, bool hitTriggers) const {
    const float len = glm::length(direction);
    if (!(len > 0.0f) || !std::isfinite(len) || !(maxDistance > 0.0f) ||
        !std::isfinite(origin.x + origin.y + origin.z))
        return std::nullopt;
    const float reach = std::min(maxDistance, kMaxRayLength);
    const glm::vec3 dir = direction / len;
    const btVector3 from = toBt(origin), to = toBt(origin + dir * reach);
    impl_->admitArrivals();  // a ray sees every body added so far
    const Impl& w = *impl_;
    const ExactHit hit = nearestHit(impl_->world, from, to, [&](const btCollisionObject* o) {
        const Impl::Slot& s = w.slotOf(o);
        if (!s.solid() || (s.trigger && !hitTriggers)) return false;
        return ((layerMask >> s.layer) & 1u) != 0;
    });
    if (!hit.object) return std::nullopt;
    const Impl::Slot& s = impl_->slotOf(hit.object);
    btVector3 n = hit.normal;
    if (n.length2() > 0) n.normalize();
    return RayHit{impl_->idOf(s), s.user, toGlm(from.lerp(to, hit.fraction)), toGlm(n), hit.fraction * reach};
}

}  // namespace zandori::physics
