/*
 * Runs a countdown whose component also sits on a trigger flag, and compares its remaining time
 * with the text, bar and time-up object it drives. The start helper loads the scene and already
 * runs one frame, so one step is gone before a test begins. Time then passes through the world's
 * clock, scaled by the time scale and the timer's own factor. Extensions come from driving the
 * player's car into the flag or from calling IncreaseTime directly.
 */
#include <cmath>
#include <cstdio>

#include "game/GameTestSupport.hpp"
#include "engine/Physics.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "game/missions/TimerController.hpp"

namespace zandori::game {
namespace {

// Extra fields follow the timer's last one directly, so a non-empty string must begin with a
// comma.
std::string scene(const std::string& timerFields) {
    return R"({"objects": [
  {"name": "Hud", "children": [
     {"name": "Time", "components": [{"type": "Text"}]},
     {"name": "Notice", "components": [{"type": "Text"}]},
     {"name": "Count", "components": [{"type": "Text"}]},
     {"name": "Bar", "components": [{"type": "Slider"}]},
     {"name": "TimeUp", "active": false}]},
  {"name": "Flag", "position": [0, 0, 40], "components": [
     {"type": "BoxCollider", "isTrigger": true, "size": [10, 4, 2]},
     {"type": "TimerController", "timerText": "Hud/Time", "increaseText": "Hud/Notice",
      "increaseCountText": "Hud/Count", "objectToEnable": "Hud/TimeUp", "timerSlider": "Hud/Bar")" +
           timerFields + R"(}]},
  {"name": "Car", "tag": "Player", "components": [
     {"type": "Rigidbody", "useGravity": false}, {"type": "BoxCollider"}]},
  {"name": "Traffic", "tag": "Car", "position": [30, 0, 0], "components": [
     {"type": "Rigidbody", "useGravity": false}, {"type": "BoxCollider"}]}
]})";
}

class Countdown : public testing::GameTest {
protected:
    void start(const std::string& fields = "") {
        loadScene("TimerTest", scene(fields));
        world.frame();
    }
    TimerController& timer() { return component<TimerController>("Flag"); }
    std::string text(const std::string& path) { return component<Text>("Hud/" + path).text; }
    float bar() { return component<Slider>("Hud/Bar").value; }
    bool timeUp() { return object("Hud/TimeUp").activeSelf(); }
};

TEST_F(Countdown, SixtySecondsRunDownToTimeUpWithAnEmptyBar) {
    start();
    EXPECT_EQ(TimerController::instance.get(), &timer());
    EXPECT_EQ(prefs().GetInt("OneTimeBanner"), 1);
    EXPECT_EQ(text("Count"), "0");
    EXPECT_EQ(text("Time"), "60.0");  // one frame of 1/60 s gone, shown rounded

    world.advance(30);
    EXPECT_NEAR(timer().remainingTime(), 30, 0.05);
    EXPECT_EQ(text("Time"), "30.0");
    EXPECT_NEAR(bar(), 0.5f, 0.01f);
    EXPECT_FALSE(timeUp());

    // With the first frame and the 30 s above this makes about 60.1 s, just past the end.
    world.advance(30.1);
    EXPECT_TRUE(timeUp());
    EXPECT_FLOAT_EQ(bar(), 0);
    EXPECT_EQ(text("Time"), "0.0") << "the sliver below zero of the last frame reads as zero";
}

TEST_F(Countdown, AFlagAtFiveSecondsLeftShowsSeventeenAndTheNoticeForOneSecond) {
    start(R"(, "initialTime": 60)");
    // One frame already ran in start, so this brings the elapsed time to 55 s and leaves 5.0.
    world.advance(55 - 1.0 / 60);
    ASSERT_EQ(text("Time"), "5.0");
    object("Car").transform().setPosition({0, 0, 40});  // through the flag
    // Stops at the frame that extends the time, because further frames would change the text. Two
    // frames of 1/60 s, for example, leave 4.967, and adding 12 gives 16.967, which is shown as
    // 17.0.
    for (int i = 0; i < 5 && timer().extensions() == 0; ++i) world.frame();
    EXPECT_EQ(text("Time"), "17.0");
    EXPECT_EQ(text("Count"), "1");
    EXPECT_EQ(text("Notice"), "+12 Time");
    // The bar is the remaining time over the starting time, 17 / 60 or about 0.283.
    EXPECT_NEAR(bar(), 17.f / 60, 0.001f);
    world.advance(0.9);
    EXPECT_EQ(text("Notice"), "+12 Time");
    // 0.9 s and 0.15 s make 1.05 s, just past the second for which the notice stays.
    world.advance(0.15);
    EXPECT_EQ(text("Notice"), "");
}

TEST_F(Countdown, TheNoticeIsFixedWhateverTheExtension) {
    start(R"(, "initialTime": 20, "increaseTimeOnFlag": 10)");
    // The start frame left 19.98 s, so adding 10 gives 29.98. The notice still says 12, as its
    // text does not follow the field.
    timer().IncreaseTime();
    EXPECT_NEAR(timer().remainingTime(), 30, 0.02);
    EXPECT_EQ(text("Notice"), "+12 Time");
    world.frame();
    EXPECT_FLOAT_EQ(bar(), 1) << "clamped while the time exceeds the starting time";
}

TEST_F(Countdown, OnlyThePlayersCarExtends) {
    start();
    object("Traffic").transform().setPosition({0, 0, 40});
    world.runFrames(3);
    EXPECT_EQ(timer().extensions(), 0);
}

TEST_F(Countdown, AnExtensionRevivesACountdownThatRanOut) {
    start(R"(, "initialTime": 1)");
    world.advance(1.5);
    ASSERT_TRUE(timeUp());
    // Time stops near zero instead of running on: 0 + 12 - 1 gives 11, whereas half a second of
    // overrun would give about 10.5.
    timer().IncreaseTime();
    world.advance(1);
    EXPECT_NEAR(timer().remainingTime(), 11, 0.1);
    EXPECT_EQ(text("Time"), "11.0");
    EXPECT_TRUE(timeUp()) << "the time-up object is never switched off again";
}

TEST_F(Countdown, TheSpeedFactorAndTheTimeScaleBothStretchTheCountdown) {
    start(R"(, "initialTime": 10, "timerSpeedMultiplier": 2)");
    // Two seconds at factor 2 take 4 of the 10. Later, two seconds at half time scale take 2 * 0.5
    // * 2 = 2, from 6 down to 4.
    world.advance(2);
    EXPECT_NEAR(timer().remainingTime(), 6, 0.05);
    Time::setTimeScale(0);
    world.advance(5);
    EXPECT_NEAR(timer().remainingTime(), 6, 0.05);
    Time::setTimeScale(0.5f);
    world.advance(2);
    EXPECT_NEAR(timer().remainingTime(), 4, 0.05);
}

TEST_F(Countdown, NoStartingTimeMeansTimeUpAndAnEmptyBar) {
    // A starting time of zero leaves no ratio to compute: the bar has to read empty with no time
    // left and full once an extension adds some.
    start(R"(, "initialTime": 0)");
    world.frame();
    EXPECT_TRUE(timeUp());
    EXPECT_FLOAT_EQ(bar(), 0);
    timer().IncreaseTime();
    world.frame();
    EXPECT_FLOAT_EQ(bar(), 1);
}

TEST_F(Countdown, TheTextShowsEveryFramesTimeAndComesBackWhenOverwritten) {
    // A frame takes 1.37 / 60, about 0.023 s, so the shown tenths are reached from many different
    // fractions. Three seconds last some 131 frames, well within the loop's bound of 200.
    start(R"(, "initialTime": 3, "timerSpeedMultiplier": 1.37)");
    auto expected = [&] {
        const float t = timer().remainingTime();
        char buf[32];
        // Values within 0.05 of zero print as plain zero; otherwise -0.01 would give "-0.0".
        std::snprintf(buf, sizeof buf, "%.1f", std::fabs(t) < 0.05f ? 0.0 : static_cast<double>(t));
        return std::string(buf);
    };
    for (int frame = 0; frame < 200 && timer().remainingTime() > 0; ++frame) {
        world.frame();
        ASSERT_EQ(text("Time"), expected()) << "frame " << frame;
    }
    timer().IncreaseTime();
    world.frame();
    Time::setTimeScale(0);  // the time stands still: the value shown does not change
    // The time is frozen, so a timer that wrote its text only on a change of value would leave
    // this standing.
    component<Text>("Hud/Time").text = "tampered";
    world.frame();
    EXPECT_EQ(text("Time"), expected());
}

}  // namespace
}  // namespace zandori::game
