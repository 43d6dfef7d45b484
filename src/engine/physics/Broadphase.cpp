#include "engine/physics/Broadphase.hpp"

#include <algorithm>
#include <iterator>
#include <vector>

#include "engine/physics/Prefetch.hpp"

namespace zandori::physics {
namespace {

// How far ahead of a moving box its leaf reaches, as a share of its size:
// boxes that move every step (traffic, pace cars, moving volumes) then leave
// their leaf every few steps, not every step (a car at 10 m/s: every tenth).
// It only widens the candidate pairs; overlaps are still tested exactly.
constexpr btScalar kReachAhead = 0.5f;

}  // namespace

void MovingBroadphase::setAabb(btBroadphaseProxy* absProxy, const btVector3& aabbMin, const btVector3& aabbMax,
                               btDispatcher* dispatcher) {
    auto* proxy = static_cast<btDbvtProxy*>(absProxy);
    const btDbvtVolume box = btDbvtVolume::FromMM(aabbMin, aabbMax);
    const btDbvtVolume& leaf = proxy->leaf->volume;
    // Woken from the tree of still boxes, teleported off its leaf, or still
    // within it (where Bullet's rule only notes the proxy as touched).
    const bool awake = proxy->stage != STAGECOUNT;
    if (!awake || !Intersect(leaf, box) || leaf.Contain(box)) {
        btDbvtBroadphase::setAabb(absProxy, aabbMin, aabbMax, dispatcher);
        return;
    }
    const btVector3 moved = aabbMin - proxy->m_aabbMin;
    const btVector3 size = proxy->m_aabbMax - proxy->m_aabbMin;
    btVector3 ahead(0, 0, 0);
    for (int axis = 0; axis < 3; ++axis) {
        if (moved[axis] > 0) ahead[axis] = size[axis] * kReachAhead;
        if (moved[axis] < 0) ahead[axis] = -(size[axis] * kReachAhead);
    }
    btDbvtVolume reaching = box;
    reaching.Expand(btVector3(gDbvtMargin, gDbvtMargin, gDbvtMargin));
    reaching.SignedExpand(ahead);
    setAabbForceUpdate(absProxy, reaching.Mins(), reaching.Maxs(), dispatcher);
    // The proxy keeps the box itself: what pairs and rays read as its bounds.
    proxy->m_aabbMin = aabbMin;
    proxy->m_aabbMax = aabbMax;
}

void MovingBroadphase::dropTrees() {
    // Bullet's clear() frees a tree depth first, one node's memory waited on
    // after another: the nodes of a large tree lie in no order. Here they
    // are freed level by level, each asked for a few places ahead. The
    // tree keeps where its incremental optimisation goes on and its
    // look-ahead, as a tree emptied leaf by leaf does.
    std::vector<btDbvtNode*> walk;  // the nodes in the order they are freed
    for (btDbvt& tree : m_sets) {
        if (!tree.m_root) continue;
        walk.assign(1, tree.m_root);
        for (size_t i = 0; i < walk.size(); ++i) {
            // Freeing reads the block's header, just before the node.
            if (i + 8 < walk.size()) prefetchLines(reinterpret_cast<const char*>(walk[i + 8]) - 16, 2);
            btDbvtNode* node = walk[i];
            if (node->isinternal()) {
                walk.push_back(node->childs[0]);
                walk.push_back(node->childs[1]);
            }
            btAlignedFree(node);
        }
        tree.m_root = nullptr;
        tree.m_leaves = 0;
    }
    std::fill(std::begin(m_stageRoots), std::end(m_stageRoots), nullptr);
    m_needcleanup = true;
}

void PairCache::dropEvery(btDispatcher* dispatcher) {
    btBroadphasePairArray& pairs = getOverlappingPairArray();
    const int count = pairs.size();
    // Bullet's walk removing them all takes the first pair, then the last
    // one moved into its place, and so on back to the second.
    auto clean = [&](int i) {
        if (i - 4 > 0) prefetch(pairs[i - 4].m_algorithm);
        cleanOverlappingPair(pairs[i], dispatcher);
    };
    if (count > 0) clean(0);
    for (int i = count - 1; i > 0; --i) clean(i);
    pairs.resize(0);
    for (int i = 0; i < m_hashTable.size(); ++i) m_hashTable[i] = BT_NULL_PAIR;
}

PairRules::PairRules() { std::fill(std::begin(layerMatrix), std::end(layerMatrix), ~0u); }

}  // namespace zandori::physics
