#pragma once
// An angle y in radians as whole quarter turns and what is left of it:
//
//     y = n·π/2 + r,   |r| <= π/4 (a hair more for |y| < 120),
//
// so that sine, cosine and tangent need their series on [-π/4, π/4] only, and
// n mod 4 says which of ±sin r, ±cos r (or tan r, -1/tan r) the answer is.
// In double precision; for |y| < 120 from a nearest n and one subtraction,
// above that exactly from 192 bits of 2/π. Same steps, constants and
// roundings as glibc 2.36's single-precision sine (sysdeps/ieee754/flt-32,
// the method of ARM's optimized routines), so the same r and n.
#include <cmath>
#include <cstdint>

#include "zandori_libm.hpp"

namespace zandori::libm {

// How the native library rounds y - n·π/2 below 120. glibc on a processor with
// fused multiply-add (its x86-64 build picks that flavour when it loads, and
// its sine and cosine use it) rounds the difference once; without, it rounds
// n·π/2 first and the difference again. Of the 2^32 floats, 12 sines and 22
// cosines come out otherwise. Its tangent rounds twice on every processor.
enum class Rounding { once, twice };

namespace detail {

struct QuarterTurns {
    double rest;  // r
    int turns;    // n, negative for a negative y
};

// π/2 in double, and as a head of 45 significant bits (so n times it is exact
// for |n| < 128) plus the rest.
constexpr double kHalfPi = 0x1.921fb54442d18p0;
constexpr double kHalfPiHead = 0x1.921fb54442dp0;
constexpr double kHalfPiTail = 0x1.8p-48;
static_assert(kHalfPiHead + kHalfPiTail == kHalfPi);

// For |y| < 120: n is y·2/π to the nearest, read from it as a fixed-point number
// with 24 bits after the point (cut toward zero, then rounded half up), and r the
// difference y - n·π/2, rounded as the flavour says. Exact for |y| < 0.75, where
// n is 0 and r is y.
template <Rounding R>
QuarterTurns nearQuarterTurns(float y) {
    constexpr double kTwoOverPiFixed24 = 0x1.45f306dc9c883p+23;  // 2/π · 2^24
    const auto fixed = static_cast<std::int32_t>(y * kTwoOverPiFixed24);
    const int n = (fixed + (1 << 23)) >> 24;
    if constexpr (R == Rounding::twice) {
        return {y - n * kHalfPi, n};
    } else {
        // y - n·head is exact (the two are within a factor of two of each other)
        // and so is n·tail: the one rounding is the last subtraction's.
        return {(y - n * kHalfPiHead) - n * kHalfPiTail, n};
    }
}

// 2/π to 192 bits after the point, floor(2/π · 2^192), most significant word first.
constexpr std::uint32_t kTwoOverPi[6] = {0xa2f9836e, 0x4e441529, 0xfc2757d1, 0xf534ddc0, 0xdb629599, 0x3c439041};

// 32-bit word `i` of the bits of kTwoOverPi from bit `from` on (bit 0 its
// lowest), word 0 the most significant; bits past its top read 0.
constexpr std::uint32_t twoOverPiWord(int from, int i) {
    std::uint32_t word = 0;
    for (int bit = from + 95 - 32 * i; bit > from + 63 - 32 * i; --bit)
        word = word << 1 | (bit < 192 ? kTwoOverPi[5 - bit / 32] >> (bit % 32) & 1u : 0u);
    return word;
}

// A float of at least 120 is m·2^(8g - 150), with g its biased exponent over 8
// (16 to 31) and m its 24-bit significand shifted left by the exponent's low
// three bits (so m < 2^31). Its quarter turns y·2/π are m·C·2^(8g - 342), C
// the 192-bit integer above, and modulo 4 with 62 bits after the point that is
// m·C·2^(8g - 280) modulo 2^64. Of C, the bits from 344 - 8g up only add whole
// multiples of four quarter turns, and those below 248 - 8g less than half a
// unit of the last bit kept (as the product's dropped low bits add less than
// one): the 96 bits between, three words, are all it needs, the window of g.
struct TwoOverPiWindow {
    std::uint32_t word[3];
};
struct TwoOverPiWindows {
    TwoOverPiWindow of[16];
};
constexpr TwoOverPiWindows twoOverPiWindows() {
    TwoOverPiWindows w{};
    for (int g = 16; g < 32; ++g)
        for (int i = 0; i < 3; ++i) w.of[g - 16].word[i] = twoOverPiWord(248 - 8 * g, i);
    return w;
}
constexpr TwoOverPiWindows kTwoOverPiWindows = twoOverPiWindows();

// floor(m · window / 2^32) modulo 2^64, the bits 32 to 95 of the product: with
// the window's words w0, w1, w2 it is m·w0·2^64 + m·w1·2^32 + m·w2, each of the
// three products below 2^63.
inline std::uint64_t middleOfProduct(std::uint64_t m, const TwoOverPiWindow& w) {
    return (m * w.word[0] << 32) + m * w.word[1] + (m * w.word[2] >> 32);
}

// For 120 <= |y| < infinity: the quarter turns as the fixed-point number
// q = floor(m · window / 2^32) modulo 2^64 (two integer bits, 62 after the
// point), n its nearest whole number (ties up), and r what is left, in radians.
inline QuarterTurns farQuarterTurns(float y) {
    const std::uint32_t bits = bitsOf(y);
    const std::uint32_t exponent = bits >> 23 & 0xff;
    const std::uint64_t m = static_cast<std::uint64_t>((bits & 0x7fffffu) | 0x800000u) << (exponent & 7);
    const std::uint64_t q = middleOfProduct(m, kTwoOverPiWindows.of[(exponent >> 3) - 16]);
    const std::uint64_t n = (q + (1ull << 61)) >> 62;
    const auto rest = static_cast<std::int64_t>(q - (n << 62));  // within ±2^61: ±π/4
    // For a negative y, -r and -n: π/2 · 2^-62 takes y's sign (the product's
    // rounding does not see it).
    const bool negative = bits >> 31;
    const double halfPiPerUnit = negative ? -0x1.921fb54442d18p-62 : 0x1.921fb54442d18p-62;
    const int turns = static_cast<int>(n);
    return {static_cast<double>(rest) * halfPiPerUnit, negative ? -turns : turns};
}

// y as quarter turns; false for infinities and NaN.
template <Rounding R>
bool toQuarterTurns(float y, QuarterTurns& out) {
    const float a = std::fabs(y);
    if (a < 120.0f) {
        out = nearQuarterTurns<R>(y);
    } else if (a < INFINITY) {
        out = farQuarterTurns(y);
    } else {
        return false;
    }
    return true;
}

}  // namespace detail

}  // namespace zandori::libm
