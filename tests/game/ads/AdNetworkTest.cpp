// The simulated ad network on its own: timing in simulated real time, answers
// on the network's thread, events of a shown ad, counts, and a fresh network
// for every world.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/World.hpp"
#include "packages/adnetwork/AdNetwork.hpp"
#include "packages/adnetwork/BannerView.hpp"
#include "packages/adnetwork/FullScreenAd.hpp"

namespace zandori::adnetwork {
namespace {

// Handlers here run on the network's thread while the main thread waits for
// it, so plain variables read after a frame are safe.
struct LoadAnswer {
    // Needed besides `ad` and `error`, because an answer may leave both empty and would then look
    // like no answer at all.
    bool answered = false;
    // The world's frame count at the moment the answer came.
    uint64_t frame = 0;
    std::thread::id thread;
    std::shared_ptr<RewardedAd> ad;
    std::optional<AdError> error;
};

// Gives each test its own world, and with it a fresh network behind the static AdNetwork
// functions. The tests ask for something, check that nothing has happened yet, then run frames and
// look at what the handlers recorded.
class AdNetworkTest : public ::testing::Test {
protected:
    // With 0.1 s of real time per frame, a latency converts directly into frames: 0.5 s is 5
    // frames.
    AdNetworkTest() { world.setRealFrameTime(0.1); }

    // The handler keeps a reference to `out`, so the caller's LoadAnswer has to live until the
    // answer arrives.
    void loadRewarded(LoadAnswer& out, const std::string& unit = "adnet-app-pub-1/1") {
        RewardedAd::Load(unit, AdRequest{}, [this, &out](std::shared_ptr<RewardedAd> ad, std::optional<AdError> e) {
            out.answered = true;
            out.frame = world.clocks().frameCount;
            out.thread = std::this_thread::get_id();
            out.ad = std::move(ad);
            out.error = std::move(e);
        });
    }
    // Two seconds cover the default latency of one, so the local answer is filled before it goes
    // out of scope. A failed load is reported but still returns null, since a fatal assert cannot
    // be used in a function that returns a value.
    std::shared_ptr<RewardedAd> loadedRewarded() {
        LoadAnswer a;
        loadRewarded(a);
        world.advance(2);
        EXPECT_TRUE(a.ad);
        return a.ad;
    }

