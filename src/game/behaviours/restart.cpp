/*
 * Reloads by passing the active scene's own name back to the world's loader.
 */
#include "game/behaviours/restart.hpp"

namespace zandori::game {

void restart::RestartGame() { world().LoadScene(world().activeSceneName()); }

void restart::reflect(Reflect<restart>& r) { r.method("RestartGame", &restart::RestartGame); }

}  // namespace zandori::game
