/*
 * Enters the settings components in the shared type registry, each under a string equal to its
 * class name. GraphicPresets is abstract, so its two concrete panels are entered in its place.
 */
#include "engine/Reflect.hpp"
#include "game/settings/PM_GraphicCustom.hpp"
#include "game/settings/SoundControl.hpp"
#include "game/settings/VolumeControl.hpp"
#include "game/settings/ZandoriGame_Studio_GraphicCustom.hpp"
#include "game/settings/ZandoriGame_Studio_MangeMusic.hpp"

namespace zandori::game {

void registerSettingsTypes() {
    auto& reg = TypeRegistry::instance();
    reg.add<ZandoriGame_Studio_MangeMusic>("ZandoriGame_Studio_MangeMusic");
    reg.add<VolumeControl>("VolumeControl");
    reg.add<SoundControl>("SoundControl");
    reg.add<ZandoriGame_Studio_GraphicCustom>("ZandoriGame_Studio_GraphicCustom");
    reg.add<PM_GraphicCustom>("PM_GraphicCustom");
}

}  // namespace zandori::game
