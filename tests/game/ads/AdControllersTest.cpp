// Each ad controller's life: no ad, loading, ready, showing, and loading again
// after the ad closes or fails to open; a failed load stays without an ad.
#include <ctime>
#include <functional>

#include "AdsFixture.hpp"

namespace zandori::game::testing {
namespace {

using adnetwork::AdKind;
using adnetwork::AdNetwork;

// Drives the banner and the four full-screen ad controllers through loading, showing, closing and
// failing, and checks the log, the ad each one holds and the network's count of shown ads.
// FullScreenKind is one row of a table: the texts a kind logs, and small functions that reach its
// controller, whose members are named differently from kind to kind. Three tests walk the rows of
// kinds() with identical steps, while the banner and LogResponseInfo have tests of their own. The
// rows share one world and the network's switches, so a step that flips a switch puts it back
// before the next row.
struct FullScreenKind {
    const char* prefix;
    const char* loading;
    const char* destroying;
    const char* nullAd;
    const char* showing;  // "" when the kind logs nothing on show
    bool logsCloseFirst;  // the closed text comes before the next load
    AdKind kind;
    std::function<void(AdsTest&)> load;
    std::function<void(AdsTest&)> show;
    // Whether the controller keeps an ad object at all. During a show this stays true while
    // `ready` is already false.
    std::function<bool(AdsTest&)> held;
    // Whether the held ad could be shown now.
    std::function<bool(AdsTest&)> ready;
};

class AdControllers : public AdsTest {
protected:
    AdControllers() {
        // The app-open ad expires by the device's clock: make it a fixed one.
        std::tm at{};
        // tm_year counts from 1900 and tm_mon from 0, so a 4 here is the fifth month.
        at.tm_year = 124, at.tm_mon = 4, at.tm_mday = 1, at.tm_hour = 10;
        // Set before the controllers are added, so they see the fixed clock from the start.
        world.device().setLocalClock(at, world.clocks().realTime);
        addControllers();
    }

