/*
 * Number helpers for the drift game, plus a forwarder to the vehicle menu's achievements. Both
 * integer roundings end in held, which clamps to the int32 range.
 */
#include "game/drift/DriftSupport.hpp"

#include <charconv>
#include <cmath>
#include <limits>

#include "packages/vehiclemenu/Achievements.hpp"

namespace zandori::game {

bool UnlockDriftAchievement(std::string_view text) { return vehiclemenu::UnlockAchievement(text, true); }

namespace {
int32_t held(double v) {
    // NaN is sorted out first: it fails both comparisons below, and casting it to an integer is
    // undefined.
    if (std::isnan(v)) return 0;
    if (v >= double(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
    if (v <= double(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}
}  // namespace

// For 2.5, half is 1.25, which rounds to 1 and doubles to 2; 3.5 gives 1.75, then 2, then 4.
int32_t roundHalfEven(double value) {
    const double r = std::round(value);
    // std::round takes halves away from zero; step back to the even neighbour.
    const double even = std::fabs(value - std::trunc(value)) == 0.5 ? 2.0 * std::round(value / 2.0) : r;
    return held(even);
}

int32_t roundUp(double value) { return held(std::ceil(value)); }

std::string formatF0(float value) {
    const double r = std::round(double(value));
    if (!std::isfinite(r)) return std::isnan(r) ? "NaN" : (r > 0 ? "Infinity" : "-Infinity");
    char buf[64];
    // A value like -0.3 rounds to negative zero, which would print as "-0" without the swap.
    const auto res = std::to_chars(buf, buf + sizeof buf, r == 0 ? 0.0 : r, std::chars_format::fixed, 0);
    return std::string(buf, res.ptr);
}

std::string formatGeneral(float value) {
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, res.ptr);
}

}  // namespace zandori::game
