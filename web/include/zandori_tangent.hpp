#pragma once
// Single-precision tangent for the browser build that gives the same bits as
// the native build's C library (the browser's rounds about one result in seven
// differently; the car's steering reads a tangent). This mirrors glibc's tanf:
// the reduction by pi/2 of its sinf (zandori_sine.hpp), split into a head and
// a tail, then fdlibm's kernel (a 13-term polynomial, and about pi/4 the
// tangent of pi/4 - x).
#include <cmath>
#include <cstdint>
#include <cstring>

#include "zandori_sine.hpp"

namespace zandori::libm {

namespace detail {

inline std::int32_t tanWord(float x) {
    std::int32_t b;
    std::memcpy(&b, &x, sizeof b);
    return b;
}

inline float tanFromWord(std::int32_t b) {
    float x;
    std::memcpy(&x, &b, sizeof x);
    return x;
}

constexpr float kTanTerms[] = {3.3333334327e-01f, 1.3333334029e-01f, 5.3968254477e-02f, 2.1869488060e-02f,
                               8.8632395491e-03f, 3.5920790397e-03f, 1.4562094584e-03f, 5.8804126456e-04f,
                               2.4646313977e-04f, 7.8179444245e-05f, 7.1407252108e-05f, -1.8558637748e-05f,
                               2.5907305826e-05f};

// tan(x + y) for |x + y| <= pi/4 when odd is 1, -1/tan(x + y) when it is -1.
inline float tanKernel(float x, float y, int odd) {
    constexpr float quarterPi = 7.8539812565e-01f;
    constexpr float quarterPiLow = 3.7748947079e-08f;
    const float* T = kTanTerms;
    const std::int32_t hx = tanWord(x);
    const std::int32_t ix = hx & 0x7fffffff;
    if (ix < 0x39000000 && static_cast<int>(x) == 0) {  // |x| < 2^-13
        if ((ix | (odd + 1)) == 0) return 1.0f / std::fabs(x);
        if (odd == 1) return x;
        return -1.0f / x;
    }
    const bool nearQuarter = ix >= 0x3f2ca140;  // |x| >= 0.6744: tan(pi/4 - x) instead
    if (nearQuarter) {
        if (hx < 0) x = -x, y = -y;
        const float z = quarterPi - x;
        const float w = quarterPiLow - y;
        x = z + w;
        y = 0.0f;
        if (std::fabs(x) < 0x1p-13f)
            return static_cast<float>(1 - ((hx >> 30) & 2)) * static_cast<float>(odd) * (1.0f - 2.0f * static_cast<float>(odd) * x);
    }
    const float z = x * x;
    const float w = z * z;
    // x^5 (T1 + x^4 T3 + ...) + x^5 (x^2 (T2 + x^4 T4 + ...)), the odd and even terms apart.
    float r = T[1] + w * (T[3] + w * (T[5] + w * (T[7] + w * (T[9] + w * T[11]))));
    float v = z * (T[2] + w * (T[4] + w * (T[6] + w * (T[8] + w * (T[10] + w * T[12])))));
    const float s = z * x;
    r = y + z * (s * (r + v) + y);
    r += T[0] * s;
    const float sum = x + r;
    if (nearQuarter) {
        v = static_cast<float>(odd);
        return static_cast<float>(1 - ((hx >> 30) & 2)) * (v - 2.0f * (x - (sum * sum / (sum + v) - r)));
    }
    if (odd == 1) return sum;
    // -1/(x + r), to full accuracy: with heads whose products are exact.
    const float zh = tanFromWord(tanWord(sum) & static_cast<std::int32_t>(0xfffff000));
    v = r - (zh - x);
    const float a = -1.0f / sum;
    const float th = tanFromWord(tanWord(a) & static_cast<std::int32_t>(0xfffff000));
    const float e = 1.0f + th * zh;
    return th + a * (e + th * v);
}

}  // namespace detail

inline float tan(float x) {
    using namespace detail;
    const std::int32_t ix = tanWord(x) & 0x7fffffff;
    if (ix <= 0x3f490fda) return tanKernel(x, 0.0f, 1);  // |x| <~ pi/4
    if (ix >= 0x7f800000) return x - x;                  // inf, NaN
    double reduced;
    int n;
    if (top12(x) < top12(120.0f)) {
        reduced = reduceSmall(x, kSine[0], n);
    } else {
        reduced = reduceLarge(floatBits(x), n);
        if (floatBits(x) >> 31) reduced = -reduced;
    }
    const float head = static_cast<float>(reduced);
    const float tail = static_cast<float>(reduced - head);
    return tanKernel(head, tail, 1 - ((n & 1) << 1));
}

}  // namespace zandori::libm
