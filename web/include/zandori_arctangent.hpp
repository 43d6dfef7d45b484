#pragma once
// Single-precision arctangents for the browser build that give the same bits
// as the native build's C library. The browser's C library rounds some of
// them differently (it evaluates a shorter polynomial), and the game's car
// simulation, which takes the arctangent of its tyres' slip every step, then
// drives a different race. These mirror the native ones: fdlibm's atanf and
// atan2f as glibc builds them (argument reduction about 0.5, 1, 1.5 and
// infinity, an 11-term odd polynomial split in two), all in float arithmetic.
#include <cmath>
#include <cstdint>
#include <cstring>

namespace zandori::libm {

namespace detail {

inline std::int32_t bitsOf(float x) {
    std::int32_t b;
    std::memcpy(&b, &x, sizeof b);
    return b;
}

inline float withSignOf(float z, std::int32_t signBits) { return signBits < 0 ? -z : z; }

// atan of 0.5, 1, 1.5 and infinity, each a float and the float of what is left.
constexpr float kAtanHigh[] = {4.6364760399e-01f, 7.8539812565e-01f, 9.8279368877e-01f, 1.5707962513e+00f};
constexpr float kAtanLow[] = {5.0121582440e-09f, 3.7748947079e-08f, 3.4473217170e-08f, 7.5497894159e-08f};
// The polynomial's coefficients, for z = x*x to the powers 1 to 11.
constexpr float kTerms[] = {3.3333334327e-01f,  -2.0000000298e-01f, 1.4285714924e-01f, -1.1111110449e-01f,
                            9.0908870101e-02f,  -7.6918758452e-02f, 6.6610731184e-02f, -5.8335702866e-02f,
                            4.9768779427e-02f,  -3.6531571299e-02f, 1.6285819933e-02f};

}  // namespace detail

inline float atan(float x) {
    using namespace detail;
    const std::int32_t hx = bitsOf(x);
    const std::int32_t ix = hx & 0x7fffffff;
    if (ix >= 0x4c000000) {  // |x| >= 2^25, and NaN
        if (ix > 0x7f800000) return x + x;
        return hx > 0 ? kAtanHigh[3] + kAtanLow[3] : -kAtanHigh[3] - kAtanLow[3];
    }
    int id = -1;
    if (ix < 0x3ee00000) {  // |x| < 0.4375
        if (ix < 0x31000000) {  // |x| < 2^-29: x itself
            volatile float raised = 1.0e30f + x;  // inexact, as the native one raises it
            (void)raised;
            return x;
        }
    } else {
        x = std::fabs(x);
        if (ix < 0x3f980000) {    // |x| < 1.1875
            if (ix < 0x3f300000) {  // 7/16 <= |x| < 11/16
                id = 0;
                x = (2.0f * x - 1.0f) / (2.0f + x);
            } else {  // 11/16 <= |x| < 19/16
                id = 1;
                x = (x - 1.0f) / (x + 1.0f);
            }
        } else if (ix < 0x401c0000) {  // |x| < 2.4375
            id = 2;
            x = (x - 1.5f) / (1.0f + 1.5f * x);
        } else {  // 2.4375 <= |x| < 2^25
            id = 3;
            x = -1.0f / x;
        }
    }
    const float z = x * x;
    const float w = z * z;
    const float* t = kTerms;
    // The odd and the even powers apart, each by Horner's rule.
    const float odd = z * (t[0] + w * (t[2] + w * (t[4] + w * (t[6] + w * (t[8] + w * t[10])))));
    const float even = w * (t[1] + w * (t[3] + w * (t[5] + w * (t[7] + w * t[9]))));
    if (id < 0) return x - x * (odd + even);
    const float r = kAtanHigh[id] - ((x * (odd + even) - kAtanLow[id]) - x);
    return withSignOf(r, hx);
}

inline float atan2(float y, float x) {
    using namespace detail;
    constexpr float tiny = 1.0e-30f;
    constexpr float piOver4 = 7.8539818525e-01f;
    constexpr float piOver2 = 1.5707963705e+00f;
    constexpr float pi = 3.1415927410e+00f;
    constexpr float piLow = -8.7422776573e-08f;
    const std::int32_t hx = bitsOf(x), hy = bitsOf(y);
    const std::int32_t ix = hx & 0x7fffffff, iy = hy & 0x7fffffff;
    if (ix > 0x7f800000 || iy > 0x7f800000) return x + y;  // NaN
    if (hx == 0x3f800000) return atan(y);                   // x = 1
    // Which quadrant: bit 0 the sign of y, bit 1 the sign of x.
    const int quadrant = ((hy >> 31) & 1) | ((hx >> 30) & 2);
    if (iy == 0) {
        if (quadrant < 2) return y;
        return quadrant == 2 ? pi + tiny : -pi - tiny;
    }
    if (ix == 0) return hy < 0 ? -piOver2 - tiny : piOver2 + tiny;
    if (ix == 0x7f800000) {
        if (iy == 0x7f800000) {
            const float corner[] = {piOver4 + tiny, -piOver4 - tiny, 3.0f * piOver4 + tiny, -3.0f * piOver4 - tiny};
            return corner[quadrant];
        }
        const float side[] = {0.0f, -0.0f, pi + tiny, -pi - tiny};
        return side[quadrant];
    }
    if (iy == 0x7f800000) return hy < 0 ? -piOver2 - tiny : piOver2 + tiny;
    const std::int32_t k = (iy - ix) >> 23;
    float z;
    if (k > 60)
        z = piOver2 + 0.5f * piLow;  // |y/x| > 2^60
    else if (hx < 0 && k < -60)
        z = 0.0f;  // |y|/x < -2^60
    else
        z = atan(std::fabs(y / x));
    switch (quadrant) {
        case 0: return z;
        case 1: return -z;
        case 2: return pi - (z - piLow);
        default: return (z - piLow) - pi;
    }
}

}  // namespace zandori::libm
