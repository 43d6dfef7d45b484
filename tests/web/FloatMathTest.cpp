// The browser build's trigonometry, checked natively against
// the C library whose bits they must give: the same car race in the page as
// on the command line rests on it.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "web/include/zandori_arcsine.hpp"
#include "web/include/zandori_arctangent.hpp"
#include "web/include/zandori_sine.hpp"
#include "web/include/zandori_tangent.hpp"

namespace {

namespace libm = zandori::libm;

// Every kind of float the game may give them: small angles, a few turns,
// far past the one-step reduction, tiny, huge, and random bit patterns.
std::vector<float> inputs() {
    std::vector<float> v = {0.f, -0.f, 1.f, -1.f, 0.5f, 1.5f, 2.4375f, 0.4375f, 1e-30f, 1e30f, 3.4028235e38f,
                            1.4e-45f, 1.17549435e-38f, 0x1p-12f, 0x1p-13f, 0x1.921FB6p-1f, 0x1.921FB6p0f,
                            3.14159274f, 119.99f, 120.f, 120.01f, 1e5f, 33554432.f, 0x1p25f, 0x1p-29f,
                            std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()};
    std::mt19937 rng(24);
    std::uniform_real_distribution<float> turns(-20.f, 20.f), small(-1.f, 1.f), far(-1e6f, 1e6f);
    for (int i = 0; i < 300000; ++i) {
        v.push_back(turns(rng));
        v.push_back(small(rng) * 0.8f);
        v.push_back(far(rng));
        const float any = std::bit_cast<float>(static_cast<std::uint32_t>(rng()));
        if (!std::isnan(any)) v.push_back(any);
    }
    return v;
}

template <class A, class B>
void expectSameBits(const char* what, float x, A ours, B native) {
    const float a = ours, b = native;
    if (std::isnan(b)) {
        EXPECT_TRUE(std::isnan(a)) << what << "(" << x << ")";
    } else {
        EXPECT_EQ(std::bit_cast<std::uint32_t>(a), std::bit_cast<std::uint32_t>(b))
            << what << "(" << std::hexfloat << x << ") = " << a << ", natively " << b;
    }
}

TEST(FloatMath, SineCosineAndTangentGiveTheNativeBits) {
    int wrong = 0;
    for (float x : inputs()) {
        const float s = libm::sin(x), c = libm::cos(x);
        float ns = 0, nc = 0;
        ::sincosf(x, &ns, &nc);
        expectSameBits("sin", x, s, ::sinf(x));
        expectSameBits("cos", x, c, ::cosf(x));
        expectSameBits("sincos's sin", x, s, ns);
        expectSameBits("sincos's cos", x, c, nc);
        expectSameBits("tan", x, libm::tan(x), ::tanf(x));
        if (::testing::Test::HasFailure() && ++wrong > 20) return;
    }
}

TEST(FloatMath, ArcsinesGiveTheNativeBits) {
    int wrong = 0;
    std::vector<float> v = inputs();
    std::mt19937 rng(29);
    std::uniform_real_distribution<float> unit(-1.f, 1.f);
    for (int i = 0; i < 400000; ++i) v.push_back(unit(rng));
    for (float x : {0.5f, -0.5f, 0.975f, 0.97500002f, -0.975f, 0x1p-27f, 0x1p-26f, 0.99999994f, -0.99999994f})
        v.push_back(x);
    for (float x : v) {
        expectSameBits("asin", x, libm::asin(x), ::asinf(x));
        expectSameBits("acos", x, libm::acos(x), ::acosf(x));
        if (::testing::Test::HasFailure() && ++wrong > 20) return;
    }
}

TEST(FloatMath, ArctangentsGiveTheNativeBits) {
    const std::vector<float> v = inputs();
    int wrong = 0;
    for (size_t i = 0; i < v.size(); ++i) {
        const float y = v[i], x = v[(i * 7919 + 13) % v.size()];
        expectSameBits("atan", y, libm::atan(y), ::atanf(y));
        expectSameBits("atan2", y, libm::atan2(y, x), ::atan2f(y, x));
        expectSameBits("atan2 of the axes", y, libm::atan2(y, 1.f), ::atan2f(y, 1.f));
        if (::testing::Test::HasFailure() && ++wrong > 20) return;
    }
    for (float a : {0.f, -0.f, 1.f, -1.f, std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()})
        for (float b : {0.f, -0.f, 1.f, -1.f, std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()})
            expectSameBits("atan2 at the edges", a, libm::atan2(a, b), ::atan2f(a, b));
    EXPECT_TRUE(std::isnan(libm::atan(std::numeric_limits<float>::quiet_NaN())));
    EXPECT_TRUE(std::isnan(libm::atan2(std::numeric_limits<float>::quiet_NaN(), 1.f)));
    EXPECT_TRUE(std::isnan(libm::sin(std::numeric_limits<float>::infinity())));
    EXPECT_TRUE(std::isnan(libm::tan(std::numeric_limits<float>::infinity())));
    EXPECT_TRUE(std::isnan(libm::asin(1.5f)));
}

}  // namespace
