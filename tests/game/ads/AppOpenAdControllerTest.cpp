// The app-open ad: shown when the application returns to the foreground, as
// long as it was loaded less than 4 hours ago by the device's clock.
#include <ctime>

#include "AdsFixture.hpp"

namespace zandori::game::testing {
namespace {

using adnetwork::AdKind;
using adnetwork::AdNetwork;
using adnetwork::AppState;

class AppOpen : public AdsTest {
protected:
    // The clock is set before the controllers exist, so nothing they do is stamped with another
    // time.
    void SetUp() override {
        setClock(10, 0, 0);
        addControllers();
        addFacade();
    }
    // tm_year counts from 1900 and tm_mon from zero. The given time is tied to the current real
    // time, and the device's clock runs on from there.
    void setClock(int hour, int minute, int second) {
        std::tm at{};
        at.tm_year = 124, at.tm_mon = 4, at.tm_mday = 1;
        at.tm_hour = hour, at.tm_min = minute, at.tm_sec = second;
        world.device().setLocalClock(at, world.clocks().realTime);
    }
    // Two frames let the game hear the new state and leave time for a shown ad to close.
    void comeBack() {
        AdNetwork::setAppState(AppState::Foreground);
        world.runFrames(2);
    }
};

TEST_F(AppOpen, TheAdIsShownOnReturnOnlyWithinFourHoursOfItsLoad) {
    struct Case {
        int hour, minute, second;
        bool shows;
    };
    // Loaded at 10:00:01: 3:59:59 later it shows, 4:00:00 later it has expired.
    const Case cases[] = {{14, 0, 0, true}, {14, 0, 1, false}, {15, 30, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.hour) + ":" + std::to_string(c.minute) + ":" + std::to_string(c.second));
        setClock(10, 0, 0);
        appOpen->LoadAd();
        waitForLoads();  // answered 1.1 s later: 10:00:01
        ASSERT_TRUE(appOpen->_appOpenAd);
        // Only the device's clock jumps; the game itself does not run through the hours.
        setClock(c.hour, c.minute, c.second);
        // The network's count and the log carry over from case to case, so each case compares with
        // what stood before it.
        const int before = shown(AdKind::AppOpen);
        const size_t notReady = errorLines("App open ad is not ready yet.");
        comeBack();
        EXPECT_EQ(shown(AdKind::AppOpen), before + (c.shows ? 1 : 0));
        EXPECT_EQ(errorLines("App open ad is not ready yet."), notReady + (c.shows ? 0 : 1));
    }
    EXPECT_EQ(lines("App State changed to : Foreground"), 3u);
}

// An ad is ready here, so nothing but the state itself keeps it from being shown.
TEST_F(AppOpen, GoingToTheBackgroundOnlyLogsTheState) {
    appOpen->LoadAd();
    waitForLoads();
    AdNetwork::setAppState(AppState::Background);
    world.runFrames(2);
    EXPECT_EQ(lines("App State changed to : Background"), 1u);
    EXPECT_EQ(shown(AdKind::AppOpen), 0);
    EXPECT_EQ(lines("App open ad is not ready yet."), 0u);
}

// The facade checks the preference, while the controller's own reaction to the foreground does
// not. The single showing line proves that the facade stopped before it reached the controller.
TEST_F(AppOpen, RemovedAdsStopTheFacadesShowButNotTheReturnToTheForeground) {
    prefs().SetInt("removeads", 1);
    appOpen->LoadAd();
    waitForLoads();
    facade->ShowAppOpne();
    EXPECT_EQ(shown(AdKind::AppOpen), 0);
    comeBack();
    EXPECT_EQ(shown(AdKind::AppOpen), 1);
    EXPECT_EQ(lines("Showing app open ad."), 1u);
}

TEST_F(AppOpen, NothingLoadsTheAdOnItsOwnAndADestroyedControllerStopsListening) {
    facade->RequestAppOpen();
    world.advance(8);  // the whole start-up schedule
    EXPECT_EQ(lines("Loading app open ad."), 0u);
    comeBack();
    EXPECT_EQ(errorLines("App open ad is not ready yet."), 1u);

    world.DestroyImmediate(*appOpen);
    comeBack();
    // Reporting Foreground twice in a row still raises the event, as the three lines in the first
    // test show. A count that stays at 1 therefore means that the destroyed controller no longer
    // listens.
    EXPECT_EQ(lines("App State changed to : Foreground"), 1u);
}

}  // namespace
}  // namespace zandori::game::testing
