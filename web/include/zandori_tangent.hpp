#pragma once
// Single-precision tangent for the browser build, with the native build's bits
// (the browser's C library rounds about one result in seven otherwise; the
// car's steering reads a tangent). Mirrors glibc 2.36's tanf: the sine's
// reduction (zandori_quarter_turns.hpp, rounded twice), then fdlibm's float
// kernel, so the same bits.
#include <cmath>

#include "zandori_libm.hpp"
#include "zandori_quarter_turns.hpp"

namespace zandori::libm {

namespace detail {

// tan u = u + T0 u^3 + T1 u^5 + ... + T12 u^27 on [0, 0.6744].
constexpr float kTanTerms[13] = {3.3333334327e-01f, 1.3333334029e-01f, 5.3968254477e-02f, 2.1869488060e-02f,
                                 8.8632395491e-03f, 3.5920790397e-03f, 1.4562094584e-03f, 5.8804126456e-04f,
                                 2.4646313977e-04f, 7.8179444245e-05f, 7.1407252108e-05f, -1.8558637748e-05f,
                                 2.5907305826e-05f};

// tan(x + y), or -1/tan(x + y) for a cotangent, where x + y is a reduced angle
// given as a float x and the float y of what is left, and 0 <= x <= about π/4.
inline float tangentOfPositive(float x, float y, bool cotangent) {
    if (x < 0x1p-13f) return cotangent ? -1.0f / x : x;

    // Past 0.6744 the series would need too many terms: the tangent of
    // u = π/4 - (x + y) it is, and tan(π/4 - u) = (1 - tan u)/(1 + tan u).
    const bool fromQuarter = x >= 0x1.594280p-1f;
    if (fromQuarter) {
        constexpr float kQuarterPi = 0x1.921fb4p-1f, kQuarterPiRest = 3.7748947079e-08f;
        x = (kQuarterPi - x) + (kQuarterPiRest - y);
        y = 0.0f;
        if (std::fabs(x) < 0x1p-13f) return cotangent ? -(1.0f + 2.0f * x) : 1.0f - 2.0f * x;
    }

    // tan x = x + r with r = T0 x^3 + x^5 (T1 + T2 x^2 + ...) and the tail y
    // carried in to first order (tan'(x) = 1 + tan^2 x); the series' odd and
    // even coefficients summed apart, each by Horner's rule in x^4.
    const float z = x * x;
    const float w = z * z;
    const float odd = horner<1, 2>(w, kTanTerms);
    const float even = z * horner<2, 2>(w, kTanTerms);
    const float x3 = z * x;
    float r = y + z * (x3 * (odd + even) + y);
    r += kTanTerms[0] * x3;
    const float t = x + r;

    if (fromQuarter) {
        // 1 - 2 tan u / (1 + tan u) for the tangent, -1 - 2 tan u / (1 - tan u) for the
        // cotangent, with t/(t ± 1) as (x + r) - t^2/(t ± 1).
        const float one = cotangent ? -1.0f : 1.0f;
        return one - 2.0f * (x - (t * t / (t + one) - r));
    }
    if (!cotangent) return t;

    // -1/t to a float's precision: a = -1/t rounded, then corrected by the
    // residual 1 + a·t, worked out with 12-bit heads of t and a (exact products)
    // and t's own rest (t = tHead + tRest to a float's precision).
    const float tHead = head12(t);
    const float tRest = r - (tHead - x);
    const float a = -1.0f / t;
    const float aHead = head12(a);
    const float residual = 1.0f + aHead * tHead;
    return aHead + a * (residual + aHead * tRest);
}

// The same for any sign of x: every step above is exactly odd (a sum or product
// of negated values is the negated sum or product), so x's sign may come last.
inline float tangentOfReduced(float x, float y, bool cotangent) {
    const float sign = std::copysign(1.0f, x);
    return sign * tangentOfPositive(sign * x, sign * y, cotangent);
}

}  // namespace detail

inline float tan(float x) {
    detail::QuarterTurns q;
    if (!detail::toQuarterTurns<Rounding::twice>(x, q)) return x - x;  // NaN for infinities and NaN
    // tan has period π: an odd number of quarter turns gives -1/tan r.
    const float head = static_cast<float>(q.rest);
    const float tail = static_cast<float>(q.rest - head);
    return detail::tangentOfReduced(head, tail, (q.turns & 1) != 0);
}

}  // namespace zandori::libm
