#pragma once
#include <charconv>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <cstdio>
#include <string>

namespace zandori::app {

/// The whole text as a 32-bit integer (no trailing characters, no overflow).
inline bool parseInt32(const std::string& s, int32_t& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc{} && p == s.data() + s.size();
}

/// The whole text as a finite 32-bit float.
inline bool parseFloat(const std::string& s, float& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc{} && p == s.data() + s.size() && std::isfinite(out);
}

/// A number for messages and saves: the shortest text that reads back as the same
/// value of its type (86400, 0.5, 3.4028235e+38; 0.1f as 0.1).
template <std::floating_point T>
std::string numberText(T v) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc{} ? std::string(buf, end) : std::string("?");
}

/// A number for tables and pictures: rounded to at most `decimals` places,
/// without trailing zeros, and no sign on a zero (12.5, 3, 0.25).
inline std::string decimalText(double v, int decimals) {
    if (!std::isfinite(v)) return "0";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    std::string s = buf;
    if (s.find('.') != std::string::npos) {
        while (s.back() == '0') s.pop_back();
        if (s.back() == '.') s.pop_back();
    }
    return s == "-0" ? "0" : s;
}

/// Reads the whole text as a finite number from `lo` to `hi`. Returns the empty
/// string, or why the text is refused: "\"abc\" is not a number", "inf is not a
/// finite number", "1e9 is out of range (0 to 86400)". `range` names the bounds in
/// that message when the numbers themselves would not read well.
inline std::string readNumber(const std::string& s, double lo, double hi, double& out, const char* range = nullptr) {
    const char* first = s.data();
    const char* last = s.data() + s.size();
    auto [p, ec] = std::from_chars(first, last, out);
    const auto outOfRange = [&] {
        return s + " is out of range (" + (range ? std::string(range) : numberText(lo) + " to " + numberText(hi)) + ")";
    };
    if (ec == std::errc::result_out_of_range && p == last) return outOfRange();
    if (ec != std::errc{} || p != last) return "\"" + s + "\" is not a number";
    if (!std::isfinite(out)) return s + " is not a finite number";
    if (out < lo || out > hi) return outOfRange();
    return {};
}

/// Reads the whole text as a 32-bit integer, with the same kinds of reasons.
inline std::string readInt32(const std::string& s, int32_t& out) {
    if (parseInt32(s, out)) return {};
    double d = 0;
    const std::string why = readNumber(s, -2147483648.0, 2147483647.0, d);
    if (!why.empty()) return why;
    return s + " is not an integer";
}

/// Reads the whole text as a finite 32-bit float, with the same kinds of reasons.
inline std::string readFloat(const std::string& s, float& out) {
    double d = 0;
    const std::string why = readNumber(s, -3.4028234663852886e38, 3.4028234663852886e38, d, "a 32-bit float, about -3.4e38 to 3.4e38");
    if (!why.empty()) return why;
    // Read as a float itself: through a double, a rare text would round twice.
    if (!parseFloat(s, out)) out = static_cast<float>(d);
    return {};
}

}  // namespace zandori::app
