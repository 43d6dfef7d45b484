#pragma once
// Sums of saved and in-memory 32-bit integers (balances, counters, scores, levels)
// stop at the limits instead of wrapping round: a fortune must never turn into a
// debt, nor a counter at its top into a negative one.
#include <cstdint>
#include <limits>

namespace zandori {

/// `v` brought back into 32 bits: values past a limit become that limit.
constexpr int32_t clampToInt32(int64_t v) {
    if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}

/// `value` + `amount`, stopping at the int32 limits.
constexpr int32_t saturatingAdd(int32_t value, int32_t amount) { return clampToInt32(int64_t{value} + amount); }

/// `value` - `amount`, stopping at the int32 limits (a negative price adds).
constexpr int32_t saturatingSubtract(int32_t value, int32_t amount) { return clampToInt32(int64_t{value} - amount); }

}  // namespace zandori
