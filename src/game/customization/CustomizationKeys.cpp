/*
 * Builds the preference keys for purchases and current choices, and reads and writes the purchase
 * markers, so that writer and reader agree on the same text.
 */
#include "game/customization/CustomizationKeys.hpp"

#include "engine/World.hpp"
#include "engine/prefs/PreferencesStore.hpp"
#include "game/customization/playerStats.hpp"

namespace zandori::game::customization {

std::string itemKey(std::string_view kind, int32_t playerID, int32_t index) {
    return std::string(kind) + std::to_string(playerID) + std::to_string(index);
}

std::string choiceKey(std::string_view kind, int32_t playerID) { return std::string(kind) + std::to_string(playerID); }

std::string colorChoiceKey(int32_t playerID) {
    // Car 7 gives "PlayerColor7playerStats".
    return "PlayerColor" + std::to_string(playerID) + std::string(playerStats::kTextForm);
}

bool isBought(std::string_view kind, int32_t playerID, int32_t index) {
    // A key that was never saved reads as 0, which differs from kBought, so the item counts as
    // unbought.
    return World::current().prefs().GetInt(itemKey(kind, playerID, index), 0) == kBought;
}

void markBought(std::string_view kind, int32_t playerID, int32_t index) {
    World::current().prefs().SetInt(itemKey(kind, playerID, index), kBought);
}

}  // namespace zandori::game::customization
