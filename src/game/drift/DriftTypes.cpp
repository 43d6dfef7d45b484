/*
 * Fills the type registry with the drift mode's two shared asset types and its components, each
 * paired with a text name. The list creates no object and reads no scene: it only ties names to
 * classes.
 */
#include "engine/Reflect.hpp"
#include "game/drift/AnimateTextOnChange.hpp"
#include "game/drift/DriftGhost.hpp"
#include "game/drift/DriftModeEntry.hpp"
#include "game/drift/FpsDisplay.hpp"
#include "game/drift/GameplayManager.hpp"
#include "game/drift/MainMenuManager.hpp"
#include "game/drift/NoDriftZone.hpp"
#include "game/drift/PlayerManager.hpp"
#include "game/drift/RaceClockDisplay.hpp"
#include "game/drift/RaceResultsPanel.hpp"
#include "game/drift/SpeedLimitDisplayer.hpp"
#include "game/drift/StatsDisplayer.hpp"
#include "game/drift/ImageEffectsOptions.hpp"
#include "game/drift/NumberController.hpp"
#include "game/drift/OptionsManager.hpp"
#include "game/drift/PlayerCars.hpp"
#include "game/drift/Settings.hpp"
#include "game/drift/ZEZ_Watermark.hpp"

namespace zandori::game {

// Each name is spelled like its class, but nothing checks that the two agree: renaming a class in
// C++ leaves its registered name as it was until the text is changed too.
void registerDriftTypes() {
    auto& reg = TypeRegistry::instance();
    // Settings and PlayerCars go in through addAsset because they are assets, while the entries
    // after them are components and use add.
    reg.addAsset<Settings>("Settings");
    reg.addAsset<PlayerCars>("PlayerCars");
    reg.add<AnimateTextOnChange>("AnimateTextOnChange");
    reg.add<NumberController>("NumberController");
    reg.add<FpsDisplay>("FpsDisplay");
    reg.add<OptionsManager>("OptionsManager");
    reg.add<ImageEffectsOptions>("ImageEffectsOptions");
    reg.add<ZEZ_Watermark>("ZEZ_Watermark");
    reg.add<PlayerManager>("PlayerManager");
    reg.add<NoDriftZone>("NoDriftZone");
    reg.add<SpeedLimitDisplayer>("SpeedLimitDisplayer");
    reg.add<GameplayManager>("GameplayManager");
    reg.add<DriftGhost>("DriftGhost");
    reg.add<StatsDisplayer>("StatsDisplayer");
    reg.add<RaceClockDisplay>("RaceClockDisplay");
    reg.add<RaceResultsPanel>("RaceResultsPanel");
    reg.add<MainMenuManager>("MainMenuManager");
    reg.add<DriftModeEntry>("DriftModeEntry");
}

}  // namespace zandori::game
