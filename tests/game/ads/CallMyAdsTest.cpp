// The ad facade: its start-up schedule, the rewarded-video flow, the reward
// dispatch to the screens, the coin packs, and the hand-over of the network's
// callbacks to the main thread.
#include <map>
#include <thread>
#include <vector>

#include "AdsFixture.hpp"
#include "game/ads/KavroBigBanner.hpp"
#include "game/data/HiddenData.hpp"
#include "game/menus/ZandoriGameStudio_SelectPlayers.hpp"
#include "game/menus/ZandoriGame_GameMenu.hpp"
#include "game/menus/ZandoriGame_MissionSelectionData.hpp"

namespace zandori::game::testing {
namespace {

using adnetwork::AdKind;
using adnetwork::AdNetwork;

/// Hears OnRewardCompleted: the names, the thread, and a counter as it stood.
struct Listener {
    // Names in the order they were announced, with the empty name kept as an entry of its own.
    std::vector<std::string> names;
    // The value of removeads_ at each announcement, one entry per name, which lets a test tell
    // whether the counter moved before or after.
    std::vector<int> removeadsSeen;
    std::thread::id thread;
    void heard(const std::string& name) {
        names.push_back(name);
        removeadsSeen.push_back(World::current().prefs().GetInt("removeads_"));
        thread = std::this_thread::get_id();
    }
};

class Facade : public AdsTest {
protected:
    void SetUp() override {
        addControllers();
        addFacade();
        // The event belongs to the class and not to one facade, so this listener also hears
        // rewards from any further facade a test adds.
        CallMyAds::OnRewardCompleted.add<Listener, &Listener::heard>(&listener);
    }
    Listener listener;
};

// --- start-up ------------------------------------------------------------------------

TEST_F(Facade, StartUpSchedulesTheLoadsAndSkipsBannerAndInterstitialWhenAdsAreRemoved) {
    struct Case {
        int removeads;
        std::map<std::string, double> loads;  // loading text -> seconds after start-up
        bool bigBanner;
    };
    const Case cases[] = {
        {0,
         {{"Loading banner ad.", 1}, {"Loading interstitial ad.", 3}, {"Loading rewarded interstitial ad.", 4},
          {"Loading rewarded ad.", 5}},
         true},
        {1, {{"Loading rewarded interstitial ad.", 4}, {"Loading rewarded ad.", 5}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("removeads " + std::to_string(c.removeads));
        // The preference has to stand before the new facade's first frame, since its Start sets up
        // the schedule.
        prefs().SetInt("removeads", c.removeads);
        // A fresh scene: new controllers, a new facade, a big banner.
        const auto roots = world.roots();  // destroying changes the list
        // Removing the old facade also takes its pending loads away, so they cannot mix with the
        // schedule measured next.
        for (GameObject* o : roots) world.DestroyImmediate(*o);
        addControllers();
        addFacade();
        auto& big = world.createObject("Big").AddComponent<KavroBigBanner>();
        big.TestAds = true;
        std::map<std::string, double> seen;
        // Keeps the first time for each loading text, so a later repeat cannot overwrite the
        // scheduled one. It writes to a local map by reference and must be removed before that map
        // goes.
        world.log().setSink([&](const LogLine& l) {
            if (l.text.rfind("Loading ", 0) == 0 && !seen.count(l.text)) seen[l.text] = world.clocks().gameTime;
        });
        world.frame();  // Start
        // Read after the frame in which Start ran, so the expected delays count from there: a
        // start at 0.1 s puts the banner at 1.1 s and the rewarded ad at 5.1 s.
        const double start = world.clocks().gameTime;
        EXPECT_EQ(big.bannerView() != nullptr, c.bigBanner) << "the big banner is asked for at once";
        // Eight seconds reach well past the last scheduled load at 5 s.
        world.advance(8);
        world.log().setSink({});
        // Comparing the sizes also catches a load that should not happen, such as a banner after
        // ads were removed.
        ASSERT_EQ(seen.size(), c.loads.size());
        for (const auto& [text, delay] : c.loads) {
            ASSERT_TRUE(seen.count(text)) << text;
            EXPECT_NEAR(seen[text] - start, delay, 1e-6) << text;
        }
        big.gameObject().SetActive(false);
        // KavroBigBanner keeps its first instance and later copies remove themselves, so this one
        // has to go before the next case adds its own.
        world.DestroyImmediate(big.gameObject());
    }
}

TEST_F(Facade, SdkValidIsSetAtStartFromTheDeviceMemory) {
    // The two values sit either side of the limit: 1535 MB is too little and 1536 MB is enough.
    // Each gets a new facade because sdkvalid is filled in Start.
    for (int mb : {1535, 1536}) {
        world.device().setSystemMemoryMB(mb);
        CallMyAds& f = adsObject().AddComponent<CallMyAds>();
        EXPECT_EQ(f.reward, "");
        world.frame();
        EXPECT_EQ(f.sdkvalid, mb >= 1536) << mb;
        EXPECT_EQ(CallMyAds::IsValidSDK(), mb >= 1536);
    }
}

// --- the rewarded flow ---------------------------------------------------------------

TEST_F(Facade, ALowMemoryDeviceIsRewardedAtOnceWithoutAnAd) {
    struct Case {
        int mb;
        bool atOnce;
    };
    for (const Case c : {Case{1535, true}, Case{1536, false}}) {
        SCOPED_TRACE(c.mb);
        world.device().setSystemMemoryMB(c.mb);
        // An ad is made ready in both cases, so the 1535 MB case shows that it is passed over and
        // not merely missing.
        rewarded->LoadAd();
        waitForLoads();
        const int before = counter("removeads_");
        const int shownBefore = shown(AdKind::Rewarded);
        facade->RewardVideo("RemoveAds");
        EXPECT_EQ(facade->reward, "RemoveAds");
        // At 1536 MB the counter has not moved yet at this point: the reward waits until the game
        // has heard that the video ended.
        EXPECT_EQ(counter("removeads_"), before + (c.atOnce ? 1 : 0));
        EXPECT_EQ(shown(AdKind::Rewarded), shownBefore + (c.atOnce ? 0 : 1));
        waitForShow();
        EXPECT_EQ(counter("removeads_"), before + 1) << "one reward either way";
    }
}

// Nothing has loaded a rewarded video, so the facade falls back to the second kind. The reward
// stored by name is performed the same way for both.
TEST_F(Facade, WithoutARewardedVideoTheRewardedInterstitialIsShown) {
    rewardedInterstitial->LoadAd();
    waitForLoads();
    facade->RewardVideo("UnLockAllAds");
    EXPECT_EQ(shown(AdKind::RewardedInterstitial), 1);
    EXPECT_EQ(shown(AdKind::Rewarded), 0);
    waitForShow();
    EXPECT_EQ(lines("Rewarded interstitial ad rewarded : 10"), 1u);
    EXPECT_EQ(counter("UnLockAll_"), 1);
}

// One request shows one ad: the fallback stays unused while the first kind is ready, and the
// counter rises by one.
TEST_F(Facade, TheRewardedVideoComesFirstWhenBothAreReady) {
    rewarded->LoadAd();
    rewardedInterstitial->LoadAd();
    waitForLoads();
    facade->RewardVideo("UnLockAllAds");
    EXPECT_EQ(shown(AdKind::Rewarded), 1);
    EXPECT_EQ(shown(AdKind::RewardedInterstitial), 0);
    waitForShow();
    EXPECT_EQ(lines("Rewarded ad granted a reward: 10 Reward"), 1u);
    EXPECT_EQ(counter("UnLockAll_"), 1);
}

TEST_F(Facade, WithNoAdReadyTheVideoIsNotReadyAndNothingIsCounted) {
    // With fill off the network answers both requests without an ad, so neither controller has one
    // to offer when the reward is asked for.
    AdNetwork::setFill(false);
    facade->RequestRewardedVidio();
    facade->RequestIntRewardedVideo();
    waitForLoads();
    facade->RewardVideo("RemoveAds");
    waitForShow();
    EXPECT_EQ(lines("Video Is Not Ready"), 1u);
    EXPECT_EQ(counter("removeads_"), 0);
    EXPECT_TRUE(listener.names.empty());
    EXPECT_EQ(shown(AdKind::Rewarded) + shown(AdKind::RewardedInterstitial), 0);
}

TEST_F(Facade, AVideoClosedEarlyPerformsNothingAndTheNextIsLoaded) {
    // The simulated viewer leaves before the reward is earned. The close is still heard, so the
    // controller loads again: two loading lines, one from the test and one from the close.
    AdNetwork::setWatchFull(false);
    rewarded->LoadAd();
    waitForLoads();
    facade->RewardVideo("RemoveAds");
    waitForShow();
    EXPECT_EQ(counter("removeads_"), 0);
    EXPECT_TRUE(listener.names.empty());
    EXPECT_EQ(lines("Loading rewarded ad."), 2u);
}

// The rewarded interstitial is ready but never tried: the missing controller is met first, and the
// catch ends the whole attempt.
TEST_F(Facade, AMissingControllerEndsTheAttemptWithTheCatchText) {
    world.DestroyImmediate(*rewarded);
    rewardedInterstitial->LoadAd();
    waitForLoads();
    facade->RewardVideo("RemoveAds");
    EXPECT_EQ(lines("RewardVideo Catch Exception       "), 1u);
    const long at = lineIndex("RewardVideo Catch Exception       ");
    ASSERT_NE(at, -1);
    EXPECT_NE(world.log().lines()[static_cast<size_t>(at)].text.find("RewardedAdController"), std::string::npos)
        << "the message names what was missing";
    EXPECT_EQ(shown(AdKind::RewardedInterstitial), 0);
}

// --- the reward dispatch -------------------------------------------------------------

/// The three screens that own offers, with just the widgets their checks touch.
class RewardDispatch : public Facade {
protected:
    void SetUp() override {
        Facade::SetUp();
        world.device().setSystemMemoryMB(1535);  // rewards are performed at once
        // Where the level selection goes once every level is open.
        content.scene("Zandori_Game_Handler", R"({"objects": []})");
        content.buildList({"Zandori_Game_Handler"});
        useContent();
        menuRemove = &world.createObject("MenuRemove");
        menuPlayers = &world.createObject("MenuPlayers");
        menuLevels = &world.createObject("MenuLevels");
        menuAll = &world.createObject("MenuAll").AddComponent<Button>();
        menuRemoveButton = &world.createObject("MenuRemoveButton").AddComponent<Button>();
        // The screens are created, so the reward checks can find them, but never started or
        // updated. Their widgets therefore change only when a reward calls a check.
        addIdle<ZandoriGame_GameMenu>("Menu", [&](ZandoriGame_GameMenu& m) {
            m.InAppRemove_ = menuRemove;
            m.InAppPlAYER = menuPlayers;
            m.InAppLevels = menuLevels;
            m.ButtonAllPlyaer = menuAll;
            m.ButtonRemoveAd = menuRemoveButton;
        });
        carsPanel = &world.createObject("CarsPanel");
        GameObject& unlockAll = world.createObject("CarsUnlockAll");
        unlockAll.AddComponent<Button>();
        Image& unlockImage = unlockAll.AddComponent<Image>();
        GameObject& env = world.createObject("CarsEnv");
        addIdle<ZandoriGameStudio_SelectPlayers>("Cars", [&](ZandoriGameStudio_SelectPlayers& s) {
            s.Env = &env;
            s.PlayerUNiappsPanel = carsPanel;
            s.Selection_UI.unlockAllPlayersBtn = &unlockImage;
        });
        levelsOffer = &world.createObject("LevelsOffer");
        levelsButton = &world.createObject("LevelsButton").AddComponent<Button>();
        addIdle<ZandoriGame_MissionSelectionData>("Levels", [&](ZandoriGame_MissionSelectionData& l) {
            l.InAppLevels = levelsOffer;
            l.IapLevel = levelsButton;
        });
    }

    /// Every offer one view short of each screen's threshold, every widget on.
    void oneShortOfEveryOffer() {
        prefs().SetInt("removeads_", 7);
        prefs().SetInt("UnLockAllPlayers_", 4);
        prefs().SetInt("UnLockAlllevels_", 4);
        prefs().SetInt("UnLockAll_", 7);
        for (GameObject* o : {menuRemove, menuPlayers, menuLevels, carsPanel, levelsOffer}) o->SetActive(true);
        menuAll->interactable = true;
    }
    // The order must match the numbers in the dispatch table's cases.
    std::vector<int> counters() {
        return {counter("removeads_"), counter("UnLockAllPlayers_"), counter("UnLockAlllevels_"), counter("UnLockAll_")};
    }
    /// Which screens' offers a check took away.
    std::string granted() {
        std::string out;
        if (!menuRemove->activeSelf()) out += " menu-remove";
        if (!menuPlayers->activeSelf()) out += " menu-players";
        if (!menuLevels->activeSelf()) out += " menu-levels";
        if (!menuAll->interactable) out += " menu-everything";
        if (!carsPanel->activeSelf()) out += " cars";
        if (!levelsOffer->activeSelf()) out += " levels";
        return out;
    }

    GameObject* menuRemove = nullptr;
    GameObject* menuPlayers = nullptr;
    GameObject* menuLevels = nullptr;
    Button* menuAll = nullptr;
    Button* menuRemoveButton = nullptr;
    GameObject* carsPanel = nullptr;
    GameObject* levelsOffer = nullptr;
    Button* levelsButton = nullptr;
};

TEST_F(RewardDispatch, EachRewardNameRaisesItsCounterAndCallsItsScreen) {
    struct Case {
        const char* name;
        std::vector<int> counters;  // removeads_, UnLockAllPlayers_, UnLockAlllevels_, UnLockAll_
        const char* granted;
    };
    // Names are matched with their case, so removeAds raises nothing while RemoveAds does. Two
    // names may share a counter and still call different screens: both player names move
    // UnLockAllPlayers_ from 4 to 5, but one reaches the menu and the other the car selection.
    const Case cases[] = {
        {"RemoveAds", {8, 4, 4, 7}, " menu-remove"},
        {"UnLockAllPlayersAds", {7, 5, 4, 7}, " menu-players"},
        {"UnLockAllPlayersAds_PlayerSeceltion", {7, 5, 4, 7}, " cars"},
        {"UnLockAlllevelsAds", {7, 4, 5, 7}, " levels"},
        {"UnLockAlllevelsAds_levelselection", {7, 4, 5, 7}, " levels"},
        // Unlock-everything also fills the cars and levels counters itself.
        {"UnLockAllAds", {7, 5, 5, 8}, " menu-everything"},
        {"hundred", {7, 4, 4, 7}, ""},
        {"Thousand", {7, 4, 4, 7}, ""},
        {"removeAds", {7, 4, 4, 7}, ""},
        {"unLockAllAds", {7, 4, 4, 7}, ""},
        {"", {7, 4, 4, 7}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.name + "\"");
        oneShortOfEveryOffer();
        listener.names.clear();
        facade->RewardVideo(c.name);
        EXPECT_EQ(counters(), c.counters);
        // The whole text is compared, so a screen that reacted without being asked would fail the
        // case.
        EXPECT_EQ(granted(), c.granted);
        EXPECT_EQ(listener.names, std::vector<std::string>{c.name}) << "every name is announced";
        EXPECT_EQ(errorLines(""), 0u);
    }
}

// Adding one to the largest int32 would overflow, so the counter has to stop there. The value
// still lies above the screen's threshold, and the offer is granted as usual.
TEST_F(RewardDispatch, ACounterAtTheTopStaysThereAndTheScreenStillGrants) {
    constexpr int32_t kTop = std::numeric_limits<int32_t>::max();
    const struct {
        const char* name;
        const char* counter;
        const char* granted;
    } cases[] = {
        {"RemoveAds", "removeads_", " menu-remove"},
        {"UnLockAllPlayersAds", "UnLockAllPlayers_", " menu-players"},
        {"UnLockAlllevelsAds_levelselection", "UnLockAlllevels_", " levels"},
        {"UnLockAllAds", "UnLockAll_", " menu-everything"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        oneShortOfEveryOffer();
        prefs().SetInt(c.counter, kTop);
        facade->RewardVideo(c.name);
        EXPECT_EQ(counter(c.counter), kTop);
        // Looks for the expected offer alone, so another one taken away along with it does not
        // matter.
        EXPECT_NE(granted().find(c.granted), std::string::npos) << granted();
    }
}

// The listener sees 2 and the preference ends at 3, so a subscriber that reads the counter during
// the announcement gets the value from before the reward.
TEST_F(RewardDispatch, TheNotificationHearsTheNameBeforeTheCounterMoves) {
    prefs().SetInt("removeads_", 2);
    facade->RewardVideo("RemoveAds");
    ASSERT_EQ(listener.removeadsSeen.size(), 1u);
    EXPECT_EQ(listener.removeadsSeen[0], 2);
    EXPECT_EQ(counter("removeads_"), 3);
}

TEST_F(RewardDispatch, EveryInterstitialRevenueReportRepeatsTheStoredReward) {
    world.device().setSystemMemoryMB(4096);
    // Makes each shown ad report revenue, which is what sets off the stored reward in this test.
    // The memory is raised above the limit so that RewardVideo does not grant at once.
    AdNetwork::setPaidEvents(30, "USD");
    prefs().SetInt("removeads_", 6);

    // No reward asked for yet on this facade: revenue performs nothing.
    interstitial->LoadAd();
    waitForLoads();
    interstitial->ShowAd();
    waitForShow();
    EXPECT_EQ(lines("Interstitial ad paid 30 USD."), 1u);
    EXPECT_EQ(listener.names, std::vector<std::string>{""});
    EXPECT_EQ(counter("removeads_"), 6);

    // "RemoveAds" asked for but no video ready: the name stays stored.
    facade->RewardVideo("RemoveAds");
    EXPECT_EQ(lines("Video Is Not Ready"), 1u);
    EXPECT_EQ(counter("removeads_"), 6);
    // Each pass shows one interstitial, whose revenue report performs the stored RemoveAds again:
    // 6 becomes 7, then 8, which reaches the menu's threshold. The wait lets the reload after the
    // previous close come in.
    for (int i = 0; i < 2; ++i) {
        waitForLoads();
        interstitial->ShowAd();
        waitForShow();
    }
    EXPECT_EQ(counter("removeads_"), 8);
    EXPECT_FALSE(menuRemove->activeSelf()) << "the menu's check ran and granted the offer";
}

// The counter is raised before the screen is called, so it keeps its 8 when the check fails on the
// missing widget. The failure is logged under the method and the screen and does not reach the
// caller.
TEST_F(RewardDispatch, AFailingScreenCheckIsReportedAgainstTheScreenAndTheCountStays) {
    ZandoriGame_GameMenu::instance->InAppRemove_ = nullptr;
    prefs().SetInt("removeads_", 7);
    facade->RewardVideo("RemoveAds");
    EXPECT_EQ(counter("removeads_"), 8);
    EXPECT_EQ(errorLines("Check_Remove_Ads"), 1u);
    EXPECT_EQ(errorLines("ZandoriGame_GameMenu"), 1u);
}

// This fixture has no screens, so the dispatch finds nobody to call. That is a normal state: the
// counters still rise and no error is logged.
TEST_F(Facade, WithoutScreensARewardOnlyRaisesItsCounter) {
    world.device().setSystemMemoryMB(1000);
    facade->RewardVideo("UnLockAllPlayersAds_PlayerSeceltion");
    facade->RewardVideo("UnLockAlllevelsAds");
    EXPECT_EQ(counter("UnLockAllPlayers_"), 1);
    EXPECT_EQ(counter("UnLockAlllevels_"), 1);
    EXPECT_EQ(errorLines(""), 0u);
}

// --- coin packs ----------------------------------------------------------------------

TEST_F(Facade, AWatchedCoinPackCreditsItsCoinsAndLeavesTheStoreCountersAlone) {
    world.device().setSystemMemoryMB(1000);
    // These two counters have names close to those of the packs. They start at different values
    // above zero so that any change or reset would be seen.
    prefs().SetInt("Thousand_", 1);
    prefs().SetInt("FiveThousand_", 2);
    struct Case {
        const char* name;
        int coins;
    };
    // The pack names are matched with their case too, so thousand and Hundred pay nothing.
    for (const Case c : {Case{"hundred", 100}, Case{"Thousand", 1000}, Case{"FiveThousand", 5000},
                         Case{"thousand", 0}, Case{"Hundred", 0}, Case{"RemoveAds", 0}}) {
        SCOPED_TRACE(c.name);
        // Coins with an argument sets the balance and without one reads it. Starting from 50 shows
        // that a pack adds to the balance: hundred gives 150.
        HiddenData::Instance().Coins(50);
        facade->RewardVideo(c.name);
        EXPECT_EQ(HiddenData::Instance().Coins(), 50 + c.coins);
    }
    EXPECT_EQ(counter("Thousand_"), 1);
    EXPECT_EQ(counter("FiveThousand_"), 2);
}

// Both facades exist when the reward is announced, yet a single Thousand pays 1000 and not 2000.
TEST_F(Facade, CoinsArePaidOnceWhateverTheNumberOfFacadesAndNeverWrapRound) {
    world.device().setSystemMemoryMB(1000);
    CallMyAds& second = world.createObject("Second").AddComponent<CallMyAds>();
    HiddenData::Instance().Coins(0);
    second.RewardVideo("Thousand");
    EXPECT_EQ(HiddenData::Instance().Coins(), 1000);
    // Adding 5000 to this balance would pass the int32 limit of 2147483647, so the sum stops at
    // the limit instead of turning negative.
    HiddenData::Instance().Coins(2147483000);
    second.RewardVideo("FiveThousand");
    EXPECT_EQ(HiddenData::Instance().Coins(), 2147483647);
}

// --- the other operations ------------------------------------------------------------

TEST_F(Facade, RemovedAdsStopOnlyTheBannerTheAppOpenAndTheGuardedInterstitial) {
    prefs().SetInt("removeads", 1);
    facade->RequestBanner();
    facade->ShowBanner();
    facade->ShowAppOpne();
    facade->Kavro_Interstitial();
    EXPECT_EQ(lines("banner"), 0u);
    EXPECT_EQ(lines("App open ad"), 0u);
    EXPECT_EQ(lines("Kavro_Interstitial"), 1u) << "the tag line comes first";

    // The plain request and show calls ignore the preference, unlike Kavro_Interstitial above.
    facade->RequestInterStitial();
    waitForLoads();
    facade->ShowInterStitial();
    EXPECT_EQ(shown(AdKind::Interstitial), 1);
    // The facade refuses to load a banner while ads are removed, so the controller is asked
    // directly; HideBanner then still has something to hide.
    banner->LoadAd();
    waitForLoads();
    facade->HideBanner();
    EXPECT_EQ(lines("Hiding banner view."), 1u);
}

TEST_F(Facade, TheGuardedInterstitialNeedsMemoryAndAReadyAd) {
    world.frame();  // Start: sdkvalid
    facade->Kavro_Interstitial();
    EXPECT_EQ(errorLines("Interstitial ad is not ready yet."), 0u) << "it tests readiness first";
    interstitial->LoadAd();
    waitForLoads();
    // Overrides what Start worked out from the memory. The ad is ready by now, so this flag alone
    // holds it back, and setting it again below shows the same ad.
    facade->sdkvalid = false;
    facade->Kavro_Interstitial();
    EXPECT_EQ(shown(AdKind::Interstitial), 0);
    facade->sdkvalid = true;
    facade->Kavro_Interstitial();
    EXPECT_EQ(shown(AdKind::Interstitial), 1);
}

TEST_F(Facade, AMissingControllerIsReportedAgainstTheFacadeAndTheCallerGoesOn) {
    world.DestroyImmediate(*banner);
    facade->HideBanner();  // does not throw into the screen that asked
    // A second call after the failed one must run normally. It adds no error of its own, which is
    // why the count against CallMyAds stays at 1.
    facade->RequestAppOpen();
    EXPECT_EQ(errorLines("HideBanner"), 1u);
    EXPECT_EQ(errorLines("CallMyAds"), 1u);
}

// --- threads -------------------------------------------------------------------------

TEST_F(Facade, TheNetworksCallbacksComeOnItsOwnThreadAndTheRewardIsPerformedOnTheMainOne) {
    rewarded->LoadAd();
    waitForLoads();
    ASSERT_TRUE(rewarded->CheckRewarded());
    // Tap the event the controller registered, to see the thread it is called on.
    std::thread::id closedOn;
    // A copy of the controller's own handler is taken before the event is replaced. The
    // replacement has to call it, or the controller would never hear the close, and the reload
    // would not run.
    auto inner = rewarded->_rewardedAd->OnAdFullScreenContentClosed;
    rewarded->_rewardedAd->OnAdFullScreenContentClosed = [&closedOn, inner] {
        closedOn = std::this_thread::get_id();
        inner();
    };
    facade->RewardVideo("RemoveAds");
    waitForShow();
    const std::thread::id main = std::this_thread::get_id();
    // A default-constructed id belongs to no thread, so this shows that the handler was called at
    // all before the ids are compared.
    ASSERT_NE(closedOn, std::thread::id{});
    EXPECT_NE(closedOn, main);
    EXPECT_EQ(closedOn, AdNetwork::callbackThreadId());
    ASSERT_EQ(listener.names, std::vector<std::string>{"RemoveAds"});
    // The close arrived on the network's thread but the announcement ran on the main one, so the
    // controller hands the work over between the two. Listeners may therefore touch game state
    // directly.
    EXPECT_EQ(listener.thread, main);
    EXPECT_EQ(counter("removeads_"), 1);
    EXPECT_EQ(lines("Loading rewarded ad."), 2u) << "the reload ran too";
}

}  // namespace
}  // namespace zandori::game::testing
