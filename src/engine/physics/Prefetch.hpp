#pragma once
// Asking for memory a walk will read a few elements on. The step's walks go
// over thousands of bodies, pairs and manifolds each, in an order the
// processor cannot guess (each reached through a pointer), and in a large
// scene they wait on memory more than they work: asking for an element's
// lines while the ones before it are worked on hides most of that wait.
#include <cstddef>

namespace zandori::physics {

inline void prefetch(const void* p) {
#if defined(__GNUC__) || defined(__clang__)
    __builtin_prefetch(p);
#else
    (void)p;
#endif
}

/// The `lines` cache lines from `p` on (nothing for a null pointer).
inline void prefetchLines(const void* p, int lines) {
    if (!p) return;
    const char* c = static_cast<const char*>(p);
    for (int i = 0; i < lines; ++i) prefetch(c + 64 * i);
}

}  // namespace zandori::physics
