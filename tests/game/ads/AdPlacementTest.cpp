// The components that place ads at scene moments: the timed interstitial with
// its notice, the big banner and its caller, the interstitial on activation,
// and the play scene's ad set-up.
#include "AdsFixture.hpp"
#include "game/ads/BigBannerCalling.hpp"
#include "game/ads/CallingAdsInt.hpp"
#include "game/ads/KavroBigBanner.hpp"
#include "game/ads/adsManager.hpp"
#include "game/ads/rurivezivads.hpp"

namespace zandori::game::testing {
namespace {

using adnetwork::AdKind;
using adnetwork::AdNetwork;
using adnetwork::AdPosition;
using adnetwork::AdSize;

// --- the timed interstitial ------------------------------------------------------------

class TimedInterstitial : public AdsTest {
protected:
    // Overlay sits under Canvas, and both hang with Notice below the manager's root, so they
    // travel with the manager when a scene load keeps it. The manager's three fields must be
    // filled before the frame that runs Start.
    void SetUp() override {
        addControllers();
        GameObject& root = world.createObject("AdsManager");
        canvas = &world.createObject("Canvas", &root.transform());
        overlay = &world.createObject("Overlay", &canvas->transform());
        notice = &world.createObject("Notice", &root.transform());
        // All three start inactive, so a test that later finds one active knows that the manager
        // switched it on.
        for (GameObject* o : {canvas, overlay, notice}) o->SetActive(false);
        manager = &root.AddComponent<adsManager>();
        manager->canvasObject = canvas;
        manager->adsObject = overlay;
        manager->VideoIsNotReady = notice;
        world.frame();  // Start: registers itself
        // Each test begins with an interstitial already held by its controller; a test that wants
        // none ready has to destroy this one.
        interstitial->LoadAd();
        waitForLoads();
    }
    // activeSelf reports an object's own flag and ignores its parent, so the canvas and the
    // overlay inside it are both asked.
    bool overlayUp() { return canvas->activeSelf() && overlay->activeSelf(); }

