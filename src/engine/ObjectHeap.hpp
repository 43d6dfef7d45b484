#pragma once
#include <cstddef>
#include <new>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define ZANDORI_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZANDORI_ADDRESS_SANITIZER 1
#endif
#endif

namespace zandori {

/// Memory for the many small things a scene is made of (its objects, their
/// components, the physics system's look-up entries), by size, side by side in
/// the order they are made.
///
/// Made with the general heap, a scene of 100,000 objects lies between
/// everything else the loader made at the same time, and leaving it frees each
/// block on its own, with the heap merging free neighbours block by block (a
/// wait on memory each). Here every size has runs of 64 KB of its own: the
/// blocks of one size lie one after the other in the order they were made, so
/// a walk over the components of one type in creation order reads memory in
/// order; a freed block goes on its size's list, to be the next one made,
/// without touching any other memory. Once every block of a size is free (a
/// scene left whole), the size starts again from the front of its first run,
/// so the next scene lies in order again, and its other runs go back to the
/// general heap: a large scene left for a small one leaves no more behind than
/// the general heap would. Runs begin on a cache line, so a block of 64 bytes
/// is one line.
///
/// Only the main thread makes and frees scene things (the engine's rule), so
/// it takes no lock. Under AddressSanitizer every block comes from the general
/// heap, where the sanitizer watches it.
class ObjectHeap {
public:
    /// Blocks up to this size come from the runs; larger ones from the heap.
    static constexpr std::size_t kLargest = 1024;
    static constexpr std::size_t kGrain = 16;
    static constexpr std::size_t kRunBytes = 64 * 1024;
    static constexpr std::align_val_t kRunAlign{64};
    /// Every block begins on 16 bytes, from the runs or not, on every machine.
    static constexpr std::align_val_t kBlockAlign{16};

    static void* allocate(std::size_t size) {
        if (!pooled(size)) return ::operator new(size, kBlockAlign);
        return heap().classes_[classOf(size)].take(size);
    }
    static void release(void* p, std::size_t size) noexcept {
        if (!p) return;
        if (!pooled(size)) return ::operator delete(p, kBlockAlign);
        heap().classes_[classOf(size)].give(p);
    }

    /// Blocks of `size` handed out and not yet given back (for tests).
    static std::size_t live(std::size_t size) { return pooled(size) ? heap().classes_[classOf(size)].live : 0; }
    /// Runs of `size` held (for tests).
    static std::size_t runsHeld(std::size_t size) {
        return pooled(size) ? heap().classes_[classOf(size)].runs.size() : 0;
    }

private:
    static constexpr bool pooled(std::size_t size) {
#if defined(ZANDORI_ADDRESS_SANITIZER)
        (void)size;
        return false;
#else
        return size <= kLargest;
#endif
    }
    static constexpr std::size_t classOf(std::size_t size) { return size == 0 ? 0 : (size - 1) / kGrain; }

    struct FreeBlock {
        FreeBlock* next;
    };
    struct SizeClass {
        std::vector<std::byte*> runs;
        std::size_t run = 0;   // the run being handed out
        std::size_t used = 0;  // bytes of it handed out
        FreeBlock* free = nullptr;
        std::size_t live = 0;

        void* take(std::size_t size) {
            ++live;
            if (free) {
                FreeBlock* b = free;
                free = b->next;
                return b;
            }
            const std::size_t block = (size + kGrain - 1) / kGrain * kGrain;
            if (run < runs.size() && used + block > kRunBytes) ++run, used = 0;
            if (run == runs.size()) {
                runs.push_back(static_cast<std::byte*>(::operator new(kRunBytes, kRunAlign)));
                used = 0;
            }
            void* p = runs[run] + used;
            used += block;
            return p;
        }
        void give(void* p) noexcept {
            if (--live == 0) {
                // Everything of this size is free: hand out from the front of
                // the first run again, and give the others back.
                for (std::size_t i = 1; i < runs.size(); ++i) ::operator delete(runs[i], kRunAlign);
                if (runs.size() > 1) runs.resize(1);
                free = nullptr;
                run = 0;
                used = 0;
                return;
            }
            auto* b = static_cast<FreeBlock*>(p);
            b->next = free;
            free = b;
        }
    };

    static ObjectHeap& heap() {
        // Never destroyed: a static destroyed before the last object is freed
        // would take its memory with it.
        static ObjectHeap* h = new ObjectHeap;
        return *h;
    }

    SizeClass classes_[kLargest / kGrain];
};

/// A standard allocator on the object heap, for containers of small nodes (a
/// map's entries): one node a block, anything larger from the general heap.
template <class T>
struct ObjectHeapAllocator {
    using value_type = T;
    ObjectHeapAllocator() = default;
    template <class U>
    ObjectHeapAllocator(const ObjectHeapAllocator<U>&) {}
    T* allocate(std::size_t n) { return static_cast<T*>(ObjectHeap::allocate(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { ObjectHeap::release(p, n * sizeof(T)); }
    template <class U>
    friend bool operator==(const ObjectHeapAllocator&, const ObjectHeapAllocator<U>&) {
        return true;
    }
};

/// A vector on the object heap, for the short lists every object or body
/// holds (its components, its colliders).
template <class T>
using HeapVector = std::vector<T, ObjectHeapAllocator<T>>;

}  // namespace zandori
