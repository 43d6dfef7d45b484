/*
 * Writes a debug line to the world's log before asking the device to quit.
 */
#include "game/behaviours/QUITGAME.hpp"

namespace zandori::game {

void QUITGAME::QuitGame() {
    world().log().debug("Quitting the game...");
    world().device().Quit();
}

void QUITGAME::reflect(Reflect<QUITGAME>& r) { r.method("QuitGame", &QUITGAME::QuitGame); }

}  // namespace zandori::game
