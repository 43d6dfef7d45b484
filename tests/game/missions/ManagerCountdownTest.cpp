/*
 * Tests the mission timer from its first tick to the result panel. The manager takes off one
 * second at game time 0 and again every second, so checks are made at half seconds, clear of the
 * ticks. Reaching zero reports a loss and shows a banner, which gives way to the panel three
 * seconds later. Pausing the game stops all of this through the time scale, while TimerPaused
 * holds the countdown itself.
 */
#include "ManagerTestScene.hpp"

namespace zandori::game::testing {
namespace {

class ManagerCountdown : public ManagerScene {
protected:
    bool red() const { return timerText->color == Color{1, 0, 0, 1}; }
};

TEST_F(ManagerCountdown, NinetySecondsCountDownTurnRedAtFifteenAndFailAtZero) {
    addMission(missions, 1, 30);
    auto& m = makeManager(1, 0);
    struct Step {
        double t;
        const char* shown;
        bool red;
        int losses;
    };
    // With ticks at 0, 1, 2 and so on, n + 0.5 seconds have seen n + 1 ticks: 74.5 gives 90 - 75 =
    // 15, the first red value. The loss comes at 0, one more tick shows -1, and then the countdown
    // stops, so the loss is counted once.
    const Step steps[] = {
        {0.5, "01:29", false, 0},  {60.5, "00:29", false, 0}, {73.5, "00:16", false, 0},
        {74.5, "00:15", true, 0},  {88.5, "00:01", true, 0},  {89.5, "00:00", true, 1},
        {90.5, "00:-01", true, 1}, {99.5, "00:-01", true, 1},
    };
    for (const Step& s : steps) {
        runUntil(s.t);
        SCOPED_TRACE(s.t);
        EXPECT_EQ(timerText->text, s.shown);
        EXPECT_EQ(red(), s.red);
        EXPECT_EQ(losses, s.losses);
    }
    EXPECT_FLOAT_EQ(m.MissionTime, -1);
    EXPECT_EQ(m.shownMinutes(), 0);
    EXPECT_EQ(m.shownSeconds(), -1);
}

TEST_F(ManagerCountdown, FailureShowsTheBannerAndThreeSecondsLaterThePanel) {
    addMission(missions, 0, 5);
    auto& m = makeManager(1, 0);
    runUntil(4.5);
    EXPECT_TRUE(active(elements.MissionLoseText));
    EXPECT_FALSE(active(elements.MissionLose));
    // Five ticks bring the limit of 5 to zero at 4.0 seconds, so the panel is due at 7.0.
    runUntil(6.9);
    EXPECT_FALSE(active(elements.MissionLose));
    EXPECT_FALSE(m.resultShown());
    runUntil(7.1);
    EXPECT_FALSE(active(elements.MissionLoseText));
    EXPECT_TRUE(active(elements.MissionLose));
    EXPECT_TRUE(m.resultShown());
}

TEST_F(ManagerCountdown, LongLimitsShowMinutesWithAtLeastTwoDigits) {
    addMission(missions, 125, 5);
    makeManager(1, 0);
    world.frame();
    // The first tick has already taken 125:05 to 125:04. Minutes are not carried over into hours.
    EXPECT_EQ(timerText->text, "125:04");
}

TEST_F(ManagerCountdown, ZeroLimitNeverFails) {
    auto& mission = addMission(missions);
    mission.isTimeBased = true;
    auto& m = makeManager(1, 0);
    runUntil(10.5);
    // The first tick goes from 0 to -1 and the countdown ends there without a loss being reported.
    EXPECT_EQ(timerText->text, "00:-01");
    EXPECT_FLOAT_EQ(m.MissionTime, -1);
    EXPECT_EQ(losses, 0);
    EXPECT_FALSE(active(elements.MissionLoseText));
}

TEST_F(ManagerCountdown, PausedTimerKeepsTheScenesDisplayAndNeverFails) {
    addMission(missions, 0, 3);
    timerText->text = "--:--";
    auto& m = makeManager(1, 0);
    // Set before the first frame, so not even the tick at time 0 runs and the text is never
    // written.
    m.TimerPaused = true;
    runUntil(20.5);
    EXPECT_EQ(timerText->text, "--:--");
    EXPECT_FLOAT_EQ(m.MissionTime, 3);
    EXPECT_EQ(losses, 0);
}

TEST_F(ManagerCountdown, PauseFreezesTheCountdownAndResumeCarriesOn) {
    addMission(missions, 0, 30);
    auto& m = makeManager(1, 0);
    runUntil(5.5);
    EXPECT_EQ(timerText->text, "00:24");
    m.gamePause();
    EXPECT_TRUE(active(elements.PauseMenu));
    EXPECT_FLOAT_EQ(Time::timeScale(), 0);
    world.advance(60);  // a minute of real time on the pause panel
    EXPECT_EQ(timerText->text, "00:24");
    EXPECT_FLOAT_EQ(m.MissionTime, 24);
    m.resume();
    EXPECT_FALSE(active(elements.PauseMenu));
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
    // Two more seconds of game time bring two more ticks, 24 to 22; the minute spent paused is not
    // made up.
    world.advance(2);
    EXPECT_EQ(timerText->text, "00:22");
}

TEST_F(ManagerCountdown, PauseAlsoHoldsTheResultPanel) {
    addMission(missions, 0, 2);
    auto& m = makeManager(1, 0);
    // The limit of 2 ran out at 1.0, so half a second of the panel's delay has already passed.
    runUntil(1.5);  // failed: the panel is 3 seconds of game time away
    m.gamePause();
    world.advance(10);
    EXPECT_FALSE(active(elements.MissionLose));
    m.resume();
    world.advance(3.1);
    EXPECT_TRUE(active(elements.MissionLose));
}

}  // namespace
}  // namespace zandori::game::testing
