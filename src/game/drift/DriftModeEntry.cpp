/*
 * Plays the menu click and then loads the scene named by garageScene, which reflect exposes as a
 * field.
 */
#include "game/drift/DriftModeEntry.hpp"

#include "game/menus/MenuSupport.hpp"

namespace zandori::game {

void DriftModeEntry::OpenDriftGarage() {
    menus::clickSound();
    world().LoadScene(garageScene);
}

void DriftModeEntry::reflect(Reflect<DriftModeEntry>& r) {
    r.field("garageScene", &DriftModeEntry::garageScene).method("OpenDriftGarage", &DriftModeEntry::OpenDriftGarage);
}

}  // namespace zandori::game
