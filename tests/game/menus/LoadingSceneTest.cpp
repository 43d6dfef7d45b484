/*
 * Puts a loader and a slider into a world and follows the load of build index 1 frame by frame,
 * through the bar's value and the active scene's name.
 */
#include "game/menus/LoadingScene.hpp"

#include "game/GameTestSupport.hpp"
#include "MenuScenes.hpp"

namespace zandori::game::testing {
namespace {

class LoadingBar : public MenuScenes {
protected:
    Slider& build() {
        Slider& bar = world.createObject("Bar").AddComponent<Slider>();
        world.createObject("Loader").AddComponent<LoadingScene>().loadingBar = &bar;
        return bar;
    }
};

TEST_F(LoadingBar, ShowsTheProgressOfTheLoadOfBuildIndexOne) {
    Slider& bar = build();
    std::vector<float> seen;
    // The limit of ten samples ends the loop if the menu never opens.
    while (world.activeSceneName() != "GameMenu" && seen.size() < 10) {
        world.frame();
        // The bar belongs to the scene being replaced, so it is read only while that scene is
        // still active.
        if (world.activeSceneName() != "GameMenu") seen.push_back(bar.value);
    }
    EXPECT_EQ(world.activeSceneName(), "GameMenu");
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_FLOAT_EQ(seen[0], 0.f);
    EXPECT_FLOAT_EQ(seen[1], 0.3f);
}

TEST_F(LoadingBar, WithoutABuildIndexOneNothingLoadsAndTheBarStays) {
    ContentDir lonely;
    lonely.scene("Only", R"({"objects": []})");
    lonely.buildList({"Only"});
    // A one-entry build list has index 0 and nothing at 1.
    world.setContent(std::make_shared<JsonContent>(lonely.path()));
    Slider& bar = build();
    bar.SetValueWithoutNotify(0.25f);
    world.runFrames(5);
    EXPECT_EQ(world.log().count("build index 1 couldn't be loaded"), 1u);
    EXPECT_FLOAT_EQ(bar.value, 0.25f);
}

}  // namespace
}  // namespace zandori::game::testing
