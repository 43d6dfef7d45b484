#pragma once
// Single-precision arcsine and arccosine for the browser build that give the
// same bits as the native build's C library (the browser's rounds about one
// result in ten differently; the engine reads Euler angles and the angle
// between rotations through them). These mirror glibc's asinf (its own
// polynomial, p0 to p4) and acosf (fdlibm's rational approximation).
#include <cmath>
#include <cstdint>
#include <cstring>

namespace zandori::libm {

namespace detail {

inline std::int32_t wordOf(float x) {
    std::int32_t b;
    std::memcpy(&b, &x, sizeof b);
    return b;
}

// x with the low 12 bits of its mantissa cleared: a head whose square is exact.
inline float head(float x) {
    const std::int32_t b = wordOf(x) & static_cast<std::int32_t>(0xfffff000);
    float h;
    std::memcpy(&h, &b, sizeof h);
    return h;
}

// asin x = x + x^3 p(x^2) on [-0.5, 0.5].
inline float asinPoly(float t) {
    return t * (1.666675248e-1f + t * (7.495297643e-2f + t * (4.547037598e-2f + t * (2.417951451e-2f + t * 4.216630880e-2f))));
}

// acos's rational approximation, p(z) / q(z).
inline float acosRatio(float z) {
    const float p = z * (1.6666667163e-01f +
                         z * (-3.2556581497e-01f +
                              z * (2.0121252537e-01f +
                                   z * (-4.0055535734e-02f + z * (7.9153501429e-04f + z * 3.4793309169e-05f)))));
    const float q = 1.0f + z * (-2.4033949375e+00f + z * (2.0209457874e+00f + z * (-6.8828397989e-01f + z * 7.7038154006e-02f)));
    return p / q;
}

}  // namespace detail

inline float asin(float x) {
    using namespace detail;
    constexpr float halfPiHigh = 1.57079637050628662109375f;
    constexpr float halfPiLow = -4.37113900018624283e-8f;
    constexpr float quarterPiHigh = 0.785398185253143310546875f;
    const std::int32_t hx = wordOf(x);
    const std::int32_t ix = hx & 0x7fffffff;
    if (ix == 0x3f800000) return x * halfPiHigh + x * halfPiLow;  // +-1
    if (ix > 0x3f800000) return (x - x) / (x - x);                 // |x| > 1: NaN
    if (ix < 0x3f000000) {                                         // |x| < 0.5
        if (ix < 0x32000000) return x;                             // |x| < 2^-27
        const float t = x * x;
        return x + x * asinPoly(t);
    }
    // 0.5 <= |x| < 1, from 1 - |x| halved.
    const float t = (1.0f - std::fabs(x)) * 0.5f;
    float p = asinPoly(t);
    const float s = std::sqrt(t);
    float r;
    if (ix >= 0x3F79999A) {  // |x| > 0.975
        r = halfPiHigh - (2.0f * (s + s * p) - halfPiLow);
    } else {
        const float w = head(s);
        const float c = (t - w * w) / (s + w);
        p = 2.0f * s * p - (halfPiLow - 2.0f * c);
        const float q = quarterPiHigh - 2.0f * w;
        r = quarterPiHigh - (p - q);
    }
    return hx > 0 ? r : -r;
}

inline float acos(float x) {
    using namespace detail;
    constexpr float pi = 3.1415925026e+00f;
    constexpr float halfPiHigh = 1.5707962513e+00f;
    constexpr float halfPiLow = 7.5497894159e-08f;
    const std::int32_t hx = wordOf(x);
    const std::int32_t ix = hx & 0x7fffffff;
    if (ix == 0x3f800000) return hx > 0 ? 0.0f : pi + 2.0f * halfPiLow;  // +-1
    if (ix > 0x3f800000) return (x - x) / (x - x);                        // |x| > 1: NaN
    if (ix < 0x3f000000) {                                                // |x| < 0.5
        if (ix <= 0x32800000) return halfPiHigh + halfPiLow;             // |x| <= 2^-26
        return halfPiHigh - (x - (halfPiLow - x * acosRatio(x * x)));
    }
    if (hx < 0) {  // x < -0.5
        const float z = (1.0f + x) * 0.5f;
        const float s = std::sqrt(z);
        const float w = acosRatio(z) * s - halfPiLow;
        return pi - 2.0f * (s + w);
    }
    // x > 0.5
    const float z = (1.0f - x) * 0.5f;
    const float s = std::sqrt(z);
    const float h = head(s);
    const float c = (z - h * h) / (s + h);
    const float w = acosRatio(z) * s + c;
    return 2.0f * (h + w);
}

}  // namespace zandori::libm
