// The browser build's trigonometry, checked natively against
// the C library whose bits they must give: the same car race in the page as
// on the command line rests on it.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <mutex>
#include <random>
#include <string>
#include <thread>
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

// glibc's sine and cosine round y - n·pi/2 once on a processor with fused
// multiply-add and twice without (it picks its flavour when it loads): these
// are the floats below 120 where that shows, each with its negative.
constexpr float kWhereRoundingShows[] = {0x1.1475b6p+4f, 0x1.1475b8p+4f, 0x1.1475bap+4f, 0x1.1475bcp+4f, 0x1.78edb2p+4f,
                                         0x1.05d696p+5f, 0x1.ab6152p+5f, 0x1.d0f4aap+5f, 0x1.019c5p+6f,  0x1.0e1c8p+6f,
                                         0x1.46b80ep+6f, 0x1.46ba88p+6f, 0x1.52e6cp+6f,  0x1.8abf54p+6f, 0x1.9eb0a8p+6f,
                                         0x1.b1a47cp+6f, 0x1.d0f4aap+6f};

// Which the machine's library does, as its cosine of the first says; a run may
// say which it must be (ZANDORI_NATIVE_ROUNDING=once or twice).
libm::Rounding nativeRounding() {
    volatile float asked = kWhereRoundingShows[0];  // asked of the library at run time, not folded by the compiler
    const float x = asked;
    const libm::Rounding found = ::cosf(x) == libm::cos<libm::Rounding::once>(x) ? libm::Rounding::once
                                                                                : libm::Rounding::twice;
    if (const char* want = std::getenv("ZANDORI_NATIVE_ROUNDING"); want && *want) {
        EXPECT_EQ(want, std::string(found == libm::Rounding::once ? "once" : "twice"))
            << "the native library's sine rounds its reduction otherwise than this run expects";
    }
    return found;
}

std::vector<float> withNegatives(std::vector<float> v) {
    const size_t n = v.size();
    for (size_t i = 0; i < n; ++i) v.push_back(-v[i]);
    return v;
}

// Every exponent a float has (subnormals, the infinities and NaN among them),
// both signs, each with the ends of the significand and `between` ones in between.
std::vector<float> everyExponent(int between) {
    std::mt19937 rng(7);
    std::vector<float> v;
    for (std::uint32_t e = 0; e < 256; ++e) {
        std::vector<std::uint32_t> significands = {0, 1, 2, 0x400000, 0x7ffffe, 0x7fffff};
        for (int i = 0; i < between; ++i) significands.push_back(rng() & 0x7fffff);
        for (std::uint32_t m : significands) v.push_back(std::bit_cast<float>(e << 23 | m));
    }
    return withNegatives(v);
}

// Every float within `ulps` of each point, and of its negative.
std::vector<float> around(const std::vector<float>& points, int ulps) {
    std::vector<float> v;
    for (float p : points) {
        const auto b = static_cast<std::int64_t>(std::bit_cast<std::uint32_t>(std::fabs(p)));
        for (std::int64_t i = std::max<std::int64_t>(0, b - ulps); i <= std::min<std::int64_t>(0x7f800000, b + ulps); ++i)
            v.push_back(std::bit_cast<float>(static_cast<std::uint32_t>(i)));
    }
    return withNegatives(v);
}

template <libm::Rounding R>
void expectNativeSines(const std::vector<float>& v) {
    int wrong = 0;
    for (float x : v) {
        float s = 0, c = 0, ns = 0, nc = 0;
        libm::sincos<R>(x, s, c);
        ::sincosf(x, &ns, &nc);
        expectSameBits("sin", x, libm::sin<R>(x), ::sinf(x));
        expectSameBits("cos", x, libm::cos<R>(x), ::cosf(x));
        expectSameBits("sincos's sin", x, s, ns);
        expectSameBits("sincos's cos", x, c, nc);
        expectSameBits("tan", x, libm::tan(x), ::tanf(x));
        if (::testing::Test::HasFailure() && ++wrong > 20) return;
    }
}

void expectNativeSines(const std::vector<float>& v) {
    if (nativeRounding() == libm::Rounding::once)
        expectNativeSines<libm::Rounding::once>(v);
    else
        expectNativeSines<libm::Rounding::twice>(v);
}

TEST(FloatMath, SineAndCosineRoundTheirReductionAsTheNativeLibraryDoes) {
    for (float x : withNegatives({std::begin(kWhereRoundingShows), std::end(kWhereRoundingShows)})) {
        float s1 = 0, c1 = 0, s2 = 0, c2 = 0;
        libm::sincos<libm::Rounding::once>(x, s1, c1);
        libm::sincos<libm::Rounding::twice>(x, s2, c2);
        EXPECT_TRUE(s1 != s2 || c1 != c2) << std::hexfloat << x << ": both roundings give the same";
    }
    expectNativeSines(withNegatives({std::begin(kWhereRoundingShows), std::end(kWhereRoundingShows)}));
}

