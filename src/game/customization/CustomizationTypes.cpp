/*
 * Adds the garage and the customizable car to the shared type registry under strings equal to
 * their class names.
 */
#include "engine/Reflect.hpp"
#include "game/customization/ZandoriGame_Studio_Customize.hpp"
#include "game/customization/ZandoriGame_Studio_PlayerCustomiz.hpp"

namespace zandori::game {

void registerCustomizationTypes() {
    auto& reg = TypeRegistry::instance();
    reg.add<ZandoriGame_Studio_PlayerCustomiz>("ZandoriGame_Studio_PlayerCustomiz");
    reg.add<ZandoriGame_Studio_Customize>("ZandoriGame_Studio_Customize");
}

}  // namespace zandori::game
