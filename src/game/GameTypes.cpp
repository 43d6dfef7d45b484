#include "game/GameTypes.hpp"

#include "engine/BuiltinTypes.hpp"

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

void registerGameTypes() {
    static const bool done = [] {
        registerBuiltinTypes();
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
        return true;
    }();
    (void)done;
}

}  // namespace zandori::game