// Where each step of the reduction and the series changes hands: the tiny
// angles, the one-step reduction's ends, every quarter turn below 120 (the
// zeros of sine and cosine, where the reduction's rounding shows, and the ties
// between two quarter turns), the tangent's switch to pi/4 - x, and every
// exponent (each window of 2/pi's bits above 120).
TEST(FloatMath, SinesGiveTheNativeBitsWhereTheirStepsChange) {
    std::vector<float> points = {0x1p-12f, 0x1p-13f, 0.75f, 120.0f, 0x1.594280p-1f, 0x1.921fb6p-1f};
    for (int k = 1; k * 0.7853981633974483 < 120; ++k) points.push_back(static_cast<float>(k * 0.7853981633974483));
    std::vector<float> v = around(points, 64);
    const std::vector<float> quarter = around({0x1.921fb6p-1f}, 2048);  // tan(pi/4 - x) with x below 2^-13
    v.insert(v.end(), quarter.begin(), quarter.end());
    const std::vector<float> exponents = everyExponent(64);
    v.insert(v.end(), exponents.begin(), exponents.end());
    expectNativeSines(v);
}

TEST(FloatMath, ArcsinesAndArctangentGiveTheNativeBitsWhereTheirStepsChange) {
    std::vector<float> v = around({0.5f, 0.975f, 1.0f, 0x1p-27f, 0x1p-26f,             // asin and acos
                                   0.4375f, 0.6875f, 1.1875f, 2.4375f, 0x1p25f, 0x1p-29f},  // atan
                                  64);
    const std::vector<float> exponents = everyExponent(64);
    v.insert(v.end(), exponents.begin(), exponents.end());
    int wrong = 0;
    for (float x : v) {
        expectSameBits("asin", x, libm::asin(x), ::asinf(x));
        expectSameBits("acos", x, libm::acos(x), ::acosf(x));
        expectSameBits("atan", x, libm::atan(x), ::atanf(x));
        if (::testing::Test::HasFailure() && ++wrong > 20) return;
    }
}

// atan2 for each pair of exponents (zeros, subnormals, infinities and NaN
// among them) and each pair of signs, with a few significands: among them the
// pairs whose exponents differ by about 60, where it gives up on y/x.
TEST(FloatMath, ArctangentOfTwoGivesTheNativeBitsForEveryPairOfExponents) {
    std::mt19937 rng(60);
    int wrong = 0;
    for (std::uint32_t ey = 0; ey < 256; ++ey) {
        for (std::uint32_t ex = 0; ex < 256; ++ex) {
            for (int i = 0; i < 8; ++i) {
                const std::uint32_t my = i == 0 ? 0 : rng() & 0x7fffff, mx = i < 2 ? 0 : rng() & 0x7fffff;
                const float y = std::bit_cast<float>((i & 1u) << 31 | ey << 23 | my);
                const float x = std::bit_cast<float>((i & 2u) << 30 | ex << 23 | mx);
                expectSameBits("atan2", y, libm::atan2(y, x), ::atan2f(y, x));
                if (::testing::Test::HasFailure() && ++wrong > 20) return;
            }
        }
    }
}

// All 2^32 floats through every function of one argument: about 40 seconds on
// four cores, so only when asked (ZANDORI_EVERY_FLOAT=1), after a change to them.
template <libm::Rounding R>
std::vector<std::string> everyFloatsMismatches() {
    std::mutex lock;
    std::vector<std::string> found;
    std::atomic<std::uint64_t> next{0};
    const auto same = [](float a, float b) {
        return (std::isnan(a) && std::isnan(b)) || std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
    };
    const auto work = [&] {
        constexpr std::uint64_t kChunk = 1 << 20;
        for (std::uint64_t from; (from = next.fetch_add(kChunk)) < (1ull << 32);) {
            for (std::uint64_t i = from; i < from + kChunk; ++i) {
                const float x = std::bit_cast<float>(static_cast<std::uint32_t>(i));
                float s = 0, c = 0, ns = 0, nc = 0;
                libm::sincos<R>(x, s, c);
                ::sincosf(x, &ns, &nc);
                const bool ok = same(libm::sin<R>(x), ::sinf(x)) && same(libm::cos<R>(x), ::cosf(x)) && same(s, ns) &&
                                same(c, nc) && same(libm::tan(x), ::tanf(x)) && same(libm::asin(x), ::asinf(x)) &&
                                same(libm::acos(x), ::acosf(x)) && same(libm::atan(x), ::atanf(x));
                if (!ok) {
                    char text[64];
                    std::snprintf(text, sizeof text, "%a", static_cast<double>(x));
                    const std::lock_guard<std::mutex> held(lock);
                    found.push_back(text);
                }
            }
        }
    };
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < std::clamp(std::thread::hardware_concurrency(), 1u, 4u); ++t) threads.emplace_back(work);
    for (std::thread& t : threads) t.join();
    return found;
}

TEST(FloatMath, EveryFloatGivesTheNativeBits) {
    if (const char* every = std::getenv("ZANDORI_EVERY_FLOAT"); !every || std::string(every) != "1")
        GTEST_SKIP() << "ZANDORI_EVERY_FLOAT=1 runs it";
    const std::vector<std::string> wrong = nativeRounding() == libm::Rounding::once
                                               ? everyFloatsMismatches<libm::Rounding::once>()
                                               : everyFloatsMismatches<libm::Rounding::twice>();
    EXPECT_TRUE(wrong.empty()) << wrong.size() << " floats differ, among them " << wrong.front();
}

}  // namespace
