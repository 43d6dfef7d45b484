/*
 * Tests the manager's buttons: next, retry and menu. A press plays the click through the music
 * manager, shows the loading screen and starts an asynchronous scene load; next also changes
 * CurrentMission first. The fixture builds the music object before any manager exists, and tests
 * run a frame before pressing so the manager has started.
 */
#include <set>

#include "ManagerTestScene.hpp"
#include "engine/scene/AudioSource.hpp"
#include "game/settings/ZandoriGame_Studio_MangeMusic.hpp"

namespace zandori::game::testing {
namespace {

class ManagerNavigation : public ManagerScene {
protected:
    // The audio source and both music children hang on one object, so destroying that object
    // removes the whole music manager at once.
    ManagerNavigation() {
        GameObject& musicObject = world.createObject("Music");
        music = &musicObject.AddComponent<ZandoriGame_Studio_MangeMusic>();
        music->musicSource = &musicObject.AddComponent<AudioSource>();
        music->btnMusic = "click";
        music->GameMenuMusic = world.createObject("MenuMusic", &musicObject.transform());
        music->GamePlayMusic = world.createObject("PlayMusic", &musicObject.transform());
    }
    int clicks() { return world.audio().playOnceCount("click"); }
    /// The scene loads asynchronously: a few frames.
    void settle() { world.runFrames(5); }

    ZandoriGame_Studio_MangeMusic* music = nullptr;
};

TEST_F(ManagerNavigation, NextGoesToTheFollowingMissionAndReloadsThePlayScene) {
    for (int i = 0; i < 6; ++i) addMission(missions);
    auto& m = makeManager(1, 2);
    world.frame();
    m.NextBtn();
    EXPECT_EQ(HiddenData::Instance().CurrentMission, 3);
    EXPECT_TRUE(active(elements.LoadingScreen));
    EXPECT_EQ(clicks(), 1);
    settle();
    EXPECT_EQ(world.activeSceneName(), "Play_Game");
}

TEST_F(ManagerNavigation, NextAfterTheLastLevelDrawsAnEarlierOne) {
    // Mode, CurrentMission, MissionCanPlay -> the draws' range [0, end).
    struct Case {
        int mode, current, canPlay, end;
    };
    // Mission 5 is the last of 6, so the draw covers 0 to 4; mission 9, past the end, gets the
    // same range. In mode 4 mission 4 already draws, from 0 to 3. With a single level the range is
    // kept at one value, so the draw gives 0 and is never empty.
    const Case cases[] = {{1, 5, 6, 5}, {1, 9, 6, 5}, {4, 4, 6, 4}, {1, 0, 1, 1}};
    for (int i = 0; i < 10; ++i) addMission(missions);
    auto& m = makeManager(1, 0);
    world.frame();
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "mode " << c.mode << ", mission " << c.current);
        prefs().SetInt("Mode", c.mode);
        m.MissionCanPlay = c.canPlay;
        std::set<int> drawn;
        // Fixed seeds make the draws repeatable, and sixty of them are enough to hit each of at
        // most five values.
        for (uint32_t seed = 1; seed <= 60; ++seed) {
            world.random().seed(seed);
            // NextBtn overwrites CurrentMission, so it is put back before each press; otherwise a
            // drawn 2 would simply step to 3 next time.
            HiddenData::Instance().CurrentMission = c.current;
            m.NextBtn();
            drawn.insert(HiddenData::Instance().CurrentMission);
        }
        EXPECT_EQ(*drawn.begin(), 0);
        EXPECT_EQ(*drawn.rbegin(), c.end - 1);
        EXPECT_EQ(static_cast<int>(drawn.size()), c.end);  // every earlier level comes up
    }
}

TEST_F(ManagerNavigation, NextStepsRaceTracksAndLeavesOtherModesAlone) {
    addMission(races);
    auto& m = makeManager(4, 0);
    world.frame();
    m.NextBtn();
    EXPECT_EQ(HiddenData::Instance().CurrentMission, 1);
    // The mode is looked up at the press, so changing the preference affects a manager that is
    // already running.
    prefs().SetInt("Mode", 2);
    m.NextBtn();
    EXPECT_EQ(HiddenData::Instance().CurrentMission, 1);
}

TEST_F(ManagerNavigation, RetryResetsTheTimeScaleAndReloadsThePlayScene) {
    addMission(missions);
    auto& m = makeManager(1, 0);
    world.frame();
    // Pausing sets the time scale to 0, which makes the reset to 1 by restart visible.
    m.gamePause();
    m.restart();
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
    EXPECT_TRUE(active(elements.LoadingScreen));
    EXPECT_EQ(clicks(), 1);
    settle();
    EXPECT_EQ(world.activeSceneName(), "Play_Game");
}

TEST_F(ManagerNavigation, MenuKeepsTheTimeScaleAndLoadsTheGameMenu) {
    addMission(missions);
    auto& m = makeManager(1, 0);
    world.frame();
    m.gamePause();
    m.Go_GameMenu();
    EXPECT_TRUE(active(elements.LoadingScreen));
    EXPECT_EQ(clicks(), 1);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0);
    // A paused game still loads: scene loads do not wait for game time.
    settle();
    EXPECT_EQ(world.activeSceneName(), "GameMenu");
}

TEST_F(ManagerNavigation, ButtonSoundWithoutAMusicManagerIsSilent) {
    addMission(missions);
    auto& m = makeManager(1, 0);
    world.frame();
    m.playBtnSound();
    EXPECT_EQ(clicks(), 1);
    // Takes effect without a frame, so the very next press already finds no music manager and the
    // click count stays at 1.
    world.DestroyImmediate(music->gameObject());
    m.playBtnSound();
    m.NextBtn();  // still navigates
    EXPECT_EQ(clicks(), 1);
    EXPECT_EQ(HiddenData::Instance().CurrentMission, 1);
}

}  // namespace
}  // namespace zandori::game::testing
