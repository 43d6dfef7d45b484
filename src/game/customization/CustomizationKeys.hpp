#pragma once
// The saved keys of the garage and of the cars that show what it sold. A key is
// its kind's word with the car id and then the item index appended in decimal,
// with nothing in between: car 1 item 12 and car 11 item 2 read the same key.
#include <cstdint>
#include <string>
#include <string_view>

namespace zandori::game::customization {

/// What every item but the car's own costs, in coins.
inline constexpr int32_t kItemPrice = 100;
/// The value a bought item holds under its purchase key; anything else is unbought.
inline constexpr int32_t kBought = 2;

// Purchase markers: kind + id + index.
inline constexpr std::string_view kColorPurchased = "colorPurchased";
inline constexpr std::string_view kTyrePurchased = "tyrePurchased";
inline constexpr std::string_view kSpoilerPurchased = "spoilerPurchased";
inline constexpr std::string_view kDecalsPurchased = "decalsPurchased";

// The car's current choice: kind + id.
inline constexpr std::string_view kPlayerTyres = "PlayerTyres";
inline constexpr std::string_view kPlayerSpoilers = "PlayerSpoilers";
inline constexpr std::string_view kPlayerDecals = "PlayerDecals";

/// `kind` + id + index, e.g. "tyrePurchased72" for car 7, tyre set 2.
std::string itemKey(std::string_view kind, int32_t playerID, int32_t index);
/// `kind` + id, e.g. "PlayerTyres7".
std::string choiceKey(std::string_view kind, int32_t playerID);
/// "PlayerColor" + id + "playerStats": the saved paint of a car.
std::string colorChoiceKey(int32_t playerID);

/// Whether the item is saved as bought (exactly kBought under its key).
bool isBought(std::string_view kind, int32_t playerID, int32_t index);
/// Saves the item as bought.
void markBought(std::string_view kind, int32_t playerID, int32_t index);

}  // namespace zandori::game::customization
