/*
 * Presses a bonus button in a simulated world: a press pays 100 coins, stores the local time as
 * text and locks the button for 600 seconds. While the game runs the lock lasts in game time;
 * after a reload, what is left follows from the stored text and the wall clock. Tests of the lock
 * therefore set the preference and the clock before they load the scene.
 */
#include <limits>

#include "engine/ui/Button.hpp"
#include "game/GameTestSupport.hpp"
#include "game/behaviours/ButtonController.hpp"
#include "game/data/HiddenData.hpp"

namespace zandori::game {
namespace {

class Bonus : public testing::GameTest {
protected:
    /// The local wall clock reads `at` from now on.
    void clock(const std::string& at) {
        world.device().setLocalClock(tm(at), world.clocks().realTime);
    }
    // Goes through the controller's own parser, so the clock and the saved text share one format.
    // gmtime_r applies no time zone, so the result does not depend on the zone of the test
    // machine.
    static std::tm tm(const std::string& at) {
        auto t = ButtonController::parseLocalTime(at);
        EXPECT_TRUE(t) << at;
        std::tm out{};
        const std::time_t v = t.value_or(0);
        gmtime_r(&v, &out);
        return out;
    }
    void load() {
        loadScene("Bonus", R"({"objects": [{"name": "Bonus", "components": [
            {"type": "Button", "onClick": [{"target": "Bonus", "component": "ButtonController", "method": "OnButtonClick"}]},
            {"type": "ButtonController", "uiButton": "Bonus"}]}]})");
        world.frame();
    }
    bool usable() { return component<Button>("Bonus").interactable; }
    /// Seconds of game time until the button comes back (capped at `limit`).
    double secondsUntilUsable(double limit) {
        const double from = world.clocks().gameTime;
        // Quarter-second frames make a 600 second wait about 2400 frames. The result can be up to
        // a frame late, hence the callers' tolerance of 0.3.
        world.setRealFrameTime(0.25);
        while (!usable() && world.clocks().gameTime - from < limit) world.frame();
        world.setRealFrameTime(1.0 / 60);
        return world.clocks().gameTime - from;
    }
};

TEST_F(Bonus, APressPaysSavesTheTimeAndLocksTheButtonForItsDuration) {
    clock("2024-03-10 08:15:00");
    load();
    ASSERT_TRUE(usable());
    const int32_t before = HiddenData::Instance().Coins();
    component<Button>("Bonus").Click();
    EXPECT_EQ(HiddenData::Instance().Coins(), before + 100);
    EXPECT_EQ(prefs().GetString("ButtonPressed"), "2024-03-10 08:15:00");
    EXPECT_FALSE(usable());
    EXPECT_FALSE(component<Button>("Bonus").Click()) << "a locked button pays nothing";
    EXPECT_EQ(HiddenData::Instance().Coins(), before + 100);
    EXPECT_NEAR(secondsUntilUsable(700), 600, 0.3);
}

TEST_F(Bonus, TheLockOutlivesARestartByWallClockTime) {
    struct Case {
        const char* saved;
        const char* now;
        double lockedFor;  // 0: usable at once
    };
    // Time left is 600 minus the seconds from saved to now: 600 - 590 = 10 in the first row, and
    // 600 + 300 = 900 when the saved time lies five minutes ahead.
    const Case cases[] = {
        {"2024-03-10 08:00:00", "2024-03-10 08:09:50", 10},    // pressed 590 s ago
        {"2024-03-10 08:00:00", "2024-03-10 08:10:00", 0},     // exactly the duration
        {"2024-03-10 08:00:00", "2024-03-11 08:00:00", 0},
        {"2024-12-31 23:55:00", "2025-01-01 00:00:00", 300},   // across the new year
        {"2024-03-10 08:05:00", "2024-03-10 08:00:00", 900},   // saved in the future: longer than the duration
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved + std::string(" at ") + c.now);
        prefs().SetString("ButtonPressed", c.saved);
        clock(c.now);
        load();
        if (c.lockedFor == 0) {
            EXPECT_TRUE(usable());
        } else {
            EXPECT_FALSE(usable());
            EXPECT_NEAR(secondsUntilUsable(c.lockedFor + 60), c.lockedFor, 0.3);
        }
        EXPECT_EQ(world.log().count("ButtonPressed"), 0u);
    }
}

TEST_F(Bonus, AnUnreadableSavedTimeCountsAsNotPressedWithOneWarning) {
    clock("2024-03-10 08:00:00");
    for (const char* saved : {"", "yesterday", "2024-13-01 10:00:00", "2024-02-30 10:00:00", "2024-03-10T08:00:00",
                              "2024-03-10 08:00", "2024-03-10 08:00:00 ", " 2024-03-10 08:00:00", "+024-03-10 08:00:00",
                              "03/10/2024 08:00:00"}) {
        SCOPED_TRACE(saved);
        prefs().SetString("ButtonPressed", saved);
        load();
        EXPECT_TRUE(usable());
        // Further frames must not repeat the warning. The log is then cleared so that the next
        // text counts from zero.
        world.runFrames(3);
        EXPECT_EQ(world.log().count("\"ButtonPressed\" holds"), 1u);
        world.log().clear();
    }
    // A key of the wrong type reads as no text at all: the same.
    prefs().SetInt("ButtonPressed", 5);
    load();
    EXPECT_TRUE(usable());
    EXPECT_EQ(world.log().count("\"ButtonPressed\" holds"), 1u);
}

TEST_F(Bonus, TheSavedTextReadsBackAsTheSameLocalTime) {
    // A leap day, a year end, and the first second past the range of a signed 32-bit count from
    // 1970.
    for (const char* at : {"2024-02-29 23:59:59", "1999-12-31 00:00:00", "2038-01-19 03:14:08"}) {
        const auto t = ButtonController::parseLocalTime(at);
        ASSERT_TRUE(t) << at;
        EXPECT_EQ(ButtonController::formatLocalTime(*t), at);
    }
}

// Adding 100 to the largest int32_t would overflow, so the balance must stop at the limit.
TEST_F(Bonus, APressAtTheTopOfTheBalanceStaysThere) {
    HiddenData::Instance().Coins(std::numeric_limits<int32_t>::max());
    load();
    component<Button>("Bonus").Click();
    EXPECT_EQ(HiddenData::Instance().Coins(), std::numeric_limits<int32_t>::max());
}

}  // namespace
}  // namespace zandori::game
