/*
 * Adds the menu screen components to the shared type registry, each under its class name. The
 * names are plain strings, so renaming a class does not change its registered name.
 */
#include "engine/Reflect.hpp"
#include "game/menus/Loading.hpp"
#include "game/menus/LoadingScene.hpp"
#include "game/menus/ZandoriGameStudio_SelectPlayers.hpp"
#include "game/menus/ZandoriGame_GameMenu.hpp"
#include "game/menus/ZandoriGame_Store.hpp"

namespace zandori::game {

void registerMenuTypes() {
    auto& reg = TypeRegistry::instance();
    reg.add<Loading>("Loading");
    reg.add<LoadingScene>("LoadingScene");
    reg.add<ZandoriGame_GameMenu>("ZandoriGame_GameMenu");
    reg.add<ZandoriGameStudio_SelectPlayers>("ZandoriGameStudio_SelectPlayers");
    reg.add<ZandoriGame_Store>("ZandoriGame_Store");
}

}  // namespace zandori::game
