/*
 * Gathers the type registration of the engine, the packages and the game's subsystems into one
 * call. The subsystem functions are declared here by hand rather than through headers, so a new
 * subsystem needs both a declaration and a call.
 */
#include "game/GameTypes.hpp"

#include "engine/BuiltinTypes.hpp"
#include "packages/PackageTypes.hpp"

namespace zandori::game {

// Each subsystem registers its own types.
void registerDataTypes();
void registerMissionTypes();
void registerMissionVolumeTypes();
void registerSettingsTypes();
void registerMenuTypes();
void registerLevelTypes();
void registerModeTypes();
void registerCustomizationTypes();
void registerAdsTypes();
void registerDriftTypes();
void registerCameraTypes();
void registerTrafficTypes();
void registerEnvironmentTypes();
void registerBehaviourTypes();

void registerGameTypes() {
    // A static local is initialized once, even when threads arrive together, so later calls skip
    // the list. If a registration throws, the next call runs the list again from the top.
    static const bool done = [] {
        registerBuiltinTypes();
        registerPackageTypes();
        registerDataTypes();
        registerMissionTypes();
        registerMissionVolumeTypes();
        registerSettingsTypes();
        registerMenuTypes();
        registerLevelTypes();
        registerModeTypes();
        registerCustomizationTypes();
        registerAdsTypes();
        registerDriftTypes();
        registerCameraTypes();
        registerTrafficTypes();
        registerEnvironmentTypes();
        registerBehaviourTypes();
        return true;
    }();
    (void)done;
}

}  // namespace zandori::game
