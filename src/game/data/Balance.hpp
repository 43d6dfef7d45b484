#pragma once
#include <cstdint>
#include <limits>

namespace zandori::game {

/// A sum or product of balances brought back into 32 bits: it stops at the
/// limits instead of wrapping round (a fortune turning into a debt).
inline int32_t clampToInt32(int64_t v) {
    if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}

/// `balance` + `amount`, stopping at the int32 limits.
inline int32_t addToBalance(int32_t balance, int32_t amount) { return clampToInt32(int64_t{balance} + amount); }

}  // namespace zandori::game
