#pragma once
// Single-precision sine and cosine for the browser build that give the same
// bits as the native build's C library. The browser's C library computes them
// another way, and the car simulation (steering, wheel and body rotations)
// then drives another race. These mirror glibc's sinf, cosf and sincosf (ARM's
// optimized routines): double-precision arithmetic throughout, a one-step
// reduction by pi/2 below 120, a 192-bit one above, and short even and odd
// polynomials. (glibc's flavour for processors with fused multiply-add gives
// the same floats: its double results differ in the last bits at most.)
#include <cmath>
#include <cstdint>
#include <cstring>

namespace zandori::libm {

namespace detail {

struct SineTable {
    double sign[4];  // the sine's sign in quadrants 0 to 3
    double twoOverPiScaled;  // 2/pi * 2^24: the quadrant lands in bits 24 to 31
    double halfPi;
    double c0, c1, c2, c3, c4;  // cosine polynomial (negated in the second table)
    double s1, s2, s3;          // sine polynomial
};

constexpr SineTable kSine[2] = {
    {{1.0, -1.0, -1.0, 1.0}, 0x1.45F306DC9C883p+23, 0x1.921FB54442D18p0, 0x1p0, -0x1.ffffffd0c621cp-2,
     0x1.55553e1068f19p-5, -0x1.6c087e89a359dp-10, 0x1.99343027bf8c3p-16, -0x1.555545995a603p-3,
     0x1.1107605230bc4p-7, -0x1.994eb3774cf24p-13},
    {{1.0, -1.0, -1.0, 1.0}, 0x1.45F306DC9C883p+23, 0x1.921FB54442D18p0, -0x1p0, 0x1.ffffffd0c621cp-2,
     -0x1.55553e1068f19p-5, 0x1.6c087e89a359dp-10, -0x1.99343027bf8c3p-16, -0x1.555545995a603p-3,
     0x1.1107605230bc4p-7, -0x1.994eb3774cf24p-13},
};

// 4/pi to 192 bits, 8 new bits an entry so every read is an aligned word.
constexpr std::uint32_t kFourOverPi[24] = {
    0xa2,       0xa2f9,     0xa2f983,   0xa2f9836e, 0xf9836e4e, 0x836e4e44, 0x6e4e4415, 0x4e441529,
    0x441529fc, 0x1529fc27, 0x29fc2757, 0xfc2757d1, 0x2757d1f5, 0x57d1f534, 0xd1f534dd, 0xf534ddc0,
    0x34ddc0db, 0xddc0db62, 0xc0db6295, 0xdb629599, 0x6295993c, 0x95993c43, 0x993c4390, 0x3c439041};

inline std::uint32_t floatBits(float x) {
    std::uint32_t b;
    std::memcpy(&b, &x, sizeof b);
    return b;
}

// The exponent and the top of the mantissa, the sign left out.
inline std::uint32_t top12(float x) { return (floatBits(x) >> 20) & 0x7ff; }

inline double reduceSmall(double x, const SineTable& t, int& quadrant) {
    const double r = x * t.twoOverPiScaled;
    quadrant = (static_cast<std::int32_t>(r) + 0x800000) >> 24;
    return -static_cast<double>(quadrant) * t.halfPi + x;
}

// For |x| >= 120: the exact 2.62-bit fixed-point remainder of x * 4/pi.
inline double reduceLarge(std::uint32_t xi, int& quadrant) {
    const std::uint32_t* four = &kFourOverPi[(xi >> 26) & 15];
    const int shift = (xi >> 23) & 7;
    xi = ((xi & 0xffffff) | 0x800000) << shift;
    std::uint64_t r0 = xi * four[0];
    const std::uint64_t r1 = static_cast<std::uint64_t>(xi) * four[4];
    const std::uint64_t r2 = static_cast<std::uint64_t>(xi) * four[8];
    r0 = (r2 >> 32) | (r0 << 32);
    r0 += r1;
    const std::uint64_t n = (r0 + (1ULL << 61)) >> 62;
    r0 -= n << 62;
    quadrant = static_cast<int>(n);
    return static_cast<double>(static_cast<std::int64_t>(r0)) * 0x1.921FB54442D18p-62;
}

// sin (even quadrant) or cos (odd) of a reduced x, with x2 = x*x.
inline float poly(double x, double x2, const SineTable& t, int quadrant) {
    if ((quadrant & 1) == 0) {
        const double x3 = x * x2;
        const double s1 = x2 * t.s3 + t.s2;
        const double x7 = x3 * x2;
        const double s = x3 * t.s1 + x;
        return static_cast<float>(x7 * s1 + s);
    }
    const double x4 = x2 * x2;
    const double c2 = x2 * t.c4 + t.c3;
    const double c1 = x2 * t.c1 + t.c0;
    const double x6 = x4 * x2;
    const double c = x4 * t.c2 + c1;
    return static_cast<float>(x6 * c2 + c);
}

// The reduced argument, its quadrant and the table for them; false for inf and NaN.
inline bool reduce(float y, double& x, int& quadrant, const SineTable*& t) {
    t = &kSine[0];
    int sign = 0;
    if (top12(y) < top12(120.0f)) {
        x = reduceSmall(y, *t, quadrant);
    } else if (top12(y) < top12(INFINITY)) {
        sign = static_cast<int>(floatBits(y) >> 31);
        x = reduceLarge(floatBits(y), quadrant);
    } else {
        return false;
    }
    x *= t->sign[(quadrant + sign) & 3];
    if ((quadrant + sign) & 2) t = &kSine[1];
    return true;
}

}  // namespace detail

inline float sin(float y) {
    using namespace detail;
    constexpr float quarterPi = 0x1.921FB6p-1f;
    if (top12(y) < top12(quarterPi)) {
        if (top12(y) < top12(0x1p-12f)) return y;
        const double x = y;
        return poly(x, x * x, kSine[0], 0);
    }
    double x = 0;
    int n = 0;
    const SineTable* t = nullptr;
    if (!reduce(y, x, n, t)) return y - y;  // NaN for inf and NaN
    return poly(x, x * x, *t, n);
}

inline float cos(float y) {
    using namespace detail;
    constexpr float quarterPi = 0x1.921FB6p-1f;
    if (top12(y) < top12(quarterPi)) {
        if (top12(y) < top12(0x1p-12f)) return 1.0f;
        const double x = y;
        return poly(x, x * x, kSine[0], 1);
    }
    double x = 0;
    int n = 0;
    const SineTable* t = nullptr;
    if (!reduce(y, x, n, t)) return y - y;
    return poly(x, x * x, *t, n ^ 1);
}

}  // namespace zandori::libm
