/*
 * Enters the vehicle menu's two classes in the shared type registry, each under its class name as
 * text.
 */
#include "engine/Reflect.hpp"
#include "packages/vehiclemenu/InfoPopup.hpp"
#include "packages/vehiclemenu/ModificationHandler.hpp"

namespace zandori::vehiclemenu {

void registerVehicleMenuTypes() {
    auto& reg = TypeRegistry::instance();
    reg.add<InfoPopup>("InfoPopup");
    reg.add<ModificationHandler>("ModificationHandler");
}

}  // namespace zandori::vehiclemenu
