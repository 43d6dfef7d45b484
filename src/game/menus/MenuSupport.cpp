/*
 * Gives the menu screens short calls over the preferences store, scene loading and the click
 * sound. Purchases are one text entry per car id, with purchaseKey building the key for both
 * reading and writing.
 */
#include "game/menus/MenuSupport.hpp"

#include "engine/World.hpp"
#include "engine/prefs/PreferencesStore.hpp"
#include "game/settings/ZandoriGame_Studio_MangeMusic.hpp"

namespace zandori::game::menus {

std::string purchaseKey(int32_t playerID) { return "UnlockedPlayer" + std::to_string(playerID); }

// Compares the whole text, so any other stored value counts as not bought.
bool isPurchased(int32_t playerID) { return World::current().prefs().GetString(purchaseKey(playerID)) == kPurchased; }

void markPurchased(int32_t playerID) { World::current().prefs().SetString(purchaseKey(playerID), kPurchased); }

void markCarsPurchased(int32_t count) {
    PreferencesStore& prefs = World::current().prefs();
    // A count of 3 writes ids 0, 1 and 2; zero or less writes nothing.
    for (int32_t id = 0; id < count; ++id) prefs.SetString(purchaseKey(id), kPurchased);
}

int32_t savedInt(std::string_view key) { return World::current().prefs().GetInt(key, 0); }

void saveInt(std::string_view key, int32_t value) { World::current().prefs().SetInt(key, value); }

std::shared_ptr<AsyncLoad> loadSceneAsync(Scenes scene) { return LoadSceneAsync(scene); }

void clickSound() { ZandoriGame_Studio_MangeMusic::PlayClickSound(); }

}  // namespace zandori::game::menus
