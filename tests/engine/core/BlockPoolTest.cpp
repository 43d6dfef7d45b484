#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <stdexcept>
#include <vector>

#include "engine/BlockPool.hpp"

namespace zandori {
namespace {

struct Tracked {
    static int alive;
    explicit Tracked(int v, bool fail = false) : value(v) {
        if (fail) throw std::runtime_error("refused");
        ++alive;
    }
    ~Tracked() { --alive; }
    int value;
    char payload[100];  // not a multiple of a cache line
};
int Tracked::alive = 0;

TEST(BlockPool, HandsOutAlignedBlocksInOrderAcrossChunksAndReusesWhatGoes) {
    BlockPool<Tracked> pool;
    std::vector<Tracked*> made;
    for (int i = 0; i < 600; ++i) made.push_back(pool.make(i));  // more than two chunks
    EXPECT_EQ(Tracked::alive, 600);
    std::set<Tracked*> distinct(made.begin(), made.end());
    EXPECT_EQ(distinct.size(), made.size());
    for (size_t i = 0; i < made.size(); ++i) {
        EXPECT_EQ(reinterpret_cast<uintptr_t>(made[i]) % 64, 0u) << i;
        EXPECT_EQ(made[i]->value, static_cast<int>(i));
    }
    // Within a chunk each object follows the one made before it.
    for (size_t i = 1; i < 256; ++i) EXPECT_GT(made[i], made[i - 1]) << i;

    Tracked* gone = made[300];
    pool.destroy(gone);
    EXPECT_EQ(Tracked::alive, 599);
    EXPECT_EQ(pool.make(7), gone);  // the next one takes its place

    // A constructor that throws leaves its block to the next one.
    Tracked* spare = made[10];
    pool.destroy(spare);
    EXPECT_THROW(pool.make(1, true), std::runtime_error);
    EXPECT_EQ(pool.make(2), spare);

    for (Tracked* t : made) pool.destroy(t);
    EXPECT_EQ(Tracked::alive, 0);
}

TEST(BlockPool, AnOwnedObjectGoesBackWhenItsOwnerDoes) {
    BlockPool<Tracked> pool;
    Tracked* first = nullptr;
    {
        auto owned = pool.makeOwned(5);
        first = owned.get();
        EXPECT_EQ(Tracked::alive, 1);
    }
    EXPECT_EQ(Tracked::alive, 0);
    EXPECT_EQ(pool.makeOwned(6).get(), first);
}

}  // namespace
}  // namespace zandori
