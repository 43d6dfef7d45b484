#include "engine/physics/Broadphase.hpp"

#include <algorithm>
#include <iterator>

namespace zandori::physics {
namespace {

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

}  // namespace

void MovingBroadphase::setAabb(btBroadphaseProxy* absProxy, const btVector3& aabbMin, const btVector3& aabbMax,
                               btDispatcher* dispatcher) {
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

void MovingBroadphase::unlink(btDbvtProxy* p) {
    if (p->links[0])
        p->links[0]->links[1] = p->links[1];
    else
        m_stageRoots[p->stage] = p->links[1];
    if (p->links[1]) p->links[1]->links[0] = p->links[0];
}

void MovingBroadphase::link(btDbvtProxy* p) {
    btDbvtProxy*& root = m_stageRoots[p->stage];
    p->links[0] = nullptr;
    p->links[1] = root;
    if (root) root->links[0] = p;
    root = p;
}

PairRules::PairRules() { std::fill(std::begin(layerMatrix), std::end(layerMatrix), ~0u); }

}  // namespace zandori::physics
