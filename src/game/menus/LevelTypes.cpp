/*
 * Adds the mission selection data type to the type registry under its class name.
 */
#include "engine/Reflect.hpp"
#include "game/menus/ZandoriGame_MissionSelectionData.hpp"

namespace zandori::game {

void registerLevelTypes() {
    TypeRegistry::instance().add<ZandoriGame_MissionSelectionData>("ZandoriGame_MissionSelectionData");
}

}  // namespace zandori::game
