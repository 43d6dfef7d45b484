// Bullet's own allocations (its tree's nodes, the broadphase proxies, volumes,
// small arrays) on the object heap: a scene's worth lies together in the
// order it was made, and leaving the scene frees each without the general
// heap merging neighbours block by block.
#include <cstddef>
#include <cstdint>

#include <LinearMath/btAlignedAllocator.h>

#include "engine/ObjectHeap.hpp"

namespace zandori::physics {
namespace {

// Before each block: its size as asked of the heap, and how far into that the
// block begins (Bullet's free is told neither). Sixteen bytes on every
// machine, so that a block after it keeps the heap's alignment.
struct alignas(16) Header {
    std::size_t bytes;
    std::size_t offset;
};
static_assert(sizeof(Header) == 16);

void* allocate(std::size_t size, int alignment) {
    const std::size_t align = alignment > 16 ? static_cast<std::size_t>(alignment) : 16;
    // The heap's blocks begin on 16 bytes: a larger alignment needs slack.
    const std::size_t bytes = size + sizeof(Header) + (align - 16);
    auto* base = static_cast<std::byte*>(ObjectHeap::allocate(bytes));
    const auto at = reinterpret_cast<std::uintptr_t>(base) + sizeof(Header);
    const std::size_t offset = sizeof(Header) + ((align - at % align) % align);
    std::byte* block = base + offset;
    *reinterpret_cast<Header*>(block - sizeof(Header)) = {bytes, offset};
    return block;
}

void release(void* p) {
    if (!p) return;
    auto* block = static_cast<std::byte*>(p);
    const Header h = *reinterpret_cast<const Header*>(block - sizeof(Header));
    ObjectHeap::release(block - h.offset, h.bytes);
}

// Set before main, so that no block Bullet frees came from elsewhere.
const bool installed = [] {
    btAlignedAllocSetCustomAligned(&allocate, &release);
    return true;
}();

}  // namespace

void keepBulletOnObjectHeap() { (void)installed; }

}  // namespace zandori::physics