    GameObject* canvas = nullptr;
    GameObject* overlay = nullptr;
    GameObject* notice = nullptr;
    adsManager* manager = nullptr;
};

// With a time scale of 0 game time does not move, so the routine can end only by counting real
// time. The checks at 2.9 s and 3.1 s lie one 0.1 s frame either side of the three-second limit.
TEST_F(TimedInterstitial, ThePauseRoutineEndsAfterThreeRealSecondsWhileTimeStandsStill) {
    world.clocks().timeScale = 0;
    manager->showInterstitial_Pause(true);
    EXPECT_TRUE(overlayUp());
    world.advance(2.9);
    EXPECT_TRUE(overlayUp());
    EXPECT_EQ(shown(AdKind::Interstitial), 0);
    world.advance(0.2);
    EXPECT_FALSE(canvas->activeSelf());
    EXPECT_FALSE(overlay->activeSelf());
    EXPECT_EQ(shown(AdKind::Interstitial), 1);
}

// Ten real seconds at a time scale of 0 add nothing to this routine's wait. Once the scale is 1
// again the full three seconds still have to pass: the overlay is up after 2.9 s of game time and
// gone after 3.1 s.
TEST_F(TimedInterstitial, TheSimpleRoutineWaitsInGameTimeAndStandsStillDuringAPause) {
    world.clocks().timeScale = 0;
    manager->showInterstitial_Pause(false);
    world.advance(10);
    EXPECT_TRUE(overlayUp());
    EXPECT_EQ(shown(AdKind::Interstitial), 0);
    world.clocks().timeScale = 1;
    world.advance(2.9);
    EXPECT_TRUE(overlayUp());
    world.advance(0.2);
    EXPECT_FALSE(overlayUp());
    EXPECT_EQ(shown(AdKind::Interstitial), 1);
}

TEST_F(TimedInterstitial, TheSimpleRoutineHidesTheOverlayFirstThePauseRoutineAsksForTheAdFirst) {
    struct Case {
        bool pausePanel;
        bool overlayUpAtShow;
    };
    for (const Case c : {Case{false, false}, Case{true, true}}) {
        SCOPED_TRACE(c.pausePanel ? "pause" : "simple");
        int asks = 0;
        // Starts as the opposite of the expected answer, so the case fails if the log line never
        // comes and the sink never writes the real state.
        bool upAtShow = !c.overlayUpAtShow;
        // The log line marks the moment the ad is asked for, and the sink reads the canvas at that
        // very point. It captures locals of this loop pass by reference, so it has to be taken off
        // again before the pass ends.
        world.log().setSink([&](const LogLine& l) {
            if (l.text == "Showing interstitial ad.") {
                ++asks;
                upAtShow = canvas->activeSelf();
            }
        });
        manager->showInterstitial_Pause(c.pausePanel);
        world.advance(3.2);
        world.log().setSink({});
        EXPECT_EQ(asks, 1);
        EXPECT_EQ(upAtShow, c.overlayUpAtShow);
        waitForLoads();  // the next interstitial
    }
}

// Requests are neither merged nor dropped. The first, made at 0 s, is due at 3 s and the second,
// made at 1 s, at 4 s; the checks fall at 3.05 s and 4.05 s.
TEST_F(TimedInterstitial, EveryRequestGetsItsOwnShowAttempt) {
    manager->showInterstitial_Pause(false);
    world.advance(1);
    manager->showInterstitial_Pause(false);
    world.advance(2.05);
    EXPECT_EQ(shown(AdKind::Interstitial), 1);
    // The second attempt finds the shown ad closed and the next one not in yet.
    world.advance(1);
    EXPECT_EQ(errorLines("Interstitial ad is not ready yet."), 1u);
    EXPECT_FALSE(overlayUp());
}

// Readiness is not tested before the overlay goes up. The wait runs its full length, and the lack
// of an ad comes out only in the show attempt at its end, as one error line.
TEST_F(TimedInterstitial, WithoutAReadyAdTheOverlayStillShowsForThreeSeconds) {
    interstitial->DestroyAd();
    manager->showInterstitial_Pause(false);
    world.advance(2.9);
    EXPECT_TRUE(overlayUp());
    world.advance(0.2);
    EXPECT_FALSE(overlayUp());
    EXPECT_EQ(errorLines("Interstitial ad is not ready yet."), 1u);
}

TEST_F(TimedInterstitial, RemovedAdsActivateNothingAndShowNothing) {
    prefs().SetInt("removeads", 1);
    for (bool pause : {false, true}) {
        manager->showInterstitial_Pause(pause);
        EXPECT_FALSE(canvas->activeSelf());
        EXPECT_FALSE(overlay->activeSelf());
    }
    // Five seconds outlast the three-second wait, so a routine that had been started in spite of
    // the preference would have made its show attempt by now. The absence of the not-ready line
    // proves that no attempt was made either.
    world.advance(5);
    EXPECT_EQ(shown(AdKind::Interstitial), 0);
    EXPECT_EQ(lines("Interstitial ad is not ready yet."), 0u);
}

// The second call at 1 s does not restart the count. The first call's Off hides the notice at
// about 2 s, and the later Off at about 3 s finds it hidden already.
TEST_F(TimedInterstitial, TheNoticeShowsForTwoSecondsAndASecondCallEndsWithTheFirst) {
    manager->MesageFailRewarded();
    EXPECT_TRUE(notice->activeSelf());
    world.advance(1);
    manager->MesageFailRewarded();
    world.advance(0.85);
    EXPECT_TRUE(notice->activeSelf());
    world.advance(0.1);
    EXPECT_FALSE(notice->activeSelf()) << "hidden by the first call's Off";
    world.advance(1);
    EXPECT_FALSE(notice->activeSelf());
}

TEST_F(TimedInterstitial, ALaterCopyRemovesItselfAndTheFirstKeepsServingAcrossScenes) {
    loadScene("Next", R"({"objects": [
        {"name": "Copy", "components": [{"type": "adsManager"}]}
    ]})");
    world.frame();
    world.frame();  // the copy's removal takes effect at the end of its first frame
    EXPECT_EQ(adsManager::instance.get(), manager);
    EXPECT_EQ(world.findPath("Copy"), nullptr);
    ASSERT_NE(world.findPath("AdsManager"), nullptr) << "kept across the load";
    // Goes through the kept manager once more, to show that its references to the canvas and the
    // overlay still work after the scene change.
    manager->showInterstitial_Pause(false);
    EXPECT_TRUE(overlayUp());
}

