// The browser build's floating-point to_chars and from_chars, checked against
// the native C++ library they stand in for: every text must be the same, so a
// number prints and reads alike in the page and on the command line.
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <type_traits>

#include "web/include/zandori_float_chars.hpp"

namespace {

namespace fc = zandori::float_chars;

// Chooses among three overloads of std::to_chars. A precision needs a format with it, since fmt is
// then read without a check; with neither, the library picks the shortest text.
template <class F>
std::string native(F v, std::optional<std::chars_format> fmt, std::optional<int> precision) {
    // Room for the longest text asked for here: the largest double in fixed form with 17 decimals
    // takes 309 digits, a point and 17 more, 327 characters.
    char buf[512];
    const auto r = precision ? std::to_chars(buf, buf + sizeof buf, v, *fmt, *precision)
                   : fmt     ? std::to_chars(buf, buf + sizeof buf, v, *fmt)
                             : std::to_chars(buf, buf + sizeof buf, v);
    EXPECT_EQ(r.ec, std::errc());
    // to_chars writes no closing null, so the end comes from r.ptr.
    return {buf, r.ptr};
}

template <class F>
std::string standIn(F v, std::optional<std::chars_format> fmt, std::optional<int> precision) {
    char buf[512];
    const auto r = precision ? fc::withPrecision(buf, buf + sizeof buf, v, *fmt, *precision)
                   : fmt     ? fc::shortest(buf, buf + sizeof buf, v, fc::styleOf(*fmt))
                             : fc::shortest(buf, buf + sizeof buf, v, fc::Style::Shortest);
    EXPECT_EQ(r.ec, std::errc());
    return {buf, r.ptr};
}

// Makes 19 comparisons for a value: one plain, then for each of three formats one without a
// precision and five with.
template <class F>
void expectSameText(F v) {
    using std::chars_format;
    // Gives 21 significant digits, more than the 17 that tell doubles apart, so a failure message
    // identifies the value.
    SCOPED_TRACE(native(v, chars_format::scientific, 20));
    EXPECT_EQ(standIn(v, {}, {}), native(v, {}, {}));
    for (chars_format f : {chars_format::fixed, chars_format::scientific, chars_format::general}) {
        EXPECT_EQ(standIn(v, f, {}), native(v, f, {}));
        for (int p : {0, 1, 3, 6, 17}) EXPECT_EQ(standIn(v, f, p), native(v, f, p));
    }
}

TEST(FloatChars, WritesWhatTheNativeLibraryWrites) {
    const double doubles[] = {0.0, -0.0, 1, -1, 0.1, 0.3, 2.5, 100, 1e5, 123456, 1e15, 1e16, 1e21, 1e22, 1e23,
                              123456789012.0, 1e-4, 1e-5, 0.000123, 5e-324, 2.2250738585072014e-308,
                              1.7976931348623157e308, 3.14159265358979, 9.999999999999999e22, 0.02,
                              1.0 / 3, 2.0 / 3, 1e300, 4.35, 0.5e-6, 86400, 86401, 1.0e-7,
                              std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
    for (double d : doubles) expectSameText(d);
    const float floats[] = {0.f, -0.f, 1.f, 0.1f, 0.3f, 1e5f, 16777216.f, 3.4028235e38f, 1.4e-45f, 1.17549435e-38f,
                            0.02f, 1200.5f, 1e-6f, 33.333f, std::numeric_limits<float>::infinity()};
    for (float f : floats) expectSameText(f);
}

TEST(FloatChars, WritesWhatTheNativeLibraryWritesForRandomBits) {
    std::mt19937_64 rng(24);
    for (int i = 0; i < 20000; ++i) {
        // Random bits spread the values over all exponents, where a uniform range would seldom
        // give a very small one.
        const auto d = std::bit_cast<double>(rng());
        const auto f = std::bit_cast<float>(static_cast<std::uint32_t>(rng()));
        if (std::isfinite(d)) {
            EXPECT_EQ(standIn(d, {}, {}), native(d, {}, {}));
            EXPECT_EQ(standIn(d, std::chars_format::general, 9), native(d, std::chars_format::general, 9));
        }
        if (std::isfinite(f)) {
            EXPECT_EQ(standIn(f, {}, {}), native(f, {}, {}));
        }
    }
}

TEST(FloatChars, RefusesABufferTooSmall) {
    char buf[4];
    EXPECT_EQ(fc::shortest(buf, buf + sizeof buf, 12345.0, fc::Style::Shortest).ec, std::errc::value_too_large);
    EXPECT_EQ(fc::withPrecision(buf, buf + sizeof buf, 1.5, std::chars_format::fixed, 3).ec,
              std::errc::value_too_large);
    // 1.50 fills the four bytes exactly, with no closing null; 12345 and 1.500 need five.
    EXPECT_EQ(fc::withPrecision(buf, buf + sizeof buf, 1.5, std::chars_format::fixed, 2).ec, std::errc());
    EXPECT_EQ(std::string(buf, 4), "1.50");
}

template <class F>
void expectSameReading(const std::string& text) {
    SCOPED_TRACE("\"" + text + "\"");
    // from_chars leaves its argument alone when it finds no number or one out of range, so 42 must
    // survive in both, and the comparison of values below covers failures too.
    F a = 42, b = 42;
    const auto ra = std::from_chars(text.data(), text.data() + text.size(), a);
    const auto rb = fc::read(text.data(), text.data() + text.size(), b, std::chars_format::general);
    EXPECT_EQ(rb.ec, ra.ec);
    EXPECT_EQ(rb.ptr - text.data(), ra.ptr - text.data());
    using Bits = std::conditional_t<sizeof(F) == 4, std::uint32_t, std::uint64_t>;
    if (std::isnan(a)) {
        EXPECT_TRUE(std::isnan(b));
    } else {
        // Bits rather than ==, which would take -0 for 0.
        EXPECT_EQ(std::bit_cast<Bits>(b), std::bit_cast<Bits>(a));
    }
}

TEST(FloatChars, ReadsWhatTheNativeLibraryReads) {
    // Whole, partial and refused texts: 1.5x is read up to the x, while +1 and a leading blank are
    // refused.
    const char* texts[] = {"0",      "-0",        "1",      "1.5x",     "12e3",   ".5",     "5.",    "1e",
                           "1e+",    "",          "-",      "+1",       " 1",     "abc",    "inf",   "-infinity",
                           "nan",    "nan(12)",   "1e999",  "-1e999",   "1e-999", "4e-320", "1e-46", "1e-45",
                           "3.4e38", "3.5e38",    "0e999",  "0.0000e5", "0x1p3",  "1e-310", "0.1",   "123456789012345678901234567890",
                           "2.4703282292062328e-324", "1.7976931348623159e308"};
    for (const char* t : texts) {
        // The same text can go differently by type: 3.5e38 is an ordinary double but more than the
        // largest float, about 3.4028e38, and 1e-46 is too small for a float.
        expectSameReading<double>(t);
        expectSameReading<float>(t);
    }
}

}  // namespace
