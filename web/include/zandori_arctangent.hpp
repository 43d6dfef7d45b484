#pragma once
// Single-precision arctangents for the browser build, with the native build's
// bits. The browser's C library rounds some of them otherwise (it sums a
// shorter series), and the car simulation, which takes the arctangent of its
// tyres' slip every step, then drives a different race. Mirrors glibc 2.36's
// atanf and atan2f (fdlibm's, in float arithmetic), so the same bits.
#include <cmath>
#include <cstdint>

#include "zandori_libm.hpp"

namespace zandori::libm {

namespace detail {

// The angles atan is taken from: atan a = atan c + atan((a - c)/(1 + a·c)) for
// the anchor c of a's range, 0 below 7/16, then 1/2, 1, 3/2 and from 39/16 on
// infinity (where the argument is -1/a); each angle as a float and the float
// of what is left.
struct AtanAnchor {
    float angle, rest;
};
constexpr AtanAnchor kAtanAnchors[5] = {{0.0f, 0.0f},
                                        {4.6364760399e-01f, 5.0121582440e-09f},
                                        {7.8539812565e-01f, 3.7748947079e-08f},
                                        {9.8279368877e-01f, 3.4473217170e-08f},
                                        {1.5707962513e+00f, 7.5497894159e-08f}};

// atan u = u - u (A0 u^2 + A1 u^4 + ... + A10 u^22) for |u| <= 7/16.
constexpr float kAtanTerms[11] = {3.3333334327e-01f,  -2.0000000298e-01f, 1.4285714924e-01f, -1.1111110449e-01f,
                                  9.0908870101e-02f,  -7.6918758452e-02f, 6.6610731184e-02f, -5.8335702866e-02f,
                                  4.9768779427e-02f,  -3.6531571299e-02f, 1.6285819933e-02f};

// atan a for 2^-29 <= a < 2^25.
inline float atanOfMagnitude(float a) {
    int anchor;
    float u;
    if (a < 0.4375f) {
        anchor = 0, u = a;
    } else if (a < 0.6875f) {
        anchor = 1, u = (2.0f * a - 1.0f) / (2.0f + a);
    } else if (a < 1.1875f) {
        anchor = 2, u = (a - 1.0f) / (a + 1.0f);
    } else if (a < 2.4375f) {
        anchor = 3, u = (a - 1.5f) / (1.0f + 1.5f * a);
    } else {
        anchor = 4, u = -1.0f / a;
    }
    // The series' coefficients of even and of odd index summed apart, each by
    // Horner's rule in u^4.
    const float z = u * u;
    const float w = z * z;
    const float series = z * horner<0, 2>(w, kAtanTerms) + w * horner<1, 2>(w, kAtanTerms);
    // angle + (u - u·series), the anchor's rest added where it matters; for the
    // anchor 0 this is u - u·series itself.
    const AtanAnchor& c = kAtanAnchors[anchor];
    return c.angle - ((u * series - c.rest) - u);
}

}  // namespace detail

inline float atan(float x) {
    using namespace detail;
    if (std::isnan(x)) return x + x;
    const float a = std::fabs(x);
    if (a < 0x1p-29f) return x;
    const AtanAnchor& infinity = kAtanAnchors[4];
    const float r = a < 0x1p25f ? atanOfMagnitude(a) : infinity.angle + infinity.rest;
    return std::copysign(r, x);  // atan is odd, and so is every step above
}

// The angle of (x, y): that of (|x|, |y|) in [0, π/2], taken from π where x is
// negative (or -0), and given y's sign.
inline float atan2(float y, float x) {
    using detail::bitsOf;
    // π, π/2 and π/4 rounded to the nearest float, and what π is beyond its float.
    constexpr float kPi = 0x1.921fb6p1f, kPiRest = -8.7422776573e-08f;
    constexpr float kHalfPi = 0x1.921fb6p0f, kQuarterPi = 0x1.921fb6p-1f;
    if (std::isnan(x) || std::isnan(y)) return x + y;
    const float ax = std::fabs(x), ay = std::fabs(y);
    const bool fromLeft = std::signbit(x);
    float angle;
    if (ay == 0.0f || (ax == INFINITY && ay < INFINITY)) {
        angle = 0.0f;  // on the x axis, or as good as
    } else if (ax == 0.0f || ay == INFINITY) {
        return std::copysign(ax == INFINITY ? (fromLeft ? 3.0f * kQuarterPi : kQuarterPi) : kHalfPi, y);
    } else {
        // Where y/x would lose all of one against the other, by their exponents.
        const std::int32_t k = (static_cast<std::int32_t>(bitsOf(ay)) - static_cast<std::int32_t>(bitsOf(ax))) >> 23;
        if (k > 60) {
            angle = kHalfPi + 0.5f * kPiRest;
        } else if (fromLeft && k < -60) {
            angle = 0.0f;
        } else {
            angle = atan(ay / ax);
        }
    }
    return std::copysign(fromLeft ? kPi - (angle - kPiRest) : angle, y);
}

}  // namespace zandori::libm
