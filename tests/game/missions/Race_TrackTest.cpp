/*
 * Loads a race scene with a chosen number of cars, rigs and start spots, and drives its handler
 * through start, next, restart and menu. The buttons show the loading panel at once, while the
 * scene change follows five seconds of game time later. As a reload ends in a scene of the same
 * name, the tests overwrite a handler field and watch for the scene's own value to return.
 */
#include "game/missions/Race_Track.hpp"

#include "game/missions/ModeHandlerFixture.hpp"

namespace zandori::game::testing {
namespace {

class Race_TrackTest : public ModeHandlerTest {
protected:
    void load(int cars, int missionCanPlay = 5) {
        addTargetScenes();
        loadScene("RaceTrack1", sceneWith(cars, R"({"type": "Race_Track", "players": )" + paths("Car", cars) +
                                                    R"(, "Cam": )" + paths("Cam", cars) + R"(, "pos": )" +
                                                    paths("Spot", cars) + R"(, "MissionCanPlay": )" +
                                                    std::to_string(missionCanPlay) + R"(,
            "ThisScene": "RaceTrack1", "Main": "GameMenu", "Level_Complete": "Complete", "Level_Failed": "Failed",
            "Pasue_Pannel": "Pause", "LoadingScreen": "Loading"})"));
    }
    // Looked up on each call, because a reload replaces the component and a kept reference would
    // go stale.
    Race_Track& handler() { return component<Race_Track>("Handler"); }
    // The scene reloads itself: a handler with the scene's own values again
    // means the load happened.
    void mark() { handler().MissionCanPlay = 99; }
    bool reloaded() { return handler().MissionCanPlay != 99; }
};

TEST_F(Race_TrackTest, ChosenCarAndItsRigGoOnItsOwnStartPositionAndThePanelsClose) {
    chooseCar(2);
    load(4);
    world.frame();
    expectOnlyCar(4, 2);
    // Car 2 must stand on Spot2; the handler gets one spot per car here, so the index picks both.
    EXPECT_NEAR(position("Car2").x, 20, kNear);
    EXPECT_NEAR(position("Car2").z, 5, kNear);
    EXPECT_NEAR(yaw("Car2"), 60, 1e-3);
    for (const char* panel : {"Complete", "Failed", "Pause", "Loading"}) EXPECT_FALSE(active(panel)) << panel;
}

TEST_F(Race_TrackTest, ACarIndexBeyondTheCarsSwitchesEveryCarOffAndPlacesNone) {
    // Index 4 is one past the last of four cars: nothing matches, and the spot array must not be
    // read either, which the log check below confirms.
    chooseCar(4);
    load(4);
    world.frame();
    expectOnlyCar(4, -1);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(position("Car" + std::to_string(i)).x, 0, kNear);
    EXPECT_FALSE(world.log().contains("outside an array"));
}

TEST_F(Race_TrackTest, NextAdvancesTheMissionAndReloadsThisSceneFiveSecondsOfGameTimeLater) {
    load(1);
    world.frame();
    HiddenData::Instance().CurrentMission = 2;
    handler().Next();  // with MissionCanPlay 5
    mark();
    EXPECT_EQ(HiddenData::Instance().CurrentMission, 3);
    EXPECT_TRUE(active("Loading"));

    // Paused, the wait does not run.
    Time::setTimeScale(0);
    // Six seconds would be enough for the load if the wait ran on real time.
    world.advance(6);
    EXPECT_FALSE(reloaded());
    Time::setTimeScale(1);
    // 4.8 s is still short of five, and the next 0.3 s brings the total to 5.1 s.
    world.advance(4.8);
    EXPECT_FALSE(reloaded());
    world.advance(0.3);
    EXPECT_TRUE(reloaded());
    EXPECT_EQ(world.activeSceneName(), "RaceTrack1");
}

TEST_F(Race_TrackTest, RestartReloadsAndTheMenuButtonLoadsMainAfterFiveSeconds) {
    load(1);
    world.frame();
    mark();
    handler().restart();
    EXPECT_TRUE(active("Loading"));
    world.advance(5.1);
    EXPECT_TRUE(reloaded());
    EXPECT_EQ(world.activeSceneName(), "RaceTrack1");

    // The handler is new after the reload and needs a frame to start before its menu button is
    // used.
    world.frame();
    HiddenData::Instance().CurrentMission = 2;
    handler().Go_GameMenu();
    EXPECT_TRUE(active("Loading"));
    // Going to the menu leaves the mission alone, unlike Next.
    EXPECT_EQ(HiddenData::Instance().CurrentMission, 2);
    world.advance(4.9);
    EXPECT_EQ(world.activeSceneName(), "RaceTrack1");
    world.advance(0.2);
    EXPECT_EQ(world.activeSceneName(), "GameMenu");
}

}  // namespace
}  // namespace zandori::game::testing
