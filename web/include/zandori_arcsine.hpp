#pragma once
// Single-precision arcsine and arccosine for the browser build, with the
// native build's bits (the browser's C library rounds about one result in ten
// otherwise; the engine reads Euler angles and the angle between rotations
// through them). Mirrors glibc 2.36's asinf (its own five-term polynomial) and
// acosf (fdlibm's rational approximation), so the same bits.
//
// Both need their approximation on [0, 1/2] only: past 1/2 they come from the
// half angle, with t = (1 - |x|)/2 <= 1/4,
//     asin |x| = π/2 - 2 asin √t,   acos |x| = 2 asin √t,   acos(-|x|) = π - 2 asin √t.
#include <cmath>

#include "zandori_libm.hpp"

namespace zandori::libm {

namespace detail {

// asin x = x + x·asinSeries(x^2) on [-1/2, 1/2].
constexpr float kAsinTerms[5] = {1.666675248e-1f, 7.495297643e-2f, 4.547037598e-2f, 2.417951451e-2f,
                                 4.216630880e-2f};
inline float asinSeries(float t) { return t * horner(t, kAsinTerms); }

// acos x = π/2 - (x + x·acosRatio(x^2)) on [-1/2, 1/2]: a ratio of polynomials.
constexpr float kAcosNumerator[6] = {1.6666667163e-01f,  -3.2556581497e-01f, 2.0121252537e-01f,
                                     -4.0055535734e-02f, 7.9153501429e-04f,  3.4793309169e-05f};
constexpr float kAcosDenominator[5] = {1.0f, -2.4033949375e+00f, 2.0209457874e+00f, -6.8828397989e-01f,
                                       7.7038154006e-02f};
inline float acosRatio(float z) { return z * horner(z, kAcosNumerator) / horner(z, kAcosDenominator); }

// √t as a 12-bit head (an exact square) and the rest: √t = head + rest to
// more than a float's precision.
struct SplitRoot {
    float head, rest;
};
inline SplitRoot splitRoot(float t, float root) {
    const float head = head12(root);
    return {head, (t - head * head) / (root + head)};
}

}  // namespace detail

inline float asin(float x) {
    using namespace detail;
    // π/2 and π/4 rounded to the nearest float, and what π/2 is beyond it.
    constexpr float kHalfPi = 0x1.921fb6p0f, kHalfPiRest = -4.37113900018624283e-8f, kQuarterPi = 0x1.921fb6p-1f;
    const float a = std::fabs(x);
    if (a < 0.5f) {
        if (a < 0x1p-27f) return x;
        return x + x * asinSeries(x * x);
    }
    if (!(a < 1.0f)) return a == 1.0f ? x * kHalfPi + x * kHalfPiRest : (x - x) / (x - x);  // NaN past 1
    const float t = (1.0f - a) * 0.5f;
    const float p = asinSeries(t);  // asin √t = √t (1 + p)
    const float root = std::sqrt(t);
    float r;
    if (a >= 0.975f) {
        r = kHalfPi - (2.0f * (root + root * p) - kHalfPiRest);
    } else {
        // Near 1/2 the subtraction from π/2 cancels: √t's rounding error is kept
        // apart, and π/2 - 2 asin √t taken as π/4 - (2√t·p - rests - (π/4 - 2 head)).
        const SplitRoot s = splitRoot(t, root);
        r = kQuarterPi - ((2.0f * root * p - (kHalfPiRest - 2.0f * s.rest)) - (kQuarterPi - 2.0f * s.head));
    }
    return x > 0.0f ? r : -r;
}

inline float acos(float x) {
    using namespace detail;
    // π and π/2 rounded down to a float, and what π/2 is beyond that.
    constexpr float kPi = 0x1.921fb4p1f, kHalfPi = 0x1.921fb4p0f, kHalfPiRest = 7.5497894159e-08f;
    const float a = std::fabs(x);
    if (a < 0.5f) {
        if (a <= 0x1p-26f) return kHalfPi + kHalfPiRest;
        return kHalfPi - (x - (kHalfPiRest - x * acosRatio(x * x)));
    }
    if (!(a < 1.0f)) {
        if (a != 1.0f) return (x - x) / (x - x);  // NaN past 1
        return x > 0.0f ? 0.0f : kPi + 2.0f * kHalfPiRest;
    }
    const float t = (1.0f - a) * 0.5f;
    const float root = std::sqrt(t);
    if (x < 0.0f) return kPi - 2.0f * (root + (acosRatio(t) * root - kHalfPiRest));
    const SplitRoot s = splitRoot(t, root);
    return 2.0f * (s.head + (acosRatio(t) * root + s.rest));
}

}  // namespace zandori::libm
