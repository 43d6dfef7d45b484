#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include <LinearMath/btAlignedAllocator.h>

#include "engine/ObjectHeap.hpp"
#include "engine/physics/PhysicsWorld.hpp"

namespace zandori::physics {
namespace {

// Bullet's blocks come from the object heap, aligned as asked, each with its
// own room, and go back to the size they came from.
TEST(BulletMemory, BulletsBlocksAreAlignedAsAskedAndGoBackToTheObjectHeap) {
#if defined(ZANDORI_ADDRESS_SANITIZER)
    GTEST_SKIP() << "under AddressSanitizer every block comes from the general heap";
#endif
    const PhysicsWorld world;  // the world of the engine uses Bullet this way
    struct Case {
        size_t size;
        int alignment;
        size_t heapBlock;  // what the heap is asked for: the size, room for the header, and slack for the alignment
    };
    for (const Case c : {Case{200, 16, 216}, Case{200, 64, 264}, Case{24, 16, 40}}) {
        SCOPED_TRACE(c.alignment);
        const size_t before = ObjectHeap::live(c.heapBlock);
        void* blocks[3];
        for (void*& b : blocks) {
            b = btAlignedAlloc(c.size, c.alignment);
            ASSERT_NE(b, nullptr);
            EXPECT_EQ(reinterpret_cast<uintptr_t>(b) % static_cast<uintptr_t>(c.alignment), 0u);
            std::memset(b, 0x5a, c.size);
        }
        EXPECT_EQ(ObjectHeap::live(c.heapBlock), before + 3);
        for (void* b : blocks) EXPECT_EQ(static_cast<unsigned char*>(b)[c.size - 1], 0x5a);
        for (void* b : blocks) btAlignedFree(b);
        EXPECT_EQ(ObjectHeap::live(c.heapBlock), before);
    }
}

}  // namespace
}  // namespace zandori::physics
