#pragma once
// Small pieces the menu screens share: the saved counters they read, the car
// purchase marker, and asynchronous loads by scene value.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "game/core/Scenes.hpp"

namespace zandori {
struct AsyncLoad;
}

namespace zandori::game::menus {

/// The value a bought car holds under its purchase key.
inline constexpr std::string_view kPurchased = "Purchased";

/// "UnlockedPlayer" followed by the car id in decimal.
std::string purchaseKey(int32_t playerID);
/// Whether the car with that id is saved as bought (exactly "Purchased").
bool isPurchased(int32_t playerID);
/// Saves the car with that id as bought.
void markPurchased(int32_t playerID);
/// Saves every car id from 0 to count - 1 as bought.
void markCarsPurchased(int32_t count);

/// An integer of the store, 0 when missing.
int32_t savedInt(std::string_view key);
void saveInt(std::string_view key, int32_t value);

/// Starts an asynchronous load of the scene named by `scene`; a value with no
/// scene name is bad scene data.
std::shared_ptr<AsyncLoad> loadSceneAsync(Scenes scene);

/// The click every menu button makes, when a music manager exists.
void clickSound();

}  // namespace zandori::game::menus