// --- the big banner ---------------------------------------------------------------------

class BigBanner : public AdsTest {
protected:
    // Gives the component a configured unit id but leaves the banner type, the position and
    // TestAds at their defaults. The name is a parameter so that a test can make two side by side.
    KavroBigBanner& make(const std::string& name = "Big") {
        auto& b = world.createObject(name).AddComponent<KavroBigBanner>();
        b.Android_ID = "adnet-app-pub-4720586731195831/7700000001";
        return b;
    }
};

TEST_F(BigBanner, TheSizeFollowsTheBannerTypeAndAnyOtherValueIsStandard) {
    KavroBigBanner& big = make();
    struct Case {
        int type;
        AdSize size;
    };
    // The value 7 is none of the three types before it and is forced in by the cast below; it must
    // fall back to 320 by 50. One component serves all the cases because each show call builds a
    // new view from the current settings.
    for (const Case c : {Case{0, AdSize::Banner()}, Case{1, AdSize::SmartBanner()}, Case{2, AdSize::MediumRectangle()},
                         Case{7, AdSize{320, 50}}}) {
        SCOPED_TRACE(c.type);
        big.SelectBannerType = static_cast<KavroBigBanner::BannerSize>(c.type);
        big.showBigBanner();
        ASSERT_NE(big.bannerView(), nullptr);
        EXPECT_EQ(big.bannerView()->size(), c.size);
    }
}

TEST_F(BigBanner, TheUnitIsTheTestUnitOrTheConfiguredOneAtTheConfiguredPlace) {
    KavroBigBanner& big = make();
    big.BannerPosition = AdPosition::BottomRight;
    big.showBigBanner();
    EXPECT_EQ(big.adUnitId(), big.Android_ID);
    EXPECT_EQ(big.bannerView()->adUnitId(), big.Android_ID);
    EXPECT_EQ(big.bannerView()->position(), AdPosition::BottomRight);
    // The flag is read at each request, so turning it on changes the unit of the next view and
    // leaves the configured Android_ID alone.
    big.TestAds = true;
    big.showBigBanner();
    EXPECT_EQ(big.bannerView()->adUnitId(), AdNetwork::kTestBannerUnit);
    waitForLoads();
    EXPECT_EQ(shown(AdKind::BigBanner), 1) << "the first view was replaced before it loaded";
    EXPECT_EQ(shown(AdKind::Banner), 0);
}

TEST_F(BigBanner, RemovedAdsRequestNothing) {
    prefs().SetInt("removeads", 1);
    KavroBigBanner& big = make();
    big.showBigBanner();
    // The wait gives a wrongly requested ad time to arrive and be counted; the null view then
    // shows that nothing was asked for, not merely hidden.
    waitForLoads();
    EXPECT_EQ(big.bannerView(), nullptr);
    EXPECT_EQ(shown(AdKind::BigBanner), 0);
}

TEST_F(BigBanner, HideAndDestroyActOnTheHeldViewAndDoNothingWithoutOne) {
    KavroBigBanner& big = make();
    // Hide and destroy come before any show call here, when there is no view to act on, and must
    // pass without harm.
    big.hideBigBanner();
    big.destroyBigBanner();
    big.showBigBanner();
    waitForLoads();
    ASSERT_TRUE(big.bannerView()->isVisible());
    big.hideBigBanner();
    EXPECT_FALSE(big.bannerView()->isVisible());
    big.destroyBigBanner();
    EXPECT_EQ(big.bannerView(), nullptr);
    // A new request first takes the old view off the screen.
    big.showBigBanner();
    // This shared pointer keeps the old view alive after the component lets go of it, so that its
    // destroyed state can still be read below.
    std::shared_ptr<adnetwork::BannerView> first = big.bannerView()->shared_from_this();
    big.showBigBanner();
    EXPECT_TRUE(first->isDestroyed());
}

TEST_F(BigBanner, ALaterCopyRemovesItselfAndTheFirstIsKept) {
    KavroBigBanner& first = make("First");
    make("Second");
    // Both components exist before this frame. The later one is gone when it ends, and instance
    // still points to the first.
    world.frame();
    EXPECT_EQ(KavroBigBanner::instance.get(), &first);
    EXPECT_EQ(world.findPath("Second"), nullptr);
}

