#pragma once
#include <cstdint>

#include "engine/Saturating.hpp"

namespace zandori::game {

/// `balance` + `amount`, stopping at the int32 limits instead of wrapping.
constexpr int32_t addToBalance(int32_t balance, int32_t amount) { return saturatingAdd(balance, amount); }

/// `balance` - `price`, stopping at the int32 limits (a negative price in the editor
/// data pays the player instead of wrapping the balance round).
constexpr int32_t takeFromBalance(int32_t balance, int32_t price) { return saturatingSubtract(balance, price); }

}  // namespace zandori::game
