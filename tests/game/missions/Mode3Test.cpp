/*
 * Checks that PlayLevel stores the chosen level in HiddenData and leaves the scene change to the
 * selection screen, which shows its overlay first and loads later. One test has that screen in the
 * scene and one does not, which separates the two steps.
 */
#include "game/missions/Mode3.hpp"

#include "game/menus/ZandoriGame_MissionSelectionData.hpp"
#include "game/missions/ModeHandlerFixture.hpp"

namespace zandori::game::testing {
namespace {

using Mode3Test = ModeHandlerTest;

TEST_F(Mode3Test, ALevelStartsThroughTheSelectionScreensOverlayAndRaceTrackScene) {
    addTargetScenes();
    loadScene("Select_Level", R"({"objects": [
        {"name": "Loading", "active": false},
        {"name": "Screen", "components": [{"type": "ZandoriGame_MissionSelectionData", "MODE_4": "RaceTrack1",
            "LoadingScreen": "Loading"}]},
        {"name": "Levels", "components": [{"type": "Mode3"}]}]})");
    prefs().SetInt("Mode", 3);
    component<Mode3>("Levels").PlayLevel(4);
    EXPECT_EQ(HiddenData::Instance().CurrentMission, 4);
    EXPECT_TRUE(active("Loading"));
    // The load is due five seconds after the call, and the checks at 4.9 and 5.1 seconds sit on
    // either side of it.
    world.advance(4.9);
    EXPECT_EQ(world.activeSceneName(), "Select_Level");
    world.advance(0.2);
    EXPECT_EQ(world.activeSceneName(), "RaceTrack1");
    EXPECT_EQ(prefs().GetInt("Mode"), 3);
}

TEST_F(Mode3Test, WithoutASelectionScreenTheLevelIsChosenButNothingLoads) {
    addTargetScenes();
    loadScene("Summer_6_day", R"({"objects": [{"name": "Levels", "components": [{"type": "Mode3"}]}]})");
    auto& mode3 = component<Mode3>("Levels");
    // Going through world.call sends the failure to the log instead of out of the test, so the
    // level stored before it can still be checked.
    world.call(mode3, *mode3.type()->findMethod("PlayLevel"), Arg{int64_t{2}});
    EXPECT_EQ(HiddenData::Instance().CurrentMission, 2);
    EXPECT_EQ(world.log().count("PlayLevel"), 1u);
    // Six seconds outlast the five-second delay, so a load that was still pending would show.
    world.advance(6);
    EXPECT_EQ(world.activeSceneName(), "Summer_6_day");
}

}  // namespace
}  // namespace zandori::game::testing
