/*
 * Adds the environment components to the shared type registry, each under its class name. A new
 * component needs both its include and its add line here.
 */
#include "engine/Reflect.hpp"
#include "game/environment/ChildFlare.hpp"
#include "game/environment/LensFlareBrightness.hpp"
#include "game/environment/RainCameraTrigger.hpp"
#include "game/environment/ThunderLight.hpp"

namespace zandori::game {

void registerEnvironmentTypes() {
    auto& reg = TypeRegistry::instance();
    reg.add<ThunderLight>("ThunderLight");
    reg.add<RainCameraTrigger>("RainCameraTrigger");
    reg.add<LensFlareBrightness>("LensFlareBrightness");
    reg.add<ChildFlare>("ChildFlare");
}

}  // namespace zandori::game
