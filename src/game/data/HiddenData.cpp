/*
 * Keeps the player's balances and progress as integers in the current world's preferences, one key
 * per property, with a default for a key not yet stored. Setting coins or gems also calls the
 * listeners, after the write, so a listener that reads the balance gets the new one.
 */
#include "game/data/HiddenData.hpp"

#include "engine/World.hpp"
#include "engine/prefs/PreferencesStore.hpp"

namespace zandori::game {

ProcessValue<HiddenData> HiddenData::instance;
ProcessValue<Notification> HiddenData::allCashUpdate;
ProcessValue<Notification> HiddenData::allDaimondUpdate;

namespace {
// Looked up on every call, so a change of the current world takes effect at once.
PreferencesStore& store() { return World::current().prefs(); }
int32_t read(const char* key, int32_t def) { return store().GetInt(key, def); }
void write(const char* key, int32_t value) { store().SetInt(key, value); }
}  // namespace

HiddenData::HiddenData() = default;

int32_t HiddenData::Coins() const { return read("coins", 0); }
void HiddenData::Coins(int32_t value) {
    write("coins", value);
    // The old and new balance are not compared, so writing the same value again still notifies.
    if (!allCashUpdate.value.empty()) allCashUpdate.value.invoke();
}

int32_t HiddenData::Gems() const { return read("gems", 0); }
void HiddenData::Gems(int32_t value) {
    write("gems", value);
    if (!allDaimondUpdate.value.empty()) allDaimondUpdate.value.invoke();
}

int32_t HiddenData::checkAd() const { return read("removeads", 0); }
void HiddenData::checkAd(int32_t value) { write("removeads", value); }
int32_t HiddenData::finalPlayer() const { return read("selectedPlayer", 0); }
void HiddenData::finalPlayer(int32_t value) { write("selectedPlayer", value); }
// Reads as 1 until a level is stored, unlike the balances, which begin at 0.
int32_t HiddenData::Mission() const { return read("Level", 1); }
void HiddenData::Mission(int32_t value) { write("Level", value); }
int32_t HiddenData::Race_Track_missions() const { return read("Race_Track_missions", 1); }
void HiddenData::Race_Track_missions(int32_t value) { write("Race_Track_missions", value); }
int32_t HiddenData::ModeID() const { return read("playMode", 1); }
void HiddenData::ModeID(int32_t value) { write("playMode", value); }

}  // namespace zandori::game
