#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/ObjectHeap.hpp"
#include "engine/Physics.hpp"
#include "engine/World.hpp"

namespace zandori {
namespace {

#if defined(ZANDORI_ADDRESS_SANITIZER)
#define SKIP_UNDER_ASAN() GTEST_SKIP() << "under AddressSanitizer every block comes from the general heap"
#else
#define SKIP_UNDER_ASAN() (void)0
#endif

uintptr_t at(const void* p) { return reinterpret_cast<uintptr_t>(p); }

// A size no engine type in this program has, so the test owns its blocks.
constexpr size_t kSize = 1000;
constexpr size_t kBlock = 1008;  // rounded up to the heap's grain

TEST(ObjectHeap, BlocksOfOneSizeLieInOrderAFreedOneIsTheNextAndAnEmptySizeStartsAgainAtTheFront) {
    SKIP_UNDER_ASAN();
    ASSERT_EQ(ObjectHeap::live(kSize), 0u);
    std::vector<void*> made;
    for (int i = 0; i < 200; ++i) made.push_back(ObjectHeap::allocate(kSize));  // more than two runs
    EXPECT_EQ(ObjectHeap::live(kSize), 200u);
    const size_t perRun = ObjectHeap::kRunBytes / kBlock;
    for (size_t i = 1; i < made.size(); ++i) {
        if (i % perRun != 0) {
            EXPECT_EQ(at(made[i]), at(made[i - 1]) + kBlock) << i;  // side by side within a run
        }
    }
    for (size_t i = 0; i < made.size(); i += perRun) EXPECT_EQ(at(made[i]) % 64, 0u);  // a run begins on a line
    for (void* p : made) EXPECT_EQ(at(p) % 16, 0u);

    // Writing a whole block touches no other (the heap keeps nothing between them).
    for (size_t i = 0; i < made.size(); ++i) std::memset(made[i], static_cast<int>(i), kSize);
    for (size_t i = 0; i < made.size(); ++i) EXPECT_EQ(static_cast<unsigned char*>(made[i])[kSize - 1], i % 256) << i;

    ObjectHeap::release(made[70], kSize);
    ObjectHeap::release(made[10], kSize);
    EXPECT_EQ(ObjectHeap::allocate(kSize), made[10]);  // the last one freed first
    EXPECT_EQ(ObjectHeap::allocate(kSize), made[70]);

    EXPECT_EQ(ObjectHeap::runsHeld(kSize), 4u);
    for (void* p : made) ObjectHeap::release(p, kSize);
    EXPECT_EQ(ObjectHeap::live(kSize), 0u);
    EXPECT_EQ(ObjectHeap::runsHeld(kSize), 1u);  // the others went back to the general heap
    // A scene left whole: the next one is laid out from the front, in order, again.
    void* first = ObjectHeap::allocate(kSize);
    void* second = ObjectHeap::allocate(kSize);
    EXPECT_EQ(first, made[0]);
    EXPECT_EQ(second, made[1]);
    ObjectHeap::release(first, kSize);
    ObjectHeap::release(second, kSize);

    // Larger blocks are the general heap's.
    void* large = ObjectHeap::allocate(ObjectHeap::kLargest + 1);
    EXPECT_EQ(ObjectHeap::live(ObjectHeap::kLargest + 1), 0u);
    ObjectHeap::release(large, ObjectHeap::kLargest + 1);
}

// Components of different sizes are deleted through their base: each block
// must go back to the size it came from, or the heap's counts would drift
// (and a block would later be handed out as a size it is not).
TEST(ObjectHeap, ObjectsAndComponentsGoBackToTheSizeTheyCameFrom) {
    SKIP_UNDER_ASAN();
    const size_t sizes[] = {sizeof(GameObject), sizeof(Rigidbody), sizeof(BoxCollider), sizeof(SphereCollider)};
    std::vector<size_t> before;
    for (size_t s : sizes) before.push_back(ObjectHeap::live(s));
    {
        World world;
        for (int i = 0; i < 50; ++i) {
            GameObject& o = world.createObject("Crate" + std::to_string(i));
            o.AddComponent<Rigidbody>();
            if (i % 2)
                o.AddComponent<BoxCollider>();
            else
                o.AddComponent<SphereCollider>();
        }
        world.frame();
        EXPECT_GE(ObjectHeap::live(sizeof(GameObject)), before[0] + 50);
        EXPECT_GE(ObjectHeap::live(sizeof(Rigidbody)), before[1] + 50);
        for (GameObject* o : world.ordered())
            if (o->GetComponent<SphereCollider>()) world.Destroy(*o);
        world.frame();
    }
    for (size_t i = 0; i < std::size(sizes); ++i) EXPECT_EQ(ObjectHeap::live(sizes[i]), before[i]) << sizes[i];
}

}  // namespace
}  // namespace zandori
