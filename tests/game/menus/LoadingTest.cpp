/*
 * Plays the splash at half speed, so five game seconds take ten: still waiting at 4.9, gone by
 * 5.1.
 */
#include "game/menus/Loading.hpp"

#include "MenuScenes.hpp"

namespace zandori::game::testing {
namespace {

class Boot : public MenuScenes {};

TEST_F(Boot, TheSplashWaitsFiveSecondsOfGameTime) {
    world.loadSceneNow("Loading");
    world.frame();
    world.clocks().timeScale = 0.5f;
    world.advance(9.8);  // 4.9 s of game time
    EXPECT_EQ(world.activeSceneName(), "Loading");
    world.advance(0.4);
    EXPECT_EQ(world.activeSceneName(), "GameMenu");
}

}  // namespace
}  // namespace zandori::game::testing
