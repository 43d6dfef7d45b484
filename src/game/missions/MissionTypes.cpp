/*
 * Adds the mission manager component to the type registry under its class name.
 */
#include "engine/Reflect.hpp"
#include "game/missions/ZandoriGameStudio_GameManger.hpp"

namespace zandori::game {

void registerMissionTypes() {
    auto& reg = TypeRegistry::instance();
    reg.add<ZandoriGameStudio_GameManger>("ZandoriGameStudio_GameManger");
}

}  // namespace zandori::game
