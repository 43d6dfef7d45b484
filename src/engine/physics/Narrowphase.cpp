#include "engine/physics/Narrowphase.hpp"

#include <new>

#include "engine/physics/Convert.hpp"
#include "engine/physics/Prefetch.hpp"
#include "engine/physics/Shapes.hpp"

namespace zandori::physics {
namespace {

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

}  // namespace

VolumeDispatcher::VolumeDispatcher(btCollisionConfiguration* config) : btCollisionDispatcher(config) {
    setNearCallback(&VolumeDispatcher::nearPair);
}

btCollisionAlgorithm* VolumeDispatcher::findAlgorithm(const btCollisionObjectWrapper* a,
                                                      const btCollisionObjectWrapper* b, btPersistentManifold* shared,
                                                      ebtDispatcherQueryType query) {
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

// The broadphase keeps pairs whose widened boxes meet, most of them still
// apart. Two solid boxes whose own bounding boxes are apart cannot touch:
// Bullet's box test would find no new point and only refresh the old ones
// (dropping those gone too far), which is all this does for them, without
// the test. (A volume's box pairs have a test of their own that looks at
// the bounding boxes first.)
// The pairs come in the cache's order: the proxies eight on and the objects
// (their collision flags, place and transform) four on are asked for now.
void VolumeDispatcher::prefetchAhead(const btBroadphasePair& pair) const {
    if (!pairs_) return;
    const btBroadphasePair* first = pairs_->getOverlappingPairArrayPtr();
    const std::ptrdiff_t at = &pair - first, count = pairs_->getNumOverlappingPairs();
    if (at < 0 || at >= count) return;
    if (at + 8 < count) {
        prefetchLines(first[at + 8].m_pProxy0, 2);  // a proxy's box ends past its first line
        prefetchLines(first[at + 8].m_pProxy1, 2);
        prefetch(first[at + 8].m_algorithm);
    }
    if (at + 4 < count)
        for (const btBroadphaseProxy* p : {first[at + 4].m_pProxy0, first[at + 4].m_pProxy1}) prefetchLines(p->m_clientObject, 5);
}

void VolumeDispatcher::nearPair(btBroadphasePair& pair, btCollisionDispatcher& d, const btDispatcherInfo& info) {
    static_cast<VolumeDispatcher&>(d).prefetchAhead(pair);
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

}  // namespace zandori::physics
