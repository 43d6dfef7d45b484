#pragma once
// What the browser build's float functions (zandori_sine.hpp and its
// neighbours) have in common: a float's bits, a float cut short to a head
// whose products are exact, and Horner's rule.
//
// These functions must give the native C library's bits, and a result's last
// bit depends on the order in which its sums and products are rounded. So
// every expression below is written in the order the native library rounds
// it, and the polynomials are evaluated exactly as Horner's rule says:
// innermost first, each product and each sum rounded on its own (the
// compilers contract nothing here: neither x86-64 by default nor WebAssembly
// has a fused multiply-add).
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace zandori::libm::detail {

inline std::uint32_t bitsOf(float x) {
    std::uint32_t b;
    std::memcpy(&b, &x, sizeof b);
    return b;
}

inline float floatOf(std::uint32_t b) {
    float x;
    std::memcpy(&x, &b, sizeof x);
    return x;
}

// x with the low 12 of its 24 significant bits cleared. Two such heads
// multiply exactly in a float, which the arcsines and the cotangent use to
// carry a result's rounding error along.
inline float head12(float x) { return floatOf(bitsOf(x) & 0xfffff000u); }

// c[First] + z (c[First + Step] + z (c[First + 2 Step] + ...)) up to the last
// such index of c: every other coefficient when Step is 2, for series in z
// whose terms alternate between two sums. Unrolled as it is written.
template <std::size_t First = 0, std::size_t Step = 1, class T, std::size_t N>
T horner(T z, const T (&c)[N]) {
    if constexpr (First + Step >= N) {
        return c[First];
    } else {
        return c[First] + z * horner<First + Step, Step>(z, c);
    }
}

}  // namespace zandori::libm::detail
