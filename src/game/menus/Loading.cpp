/*
 * Waits, then loads the configured scene. Start launches the routine by name, so that string must
 * match the one in reflect.
 */
#include "game/menus/Loading.hpp"

#include "game/menus/MenuSupport.hpp"

namespace zandori::game {

void Loading::Start() { StartCoroutine("MainMenu"); }

TimedRoutine Loading::MainMenu() {
    co_await Seconds{5};
    menus::loadSceneAsync(MainMenuScene);
}

void Loading::reflect(Reflect<Loading>& r) {
    r.field("MainMenuScene", &Loading::MainMenuScene).method("MainMenu", &Loading::MainMenu);
}

}  // namespace zandori::game
