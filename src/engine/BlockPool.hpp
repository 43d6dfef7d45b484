#pragma once
#include <algorithm>
#include <cstddef>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace zandori {

/// Memory for many objects of one type, handed out side by side in the order
/// they are made, each on cache lines of its own.
///
/// What every step walks (rigid bodies, their sync records) is read a few
/// fields at a time for thousands of objects. Made one by one on the heap,
/// each lies between the shapes, components and strings made with it, and
/// every read waits on memory; lying one after the other, they are read in
/// order, which the processor fetches ahead. An object that goes leaves its
/// place to the next one made. Depends on nothing else, so every layer may use it.
template <class T>
class BlockPool {
public:
    /// Returns an object to its pool: the deleter of `Ptr`.
    struct Release {
        BlockPool* pool = nullptr;
        void operator()(T* t) const { pool->destroy(t); }
    };
    using Ptr = std::unique_ptr<T, Release>;

    BlockPool() = default;
    BlockPool(const BlockPool&) = delete;
    BlockPool& operator=(const BlockPool&) = delete;

    template <class... Args>
    T* make(Args&&... args) {
        void* p = take();
        try {
            return new (p) T(std::forward<Args>(args)...);
        } catch (...) {
            free_.push_back(p);
            throw;
        }
    }
    template <class... Args>
    Ptr makeOwned(Args&&... args) {
        return Ptr(make(std::forward<Args>(args)...), Release{this});
    }
    void destroy(T* t) {
        if (!t) return;
        t->~T();
        free_.push_back(t);
    }

private:
    static constexpr size_t kAlign = std::max<size_t>(64, alignof(T));
    static constexpr size_t kBlock = (sizeof(T) + kAlign - 1) / kAlign * kAlign;
    static constexpr size_t kPerChunk = 256;
    struct FreeChunk {
        void operator()(std::byte* p) const { ::operator delete[](p, std::align_val_t(kAlign)); }
    };

    void* take() {
        if (free_.empty()) {
            auto* chunk = static_cast<std::byte*>(::operator new[](kBlock * kPerChunk, std::align_val_t(kAlign)));
            chunks_.emplace_back(chunk);
            for (size_t i = kPerChunk; i-- > 0;) free_.push_back(chunk + i * kBlock);  // handed out front to back
        }
        void* p = free_.back();
        free_.pop_back();
        return p;
    }

    std::vector<std::unique_ptr<std::byte[], FreeChunk>> chunks_;
    std::vector<void*> free_;
};

}  // namespace zandori
