#pragma once
#include <charconv>
#include <cmath>
#include <cstdint>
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

}  // namespace zandori::app