TEST_F(BigBanner, ACallerShowsTheBigBannerExactlyWhileItsObjectIsActive) {
    KavroBigBanner& big = make();
    GameObject& caller = world.createObject("Caller");
    // Adding the component to an active object activates it at once, so the view is there without
    // a frame having run.
    caller.AddComponent<BigBannerCalling>();
    ASSERT_NE(big.bannerView(), nullptr);
    waitForLoads();
    EXPECT_EQ(shown(AdKind::BigBanner), 1);
    // Deactivating the caller destroys the view instead of hiding it, so activating it again needs
    // a new request and raises the shown count to 2.
    caller.SetActive(false);
    EXPECT_EQ(big.bannerView(), nullptr);
    caller.SetActive(true);
    waitForLoads();
    EXPECT_EQ(shown(AdKind::BigBanner), 2);

    // Without a big banner the caller does nothing.
    world.DestroyImmediate(big.gameObject());
    caller.SetActive(false);
    caller.SetActive(true);
    EXPECT_EQ(errorLines(""), 0u);
}

// --- interstitial on activation, the play scene's set-up ----------------------------------

class PlacementWithFacade : public AdsTest {
protected:
    void SetUp() override {
        addControllers();
        addFacade();
    }
};

// This path does not look at the removeads preference: the load and the show both happen although
// it is set.
TEST_F(PlacementWithFacade, AnObjectLoadsAnInterstitialWhenActivatedAndShowsItWhenDeactivatedEvenWithAdsRemoved) {
    prefs().SetInt("removeads", 1);
    GameObject& o = world.createObject("Panel");
    o.AddComponent<CallingAdsInt>();
    EXPECT_EQ(lines("Loading interstitial ad."), 1u);
    waitForLoads();
    o.SetActive(false);
    EXPECT_EQ(shown(AdKind::Interstitial), 1);
    // No frame runs between the show and this activation, so the controller has not yet heard the
    // ad close. The second loading line therefore comes from the activation and not from the
    // reload after a close.
    o.SetActive(true);
    EXPECT_EQ(lines("Loading interstitial ad."), 2u);
}

TEST_F(PlacementWithFacade, ThePlaySceneSetUpActivatesItsEnvironmentHidesTheBannerAndMarksTheMenu) {
    // The banner is loaded first so that there is a visible view for the set-up to hide.
    banner->LoadAd();
    waitForLoads();
    GameObject& env = world.createObject("Env");
    env.SetActive(false);
    auto& setUp = world.createObject("Setup").AddComponent<rurivezivads>();
    // ENV has to be assigned before the next frame, because that frame's Start is what activates
    // it.
    setUp.ENV = &env;
    world.frame();
    EXPECT_TRUE(env.activeSelf());
    EXPECT_EQ(lines("Hiding banner view."), 1u);
    EXPECT_FALSE(banner->_bannerView->isVisible());
    EXPECT_EQ(prefs().GetInt("OneTimeBanner"), 1);
}

TEST_F(AdsTest, ThePlaySceneSetUpWorksWithoutEnvironmentOrFacadeAndPausesThroughTheTimedInterstitial) {
    auto& setUp = world.createObject("Setup").AddComponent<rurivezivads>();
    setUp.pause();  // no adsManager: nothing
    world.frame();
    EXPECT_EQ(prefs().GetInt("OneTimeBanner"), 1);
    EXPECT_EQ(errorLines(""), 0u);

    GameObject& root = world.createObject("AdsManager");
    GameObject& canvas = world.createObject("Canvas", &root.transform());
    canvas.SetActive(false);
    auto& manager = root.AddComponent<adsManager>();
    manager.canvasObject = &canvas;
    // One object stands for both canvas and overlay, which is enough to see the routine begin and
    // end.
    manager.adsObject = &canvas;
    world.frame();
    // With game time stopped, only the routine that counts real time can finish, so the canvas
    // going off after 3.1 s tells which of the two pause() chose.
    world.clocks().timeScale = 0;
    setUp.pause();
    EXPECT_TRUE(canvas.activeSelf());
    world.advance(3.1);
    EXPECT_FALSE(canvas.activeSelf()) << "the pause routine ran in real time";
}

}  // namespace
}  // namespace zandori::game::testing
