#pragma once
// Floating-point std::to_chars and std::from_chars for the browser build, whose
// C++ library has them for integers only. They give exactly what the native
// library gives, so numbers read and print the same on both:
// - to_chars without a precision writes the shortest digits that read back to
//   the same value: fixed or scientific, whichever is shorter (fixed on a tie),
//   or in the form asked for (general: scientific where printf's %g would use
//   it); with a precision, what printf's %f, %e or %g writes;
// - from_chars reads with fast_float (Debian's libfast-float-dev) and reports
//   a finite text whose value overflows, or a non-zero one that comes to zero,
//   as out of range, leaving the value untouched.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <system_error>

#include <fast_float/fast_float.h>

namespace zandori::float_chars {

inline std::to_chars_result put(char* first, char* last, std::string_view text) {
    if (static_cast<size_t>(last - first) < text.size()) return {last, std::errc::value_too_large};
    std::memcpy(first, text.data(), text.size());
    return {first + text.size(), std::errc()};
}

template <class F>
bool readsBack(const char* text, F v) {
    if constexpr (sizeof(F) == sizeof(float))
        return std::strtof(text, nullptr) == v;
    else
        return std::strtod(text, nullptr) == v;
}

/// The fewest digits after the point with which "%.*e" reads back to `v` (finite,
/// not zero): printf rounds correctly, so the first that reads back is the
/// shortest correctly rounded form.
template <class F>
int shortestPrecision(F v, char (&buf)[64]) {
    constexpr int most = sizeof(F) == sizeof(float) ? 8 : 16;
    for (int p = 0; p < most; ++p) {
        std::snprintf(buf, sizeof buf, "%.*e", p, static_cast<double>(v));
        if (readsBack(buf, v)) return p;
    }
    std::snprintf(buf, sizeof buf, "%.*e", most, static_cast<double>(v));
    return most;
}

/// `v`, whose shortest digits are `digits` (no point) times 10^exp10, without
/// an exponent: a whole number with all its digits (they are exact), else the
/// digits with the point set in.
template <class F>
std::string fixedForm(F v, bool negative, std::string_view digits, int exp10) {
    const int count = static_cast<int>(digits.size());
    if (exp10 >= count - 1) {
        std::string out(static_cast<size_t>(std::snprintf(nullptr, 0, "%.0f", static_cast<double>(v))) + 1, '\0');
        std::snprintf(out.data(), out.size(), "%.0f", static_cast<double>(v));
        out.pop_back();
        return out;
    }
    std::string out = negative ? "-" : "";
    if (exp10 < 0) {
        out += "0.";
        out.append(static_cast<size_t>(-exp10 - 1), '0');
        out += digits;
    } else {
        out += digits.substr(0, static_cast<size_t>(exp10) + 1);
        out += '.';
        out += digits.substr(static_cast<size_t>(exp10) + 1);
    }
    return out;
}

enum class Style { Shortest, Fixed, Scientific, General };

template <class F>
std::to_chars_result shortest(char* first, char* last, F v, Style style) {
    if (std::isnan(v)) return put(first, last, std::signbit(v) ? "-nan" : "nan");
    if (std::isinf(v)) return put(first, last, v < 0 ? "-inf" : "inf");
    const bool negative = std::signbit(v);
    if (v == 0) {
        if (style == Style::Scientific) return put(first, last, negative ? "-0e+00" : "0e+00");
        return put(first, last, negative ? "-0" : "0");
    }
    char sci[64];
    shortestPrecision(v, sci);
    // sci is "[-]d[.ddd]e[+-]XX": take the digits and the exponent apart.
    const char* p = sci + (negative ? 1 : 0);
    const char* e = std::strchr(p, 'e');
    char digits[32];
    size_t count = 0;
    for (const char* q = p; q < e; ++q)
        if (*q != '.') digits[count++] = *q;
    const int exp10 = std::atoi(e + 1);
    const std::string f = fixedForm(v, negative, {digits, count}, exp10);
    const std::string_view s = sci;
    switch (style) {
        case Style::Fixed: return put(first, last, f);
        case Style::Scientific: return put(first, last, s);
        // Scientific for an exponent where printf's %g (precision 6) would use it.
        case Style::General: return put(first, last, exp10 < -4 || exp10 >= 6 ? s : std::string_view(f));
        case Style::Shortest: break;
    }
    return put(first, last, f.size() <= s.size() ? std::string_view(f) : s);
}

inline Style styleOf(std::chars_format fmt) {
    if (fmt == std::chars_format::fixed) return Style::Fixed;
    if (fmt == std::chars_format::scientific) return Style::Scientific;
    return Style::General;
}

template <class F>
std::to_chars_result withPrecision(char* first, char* last, F v, std::chars_format fmt, int precision) {
    if (precision < 0) precision = 6;  // as printf takes a negative precision
    const char* format = fmt == std::chars_format::fixed ? "%.*f" : fmt == std::chars_format::scientific ? "%.*e" : "%.*g";
    const int n = std::snprintf(nullptr, 0, format, precision, static_cast<double>(v));
    if (n < 0) return {last, std::errc::value_too_large};
    std::string text(static_cast<size_t>(n) + 1, '\0');  // snprintf's zero byte need not fit the caller's buffer
    std::snprintf(text.data(), text.size(), format, precision, static_cast<double>(v));
    text.pop_back();
    return put(first, last, text);
}

template <class F>
std::from_chars_result read(const char* first, const char* last, F& value, std::chars_format fmt) {
    F parsed{};
    // The two libraries number their formats differently.
    const bool fixed = (fmt & std::chars_format::fixed) == std::chars_format::fixed;
    const bool scientific = (fmt & std::chars_format::scientific) == std::chars_format::scientific;
    const auto format = fixed && scientific ? fast_float::chars_format::general
                        : fixed             ? fast_float::chars_format::fixed
                                            : fast_float::chars_format::scientific;
    const auto r = fast_float::from_chars(first, last, parsed, format);
    if (r.ec != std::errc()) return {r.ptr, r.ec};
    const char* p = first + (first < r.ptr && *first == '-' ? 1 : 0);
    const bool literal = p < r.ptr && (*p == 'i' || *p == 'I' || *p == 'n' || *p == 'N');
    if (!literal) {
        if (std::isinf(parsed)) return {r.ptr, std::errc::result_out_of_range};
        if (parsed == 0) {
            for (const char* q = p; q < r.ptr && *q != 'e' && *q != 'E'; ++q)
                if (*q >= '1' && *q <= '9') return {r.ptr, std::errc::result_out_of_range};
        }
    }
    value = parsed;
    return {r.ptr, std::errc()};
}

}  // namespace zandori::float_chars
