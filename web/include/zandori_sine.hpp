#pragma once
// Single-precision sine and cosine for the browser build, with the native
// build's bits. The browser's C library rounds them otherwise, and the car
// simulation (steering, wheel and body rotations) then drives another race.
// Mirrors glibc 2.36's sinf, cosf and sincosf (sysdeps/ieee754/flt-32): the
// same reduction (zandori_quarter_turns.hpp) and series, so the same bits.
#include <cmath>

#include "zandori_quarter_turns.hpp"

namespace zandori::libm {

namespace detail {

// sin r = r + S3 r^3 + S5 r^5 + S7 r^7 and cos r = 1 + C2 r^2 + ... + C8 r^8 on
// [-π/4, π/4], in double: a float's worth of precision with room to spare.
constexpr double kSin3 = -0x1.555545995a603p-3, kSin5 = 0x1.1107605230bc4p-7, kSin7 = -0x1.994eb3774cf24p-13;
constexpr double kCos2 = -0x1.ffffffd0c621cp-2, kCos4 = 0x1.55553e1068f19p-5, kCos6 = -0x1.6c087e89a359dp-10,
                 kCos8 = 0x1.99343027bf8c3p-16;

// Both summed in pairs: (r + S3 r^3) + r^5 (S5 + S7 r^2), and
// (1 + C2 r^2) + C4 r^4 + r^6 (C6 + C8 r^2).
inline double sinSeries(double r, double r2) {
    const double r3 = r * r2;
    const double r5 = r3 * r2;
    return r5 * (r2 * kSin7 + kSin5) + (r3 * kSin3 + r);
}

inline double cosSeries(double r2) {
    const double r4 = r2 * r2;
    const double r6 = r4 * r2;
    return r6 * (r2 * kCos8 + kCos6) + (r4 * kCos4 + (r2 * kCos2 + 1.0));
}

// sin(n·π/2 + r): sin r, cos r, -sin r or -cos r as n mod 4 is 0, 1, 2 or 3.
// Both series are exactly odd or even (a sum or product of negated values is
// the negated sum or product), so the sign may come last.
inline float sineOfQuarterTurns(int n, double r) {
    constexpr double kSign[2] = {1.0, -1.0};
    const double r2 = r * r;
    const double v = (n & 1) ? cosSeries(r2) : sinSeries(r, r2);
    return static_cast<float>(v * kSign[n >> 1 & 1]);
}

// Below 2^-12, sin y is y and cos y is 1 to a float's precision.
constexpr float kTinyAngle = 0x1p-12f;

}  // namespace detail

template <Rounding R = Rounding::once>
float sin(float y) {
    if (std::fabs(y) < detail::kTinyAngle) return y;
    detail::QuarterTurns q;
    if (!detail::toQuarterTurns<R>(y, q)) return y - y;  // NaN for infinities and NaN
    return detail::sineOfQuarterTurns(q.turns, q.rest);
}

// cos y = sin(y + π/2): one quarter turn on.
template <Rounding R = Rounding::once>
float cos(float y) {
    if (std::fabs(y) < detail::kTinyAngle) return 1.0f;
    detail::QuarterTurns q;
    if (!detail::toQuarterTurns<R>(y, q)) return y - y;
    return detail::sineOfQuarterTurns(q.turns + 1, q.rest);
}

// Both from one reduction, each with the bits sin and cos give.
template <Rounding R = Rounding::once>
void sincos(float y, float& s, float& c) {
    if (std::fabs(y) < detail::kTinyAngle) {
        s = y;
        c = 1.0f;
        return;
    }
    detail::QuarterTurns q;
    if (!detail::toQuarterTurns<R>(y, q)) {
        s = c = y - y;
        return;
    }
    s = detail::sineOfQuarterTurns(q.turns, q.rest);
    c = detail::sineOfQuarterTurns(q.turns + 1, q.rest);
}

}  // namespace zandori::libm
