#pragma once
// The broadphase: Bullet's tree of boxes with moving boxes widened only along
// their motion, and the rules that decide which pairs Bullet looks at.
#include <cstdint>

#include <btBulletCollisionCommon.h>
#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

#include "engine/physics/BulletVersion.hpp"
#include "engine/physics/Bodies.hpp"

namespace zandori::physics {

/// Bullet's box tree, widening a moving box ahead only along the axes it
/// moves on. Bullet widens a moved box by a share of its size (the
/// prediction) along every axis, in the direction it moved or, where it did
/// not move, in the positive one: a car driving straight ahead then reaches
/// sideways into the box of the car in the next lane, and the two stay a pair
/// the whole way, paid for by every step's pair walks. Here a box that leaves
/// its leaf gets a leaf reaching half its size ahead along the axes it moved
/// on, none along the others, plus Bullet's tree margin all round; Bullet
/// itself then places that leaf, notes the proxy as touched and finds the
/// pairs it enters (btDbvtBroadphase::setAabbForceUpdate), and every other
/// case is Bullet's own setAabb.
class MovingBroadphase final : public btDbvtBroadphase {
public:
    explicit MovingBroadphase(btOverlappingPairCache* pairs) : btDbvtBroadphase(pairs) {}

    void setAabb(btBroadphaseProxy* absProxy, const btVector3& aabbMin, const btVector3& aabbMax,
                 btDispatcher* dispatcher) override;

    /// Every proxy leaving at once (a scene left whole, the world's end), its
    /// pairs already gone: both trees are dropped whole, not taken apart leaf
    /// by leaf with the boxes above each refitted, and each proxy is then
    /// only freed with forgetProxy. The broadphase is left as Bullet's
    /// destroyProxy leaves it after the last one (btDbvtBroadphase.cpp), down
    /// to where the trees' incremental optimisation goes on, so the next
    /// scene's trees grow as they would have.
    void dropTrees();
    static void forgetProxy(btBroadphaseProxy* proxy) { btAlignedFree(proxy); }
};

/// Bullet's hashed pair cache with a limit: each pair of overlapping boxes
/// holds contact data (about 2.6 KB with its manifold), so a heap of bodies
/// dropped on one spot would take gigabytes. Past the limit a new pair is
/// refused (its bodies pass through each other) until pairs part again;
/// pairs already kept stay. Otherwise btHashedOverlappingPairCache's own
/// addOverlappingPair (Bullet 3.24, btOverlappingPairCache.h).
class PairCache final : public btHashedOverlappingPairCache {
public:
    btBroadphasePair* addOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b) override {
        if (static_cast<size_t>(getNumOverlappingPairs()) >= limit && needsBroadphaseCollision(a, b) &&
            !findPair(a, b)) {
            ++refused;
            return nullptr;
        }
        return btHashedOverlappingPairCache::addOverlappingPair(a, b);
    }
    // Bullet searches every pair for those of a proxy it takes out, twice;
    // a removal in bulk drops them all in one pass first and skips both.
    void removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override {
        if (!pairsDropped) btHashedOverlappingPairCache::removeOverlappingPairsContainingProxy(proxy, dispatcher);
    }
    void cleanProxyFromPairs(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override {
        if (!pairsDropped) btHashedOverlappingPairCache::cleanProxyFromPairs(proxy, dispatcher);
    }
    /// Every pair going at once (every body leaving): each pair's contact
    /// data is freed in the order Bullet's removal of them all frees it, then
    /// the table is emptied in one go, not each pair unlinked from its hash
    /// chain with the last moved into its place.
    void dropEvery(btDispatcher* dispatcher);

    size_t limit = PhysicsWorld::kPairLimit;
    size_t refused = 0;         // new pairs turned away since the count was last cleared
    bool pairsDropped = false;  // the proxies being taken out have no pairs left
};

/// Which layers collide with which, and which pairs of slots may touch at all.
struct PairRules {
    uint32_t layerMatrix[32];

    PairRules();
    bool layersCollide(int a, int b) const { return ((layerMatrix[a] >> b) & 1u) != 0; }
    bool allowed(const Slot& a, const Slot& b) const {
        if (!a.solid() || !b.solid()) return false;
        if (a.trigger && b.trigger) return false;
        if (!layersCollide(a.layer, b.layer)) return false;
        if (!a.trigger && !b.trigger && a.motion != Motion::Dynamic && b.motion != Motion::Dynamic) return false;
        return true;
    }
};

// Decides, once per broadphase pair, whether Bullet should look at it.
struct PairFilter final : btOverlapFilterCallback {
    const Slots* slots = nullptr;
    const PairRules* rules = nullptr;
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        const auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
        const auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
        return rules->allowed(slots->of(o0), slots->of(o1));
    }
};

}  // namespace zandori::physics