    // The rows fill FullScreenKind by position, so a field added to the struct has to be added at
    // the same place in every row. The lambdas take the fixture as an argument, which lets this
    // function be static. The app-open row asks the ad itself whether it can be shown, where the
    // others use a Check method of their controller. The texts must match the log exactly,
    // including the double space in the app-open null-ad message.
    static std::vector<FullScreenKind> kinds() {
        return {
            {"Interstitial ad", "Loading interstitial ad.", "Destroying interstitial ad.",
             "Unexpected error: Interstitial load event fired with null ad and null error.", "Showing interstitial ad.",
             false, AdKind::Interstitial, [](AdsTest& t) { t.interstitial->LoadAd(); },
             [](AdsTest& t) { t.interstitial->ShowAd(); }, [](AdsTest& t) { return bool(t.interstitial->_interstitialAd); },
             [](AdsTest& t) { return t.interstitial->CheckInterstitial(); }},
            {"Rewarded ad", "Loading rewarded ad.", "Destroying rewarded ad.",
             "Unexpected error: Rewarded load event fired with null ad and null error.", "Showing rewarded ad.", true,
             AdKind::Rewarded, [](AdsTest& t) { t.rewarded->LoadAd(); }, [](AdsTest& t) { t.rewarded->ShowAd(); },
             [](AdsTest& t) { return bool(t.rewarded->_rewardedAd); },
             [](AdsTest& t) { return t.rewarded->CheckRewarded(); }},
            {"Rewarded interstitial ad", "Loading rewarded interstitial ad.", "Destroying rewarded interstitial ad.",
             "Unexpected error: Rewarded interstitial load event fired with null ad and null error.", "", false,
             AdKind::RewardedInterstitial, [](AdsTest& t) { t.rewardedInterstitial->LoadAd(); },
             [](AdsTest& t) { t.rewardedInterstitial->ShowAd(); },
             [](AdsTest& t) { return bool(t.rewardedInterstitial->_rewardedInterstitialAd); },
             [](AdsTest& t) { return t.rewardedInterstitial->CheckINtRewarded(); }},
            {"App open ad", "Loading app open ad.", "Destroying app open ad.",
             "Unexpected error: App open ad load event fired with  null ad and null error.", "Showing app open ad.", true,
             AdKind::AppOpen, [](AdsTest& t) { t.appOpen->LoadAd(); }, [](AdsTest& t) { t.appOpen->ShowAd(); },
             [](AdsTest& t) { return bool(t.appOpen->_appOpenAd); },
             [](AdsTest& t) { return t.appOpen->_appOpenAd && t.appOpen->_appOpenAd->CanShowAd(); }},
        };
    }
};

TEST_F(AdControllers, EachFullScreenKindCyclesFromNoAdThroughShowingBackToLoading) {
    for (const FullScreenKind& k : kinds()) {
        SCOPED_TRACE(k.prefix);
        // The counts below rely on a prefix matching its own kind only. The search is
        // case-sensitive, so "Interstitial ad" is not found in "Rewarded interstitial ad".
        const std::string p = k.prefix;
        // No ad: a show only reports that nothing is ready.
        k.show(*this);
        EXPECT_EQ(errorLines(p + " is not ready yet."), 1u);
        EXPECT_EQ(shown(k.kind), 0);

        // Loading: asked for, nothing held yet.
        k.load(*this);
        EXPECT_EQ(lines(k.loading), 1u);
        EXPECT_FALSE(k.held(*this));
        // Five frames are expected to fall short of the load's latency, so the ad must still be
        // missing.
        world.runFrames(5);
        EXPECT_FALSE(k.held(*this));

        // Ready.
        waitForLoads();
        EXPECT_TRUE(k.ready(*this));
        // The text stops before the id itself, so the test does not depend on its value.
        EXPECT_EQ(lines(p + " loaded with response : response id "), 1u);

        // Showing: still held but not ready again.
        k.show(*this);
        // An empty text is found in every line, so counting it would say nothing about this kind.
        if (*k.showing) {
            EXPECT_EQ(lines(k.showing), 1u);
        }
        EXPECT_EQ(shown(k.kind), 1);
        EXPECT_TRUE(k.held(*this));
        EXPECT_FALSE(k.ready(*this));

        // Closed: the shown ad is destroyed and the next one asked for.
        waitForShow();
        EXPECT_EQ(lines(p + " full screen content opened."), 1u);
        EXPECT_EQ(lines(p + " recorded an impression."), 1u);
        EXPECT_EQ(lines(p + " full screen content closed."), 1u);
        EXPECT_EQ(lines(k.destroying), 1u);
        // The first request plus the one made on closing; the failed show further down makes it
        // three.
        EXPECT_EQ(lines(k.loading), 2u);
        EXPECT_FALSE(k.held(*this));
        // A new load destroys the held ad. Kinds that load before logging the close therefore
        // write the destroying text first, and the others write it after the closed text.
        const bool closedFirst = lineIndex(p + " full screen content closed.") < lineIndex(k.destroying);
        EXPECT_EQ(closedFirst, k.logsCloseFirst);
        waitForLoads();
        EXPECT_TRUE(k.ready(*this));

        // Failed to open: loads again and reports the error.
        AdNetwork::setShowFails(true);
        k.show(*this);
        waitForShow();
        // The switch stays on until the show has been answered, and is then reset for the next
        // kind.
        AdNetwork::setShowFails(false);
        EXPECT_EQ(errorLines(p + " failed to open full screen content with error : "), 1u);
        EXPECT_EQ(lines(k.loading), 3u);
        waitForLoads();
        EXPECT_TRUE(k.ready(*this));
        // Still one: the show that failed to open is not counted.
        EXPECT_EQ(shown(k.kind), 1);
    }
}

TEST_F(AdControllers, AFailedLoadLeavesTheKindWithoutAnAdAndIsNotRetried) {
    for (const FullScreenKind& k : kinds()) {
        SCOPED_TRACE(k.prefix);
        const std::string p = k.prefix;
        k.load(*this);
        waitForLoads();
        // The rest needs a held ad, or there would be nothing for the next load to destroy.
        ASSERT_TRUE(k.ready(*this));

        // A new request destroys the held ad first, even when the new one fails.
        AdNetwork::setFill(false);
        k.load(*this);
        EXPECT_EQ(lines(k.destroying), 1u);
        EXPECT_FALSE(k.held(*this));
        // Long enough for both the failed answer and a possible retry to show up.
        world.advance(5);
        AdNetwork::setFill(true);
        EXPECT_EQ(errorLines(p + " failed to load an ad with error : No fill"), 1u);
        EXPECT_FALSE(k.held(*this));
        // The first load and the failed one; a retry within those five seconds would make it
        // three.
        EXPECT_EQ(lines(k.loading), 2u) << "no retry";

        // The answer now carries neither an ad nor an error, a case the controller has to report
        // with a text of its own.
        AdNetwork::setEmptyResponses(true);
        k.load(*this);
        waitForLoads();
        AdNetwork::setEmptyResponses(false);
        EXPECT_EQ(errorLines(k.nullAd), 1u);
        EXPECT_FALSE(k.held(*this));
    }
}

TEST_F(AdControllers, ClicksAndRevenueOfAShownAdAreLogged) {
    for (const FullScreenKind& k : kinds()) {
        SCOPED_TRACE(k.prefix);
        k.load(*this);
        waitForLoads();
        // Both switches are set before the show, because the click and the payment are reported as
        // part of it.
        AdNetwork::setClickOnShow(true);
        AdNetwork::setPaidEvents(125, "USD");
        k.show(*this);
        waitForShow();
        AdNetwork::setClickOnShow(false);
        AdNetwork::clearPaidEvents();
        EXPECT_EQ(lines(std::string(k.prefix) + " was clicked."), 1u);
        // The amount is logged as the network gave it, 125, without conversion to another unit.
        EXPECT_EQ(lines(std::string(k.prefix) + " paid 125 USD."), 1u);
    }
}

TEST_F(AdControllers, TheBannerIsMadeOnceLoadedShownAndHidden) {
    // Without a view, showing and hiding do nothing.
    banner->ShowAd();
    banner->HideAd();
    banner->DestroyAd();
    // The whole log must be empty, so these calls may not even report the missing view.
    EXPECT_EQ(world.log().lines().size(), 0u);

    banner->LoadAd();
    EXPECT_EQ(lines("Creating banner view."), 1u);
    EXPECT_EQ(lines("Banner view created."), 1u);
    EXPECT_EQ(lines("Loading banner ad."), 1u);
    // LoadAd makes the view itself when there is none, and does so before it asks for an ad.
    EXPECT_LT(lineIndex("Banner view created."), lineIndex("Loading banner ad."));
    ASSERT_TRUE(banner->_bannerView);
    EXPECT_EQ(banner->_bannerView->size(), adnetwork::AdSize::Banner());
    EXPECT_EQ(banner->_bannerView->position(), adnetwork::AdPosition::Top);
    waitForLoads();
    EXPECT_EQ(lines("Banner view loaded an ad with response : response id "), 1u);
    EXPECT_EQ(lines("Banner view recorded an impression."), 1u);
    // A banner counts as shown once its load is answered; ShowAd has not been called since the
    // view was made.
    EXPECT_EQ(shown(AdKind::Banner), 1);

    banner->HideAd();
    EXPECT_EQ(lines("Hiding banner view."), 1u);
    EXPECT_FALSE(banner->_bannerView->isVisible());
    banner->ShowAd();
    EXPECT_EQ(lines("Showing banner view."), 1u);
    EXPECT_TRUE(banner->_bannerView->isVisible());

    // A later load reuses the view.
    const auto view = banner->_bannerView;
    banner->LoadAd();
    EXPECT_EQ(banner->_bannerView, view);
    EXPECT_EQ(lines("Creating banner view."), 1u);
    waitForLoads();
    // The same view counts again for its second ad.
    EXPECT_EQ(shown(AdKind::Banner), 2);

    // Making a new view destroys the old one.
    banner->CreateBannerView();
    EXPECT_EQ(lines("Destroying banner view."), 1u);
    // `view` still refers to the old view, so its state can be checked after the controller has
    // moved on to a new one.
    EXPECT_TRUE(view->isDestroyed());
    EXPECT_NE(banner->_bannerView, view);

    // Left off at the end of the test: the next test has its own world, which starts with a fresh
    // network.
    AdNetwork::setFill(false);
    banner->LoadAd();
    waitForLoads();
    EXPECT_EQ(errorLines("Banner view failed to load an ad with error : No fill"), 1u);
    EXPECT_EQ(shown(AdKind::Banner), 2);
}

TEST_F(AdControllers, LogResponseInfoLogsOnlyWhenAnAdIsHeld) {
    rewarded->LogResponseInfo();
    EXPECT_EQ(world.log().lines().size(), 0u);
    rewarded->LoadAd();
    waitForLoads();
    // Loading has already logged a line with this text, so the test compares against the count
    // before the call instead of expecting one.
    const size_t before = lines("response id ");
    rewarded->LogResponseInfo();
    EXPECT_EQ(lines("response id "), before + 1);
}

}  // namespace
}  // namespace zandori::game::testing
