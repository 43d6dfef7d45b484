// When every proxy leaves at once the pair cache is emptied and the
// broadphase's trees are dropped whole: that must leave both as taking the
// pairs and proxies out one by one does, so that the next bodies' trees grow
// alike and their pairs are found, and looked up, in the same order.
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include <btBulletCollisionCommon.h>

#include "engine/physics/Broadphase.hpp"

namespace zandori::physics {
namespace {

class Broadphase {
public:
    Broadphase() : dispatcher_(&config_), broadphase_(&pairs_) {}

    void add(int n, float z) {
        for (int i = 0; i < n; ++i) {
            // Boxes 1.5 wide a metre apart: each overlaps its neighbours.
            const btVector3 at(static_cast<float>(i % 8), 0, z + static_cast<float>(i / 8));
            proxies_.push_back(broadphase_.createProxy(at - btVector3(0.75f, 0.75f, 0.75f), at + btVector3(0.75f, 0.75f, 0.75f),
                                                       BOX_SHAPE_PROXYTYPE, nullptr, 1, -1, &dispatcher_));
        }
    }
    /// Every third box moves along x a little each round; pairs are found after each.
    void play(int rounds) {
        for (int r = 0; r < rounds; ++r) {
            for (size_t i = 0; i < proxies_.size(); i += 3) {
                btVector3 lo, hi;
                broadphase_.getAabb(proxies_[i], lo, hi);
                const btVector3 step(0.3f, 0, 0);
                broadphase_.setAabb(proxies_[i], lo + step, hi + step, &dispatcher_);
            }
            broadphase_.calculateOverlappingPairs(&dispatcher_);
        }
    }
    void removeOneByOne() {
        for (btBroadphaseProxy* p : proxies_) broadphase_.destroyProxy(p, &dispatcher_);
        proxies_.clear();
    }
    void removeAllAtOnce() {
        pairs_.dropEvery(&dispatcher_);
        broadphase_.dropTrees();
        for (btBroadphaseProxy* p : proxies_) MovingBroadphase::forgetProxy(p);
        proxies_.clear();
    }
    std::vector<std::pair<int, int>> pairs() {
        std::vector<std::pair<int, int>> out;
        const btBroadphasePairArray& all = pairs_.getOverlappingPairArray();
        for (int i = 0; i < all.size(); ++i) out.emplace_back(all[i].m_pProxy0->m_uniqueId, all[i].m_pProxy1->m_uniqueId);
        return out;
    }
    const MovingBroadphase& state() const { return broadphase_; }

private:
    btDefaultCollisionConfiguration config_;
    btCollisionDispatcher dispatcher_;
    PairCache pairs_;
    MovingBroadphase broadphase_;
    std::vector<btBroadphaseProxy*> proxies_;
};

TEST(Broadphase, PairsAndTreesDroppedWholeLeaveItAsTakingThemOutOneByOneDoes) {
    Broadphase oneByOne, atOnce;
    for (Broadphase* b : {&oneByOne, &atOnce}) {
        b->add(64, 0);
        b->play(12);  // long enough for still boxes to reach the tree of still ones
    }
    ASSERT_EQ(oneByOne.pairs(), atOnce.pairs());
    ASSERT_NE(atOnce.state().m_sets[0].m_opath, 0u);  // the optimisation has gone somewhere to carry on from
    oneByOne.removeOneByOne();
    atOnce.removeAllAtOnce();

    for (int set = 0; set < 2; ++set) {
        SCOPED_TRACE(set);
        const btDbvt& a = oneByOne.state().m_sets[set];
        const btDbvt& b = atOnce.state().m_sets[set];
        EXPECT_EQ(b.m_root, nullptr);
        EXPECT_EQ(b.m_leaves, 0);
        EXPECT_EQ(b.m_opath, a.m_opath);
        EXPECT_EQ(b.m_lkhd, a.m_lkhd);
    }
    for (int stage = 0; stage <= btDbvtBroadphase::STAGECOUNT; ++stage)
        EXPECT_EQ(atOnce.state().m_stageRoots[stage], nullptr) << stage;
    EXPECT_EQ(atOnce.state().m_needcleanup, oneByOne.state().m_needcleanup);
    EXPECT_TRUE(atOnce.pairs().empty());

    // The next scene: the same pairs, in the same order, round after round.
    for (Broadphase* b : {&oneByOne, &atOnce}) b->add(48, 100);
    for (int round = 0; round < 10; ++round) {
        for (Broadphase* b : {&oneByOne, &atOnce}) b->play(1);
        ASSERT_EQ(atOnce.pairs(), oneByOne.pairs()) << "round " << round;
    }
    EXPECT_FALSE(atOnce.pairs().empty());
    oneByOne.removeOneByOne();
    atOnce.removeOneByOne();
}

}  // namespace
}  // namespace zandori::physics
