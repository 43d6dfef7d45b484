#include "engine/Reflect.hpp"
#include "game/drift/AnimateTextOnChange.hpp"
#include "game/drift/FpsDisplay.hpp"
#include "game/drift/ImageEffectsOptions.hpp"
#include "game/drift/NumberController.hpp"
#include "game/drift/OptionsManager.hpp"
#include "game/drift/PlayerCars.hpp"
#include "game/drift/Settings.hpp"
#include "game/drift/ZEZ_Watermark.hpp"

namespace zandori::game {

void registerDriftTypes() {
    auto& reg = TypeRegistry::instance();
    reg.addAsset<Settings>("Settings");
    reg.addAsset<PlayerCars>("PlayerCars");
    reg.add<AnimateTextOnChange>("AnimateTextOnChange");
    reg.add<NumberController>("NumberController");
    reg.add<FpsDisplay>("FpsDisplay");
    reg.add<OptionsManager>("OptionsManager");
    reg.add<ImageEffectsOptions>("ImageEffectsOptions");
    reg.add<ZEZ_Watermark>("ZEZ_Watermark");
}

}  // namespace zandori::game
