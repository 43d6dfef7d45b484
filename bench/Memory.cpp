/*
 * Replaces the global allocation operators so that a running benchmark can read heap figures at
 * any moment. Each replaced new goes through allocate and each delete through release, which keep
 * three shared atomic counters in step with malloc and free. Relaxed ordering is enough because
 * the counters are plain figures that guard no other data.
 */
#include "Memory.hpp"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <new>
#include <string>

namespace {

std::atomic<long long> allocations{0};
std::atomic<std::size_t> live{0};
std::atomic<std::size_t> peak{0};

void* allocate(std::size_t n) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which the next line would take for a failure, so an empty request
    // asks for one byte.
    void* p = std::malloc(n ? n : 1);
    if (!p) throw std::bad_alloc();
    // What the allocator really hands out, so the peak is the heap's, not the requests'.
    const std::size_t now = live.fetch_add(malloc_usable_size(p), std::memory_order_relaxed) + malloc_usable_size(p);
    // A failed exchange reloads seen, so the loop ends once this thread stores now or another has
    // stored a peak at least as high.
    std::size_t seen = peak.load(std::memory_order_relaxed);
    while (now > seen && !peak.compare_exchange_weak(seen, now, std::memory_order_relaxed)) {
    }
    return p;
}

void release(void* p) noexcept {
    if (!p) return;
    // The size has to be read before free, while the block still belongs to the caller.
    live.fetch_sub(malloc_usable_size(p), std::memory_order_relaxed);
    std::free(p);
}

}  // namespace

void* operator new(std::size_t n) { return allocate(n); }
void* operator new[](std::size_t n) { return allocate(n); }
// The replacement pair is malloc/free underneath; GCC cannot see that.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { release(p); }
void operator delete(void* p, std::size_t) noexcept { release(p); }
void operator delete[](void* p) noexcept { release(p); }
void operator delete[](void* p, std::size_t) noexcept { release(p); }
#pragma GCC diagnostic pop

namespace zandori::bench {

HeapStats heapStats() {
    return {allocations.load(std::memory_order_relaxed), live.load(std::memory_order_relaxed),
            peak.load(std::memory_order_relaxed)};
}

void resetPeak() { peak.store(live.load(std::memory_order_relaxed), std::memory_order_relaxed); }

namespace {
// Finds the line starting with the key, such as "VmRSS:   2048 kB"; stoull skips the blanks and
// stops at the unit, giving 2048 * 1024 = 2097152 bytes. Returns 0 if no line matches.
std::size_t statusBytes(const std::string& key) {
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind(key + ":", 0) == 0) return std::stoull(line.substr(key.size() + 1)) * 1024;
    return 0;
}
}  // namespace

std::size_t resetResidentPeak() {
    // Trimming comes first, so that freed pages still held by malloc do not count in the new
    // starting size.
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";  // resets the peak to the resident size now
    return statusBytes("VmRSS");
}

std::size_t residentPeak() { return statusBytes("VmHWM"); }

}  // namespace zandori::bench