    World world;
};

TEST_F(AdNetworkTest, ALoadIsAnsweredOnTheNetworksThreadOnceItsLatencyHasPassed) {
    AdNetwork::setLatency(0.5);
    LoadAnswer a;
    loadRewarded(a);
    EXPECT_FALSE(a.answered) << "never inside the call that asked";
    world.runFrames(4);  // real time 0.4
    EXPECT_FALSE(a.answered);
    world.frame();  // real time 0.5
    ASSERT_TRUE(a.answered);
    // Pins the answer to the fifth frame, the first at which 0.5 s have passed.
    EXPECT_EQ(a.frame, 5u);
    // The answer must come from another thread than the test's, and from the one the network names
    // as its own.
    EXPECT_NE(a.thread, std::this_thread::get_id());
    EXPECT_EQ(a.thread, AdNetwork::callbackThreadId());
    ASSERT_TRUE(a.ad);
    EXPECT_FALSE(a.error);
    EXPECT_TRUE(a.ad->CanShowAd());
    EXPECT_EQ(a.ad->kind(), AdKind::Rewarded);
    EXPECT_NE(a.ad->GetResponseInfo().ToString(), "");
}

TEST_F(AdNetworkTest, TheLatencyIsRealTimeAndIgnoresTheTimeScale) {
    // Stops scaled time completely, so only real time can bring the answer.
    world.clocks().timeScale = 0;
    LoadAnswer a;
    loadRewarded(a);
    // Nine frames make 0.9 s, just short of the default latency of one second.
    world.runFrames(9);
    EXPECT_FALSE(a.answered);
    world.frame();  // 1 s of real time with the game paused
    EXPECT_TRUE(a.answered);
}

TEST_F(AdNetworkTest, FailedLoadsCarryAnErrorThatRendersAsText) {
    struct Case {
        const char* name;
        bool fill;
        bool empty;
        std::string unit;
        bool wantError;
        const char* text;
    };
    // An empty unit fails even with fill on. In the last row the request is answered, but with
    // neither an ad nor an error.
    const Case cases[] = {
        {"no fill", false, false, "adnet-app-pub-1/1", true, "No fill"},
        {"empty unit", true, false, "", true, "ad unit is empty"},
        {"neither ad nor error", true, true, "adnet-app-pub-1/1", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both switches are set for every row, so none inherits the state of the one before.
        AdNetwork::setFill(c.fill);
        AdNetwork::setEmptyResponses(c.empty);
        LoadAnswer a;
        loadRewarded(a, c.unit);
        world.advance(1.5);
        ASSERT_TRUE(a.answered);
        EXPECT_FALSE(a.ad);
        // Fatal, because the text check below dereferences the error.
        ASSERT_EQ(a.error.has_value(), c.wantError);
        if (c.wantError) {
            EXPECT_NE(a.error->ToString().find(c.text), std::string::npos) << a.error->ToString();
        }
    }
}

TEST_F(AdNetworkTest, AShownAdReportsItsEventsByTheNextFrameAndCountsOnce) {
    struct Case {
        const char* name;
        bool watchFull;
        bool paid;
        std::vector<std::string> events;
    };
    // The order inside each list matters too: revenue comes before the reward, and closing early
    // drops only the reward.
    const Case cases[] = {
        {"watched, no revenue", true, false, {"opened", "impression", "reward 10 Reward", "closed"}},
        {"watched, revenue", true, true, {"opened", "impression", "paid 70 EUR", "reward 10 Reward", "closed"}},
        {"closed early", false, false, {"opened", "impression", "closed"}},
    };
    // Runs on across the rows, as they share one world: the expected counts are 1, 2 and 3.
    int shows = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdNetwork::setWatchFull(c.watchFull);
        if (c.paid)
            AdNetwork::setPaidEvents(70, "EUR");
        else
            AdNetwork::clearPaidEvents();
        auto ad = loadedRewarded();
        std::vector<std::string> events;
        ad->OnAdFullScreenContentOpened = [&] { events.push_back("opened"); };
        ad->OnAdImpressionRecorded = [&] { events.push_back("impression"); };
        ad->OnAdPaid = [&](const AdValue& v) { events.push_back("paid " + std::to_string(v.value) + " " + v.currencyCode); };
        ad->OnAdFullScreenContentClosed = [&] { events.push_back("closed"); };
        ad->OnAdFullScreenContentFailed = [&](const AdError&) { events.push_back("failed"); };
        // The cast to int makes the amount read "10", with no decimals.
        ad->Show([&](const Reward& r) { events.push_back("reward " + std::to_string(int(r.amount)) + " " + r.type); });
        EXPECT_TRUE(events.empty()) << "never inside the call that asked";
        // The ad is used up by the call itself, before any event has been delivered.
        EXPECT_FALSE(ad->CanShowAd());
        // The count also rises in the call, not with the opened event.
        EXPECT_EQ(AdNetwork::shownCount(AdKind::Rewarded), ++shows);
        // A single frame has to deliver the whole sequence.
        world.frame();
        EXPECT_EQ(events, c.events);
    }
}

TEST_F(AdNetworkTest, AShowThatCannotOpenReportsAFailureAndIsNotCounted) {
    auto again = loadedRewarded();
    again->Show({});
    world.frame();
    std::string failure;
    // Set only after the first show, so the text can come only from the second.
    again->OnAdFullScreenContentFailed = [&](const AdError& e) { failure = e.ToString(); };
    again->Show({});  // an ad is shown once
    world.frame();
    EXPECT_NE(failure.find("already been shown"), std::string::npos) << failure;

    AdNetwork::setShowFails(true);
    auto failing = loadedRewarded();
    bool opened = false;
    // The earlier message would otherwise satisfy the check for a non-empty failure.
    failure.clear();
    failing->OnAdFullScreenContentOpened = [&] { opened = true; };
    failing->OnAdFullScreenContentFailed = [&](const AdError& e) { failure = e.ToString(); };
    failing->Show({});
    world.frame();
    EXPECT_FALSE(opened);
    EXPECT_NE(failure, "");
    // Only the very first show counts; neither the repeated one nor the one that could not open
    // adds to it.
    EXPECT_EQ(AdNetwork::shownCount(AdKind::Rewarded), 1);
}

TEST_F(AdNetworkTest, ADestroyedAdReportsNothingMore) {
    auto ad = loadedRewarded();
    bool heard = false;
    ad->OnAdFullScreenContentOpened = [&] { heard = true; };
    ad->OnAdFullScreenContentClosed = [&] { heard = true; };
    ad->Show([&](const Reward&) { heard = true; });
    // The events of the show are still waiting for the next frame here, and destroying the ad has
    // to drop them.
    ad->Destroy();
    // More frames than the single one in which a show normally reports, so late events would be
    // noticed as well.
    world.runFrames(3);
    EXPECT_FALSE(heard);
    EXPECT_FALSE(ad->CanShowAd());
}

TEST_F(AdNetworkTest, BannerViewsCountTheirLoadsUnderTheirKind) {
    // No kind is passed, so this view counts as AdKind::Banner.
    auto top = std::make_shared<BannerView>("adnet-app-pub-1/2", AdSize::Banner(), AdPosition::Top);
    auto big = std::make_shared<BannerView>(AdNetwork::kTestBannerUnit, AdSize::MediumRectangle(), AdPosition::Bottom,
                                            AdKind::BigBanner);
    int loaded = 0;
    int impressions = 0;
    top->OnBannerAdLoaded = [&] { ++loaded; };
    top->OnAdImpressionRecorded = [&] { ++impressions; };
    top->LoadAd(AdRequest{});
    big->LoadAd(AdRequest{});
    EXPECT_FALSE(top->isLoaded());
    // Slightly more than the default latency of one second.
    world.advance(1.05);
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(impressions, 1);
    // A loaded view is visible without a call to show it.
    EXPECT_TRUE(top->isVisible());
    EXPECT_NE(top->GetResponseInfo().responseId, "");
    EXPECT_EQ(AdNetwork::shownCount(AdKind::Banner), 1);
    EXPECT_EQ(AdNetwork::shownCount(AdKind::BigBanner), 1);
    top->Hide();
    EXPECT_FALSE(top->isVisible());

    // A view destroyed before its answer counts nothing and hears nothing.
    top->LoadAd(AdRequest{});
    top->Destroy();
    AdNetwork::setFill(false);
    std::string failure;
    // Set after the view's first load was answered, so it hears only the one without fill.
    big->OnBannerAdLoadFailed = [&](const AdError& e) { failure = e.ToString(); };
    big->LoadAd(AdRequest{});
    world.advance(1.05);
    EXPECT_EQ(loaded, 1);
    // Both counts stay at 1: one view was destroyed before its answer, and the other got no ad.
    EXPECT_EQ(AdNetwork::shownCount(AdKind::Banner), 1);
    EXPECT_EQ(AdNetwork::shownCount(AdKind::BigBanner), 1);
    EXPECT_NE(failure.find("No fill"), std::string::npos);
}

TEST_F(AdNetworkTest, AppStateChangesReachSubscribersOnTheNetworksThread) {
    std::vector<AppState> heard;
    std::thread::id on;
    // The lambda refers to local variables, so the token is needed to unsubscribe before the test
    // ends.
    const int token = AppStateEventNotifier::Subscribe([&](AppState s) {
        heard.push_back(s);
        on = std::this_thread::get_id();
    });
    AdNetwork::setAppState(AppState::Background);
    AdNetwork::setAppState(AppState::Foreground);
    // Setting the state only queues the change. The next frame delivers both, in the order they
    // were set.
    EXPECT_TRUE(heard.empty());
    world.frame();
    EXPECT_EQ(heard, (std::vector<AppState>{AppState::Background, AppState::Foreground}));
    EXPECT_NE(on, std::this_thread::get_id());
    AppStateEventNotifier::Unsubscribe(token);
    AdNetwork::setAppState(AppState::Foreground);
    world.frame();
    // Still the two from before; the change made after unsubscribing was not heard.
    EXPECT_EQ(heard.size(), 2u);
}

TEST_F(AdNetworkTest, TheInitialiserGathersConsentThenReportsReady) {
    AdNetwork::setConsentRequired(true);
    std::optional<InitializationStatus> status;
    AdNetwork::Initialize([&](const InitializationStatus& s) { status = s; });
    // Initialising takes effect with the next frame, not inside the call, even though the callback
    // is already registered.
    EXPECT_FALSE(AdNetwork::isInitialized());
    world.frame();
    // Fatal, because the lines below dereference the status.
    ASSERT_TRUE(status);
    EXPECT_TRUE(status->initialized);
    EXPECT_EQ(status->consent, "obtained");
    EXPECT_TRUE(AdNetwork::isInitialized());
}

// Uses no fixture, because it needs two worlds one after the other and the inner block has to end
// the first before the second begins.
TEST(AdNetworkPerWorld, EveryWorldStartsWithAFreshNetwork) {
    {
        World first;
        auto view = std::make_shared<BannerView>(AdNetwork::kTestBannerUnit, AdSize::Banner(), AdPosition::Top);
        view->LoadAd(AdRequest{});
        first.advance(1.1);
        EXPECT_EQ(AdNetwork::shownCount(AdKind::Banner), 1);
        // Together with the count of 1, this is state that would show in the second world if it
        // were carried over: a count other than 0, or a load without an ad.
        AdNetwork::setFill(false);
        // A request still on its way when the world ends is dropped with it.
        view->LoadAd(AdRequest{});
    }
    World second;
    EXPECT_EQ(AdNetwork::shownCount(AdKind::Banner), 0);
    auto view = std::make_shared<BannerView>(AdNetwork::kTestBannerUnit, AdSize::Banner(), AdPosition::Top);
    view->LoadAd(AdRequest{});
    second.advance(1.1);
    EXPECT_TRUE(view->isLoaded()) << "fill is back on by default";
}

}  // namespace
}  // namespace zandori::adnetwork
