/*
 * Tests how a car collects drift points, raises its multiplier, banks or loses a chain, and earns
 * achievements. A test opens a scene, makes a car, sets its speed and slide with drift(), and runs
 * frames; high scores are written straight into the car's fields. Chain, multiplier and timer
 * belong together: a scoring frame sets the timer to 0, other frames let it grow, and when it
 * reaches the drift time the chain moves into the total. A hard hit empties the chain and makes
 * the timer negative, which holds scoring back until it is at 0 again.
 */
#include <gmock/gmock.h>

#include "engine/prefs/PreferencesStore.hpp"
#include "game/drift/DriftTestSupport.hpp"
#include "game/drift/NoDriftZone.hpp"

namespace zandori::game {
namespace {

class PlayerManagerTest : public testing::DriftTest {};

TEST_F(PlayerManagerTest, DriftingAtTheLimitScoresAtTheMultiplierOfTheFrameBefore) {
    open();  // 600 points a second at multiplier 1: 10 a frame
    auto& pm = car();
    // 35 is the usual limit itself, so this also shows that the limit is inclusive.
    drift(pm, 35);
    world.frame();
    // Points are added before the multiplier is worked out: 10 * 3 = 30 with the initial 3, then a
    // chain of 30 sets it to 1, and the next frame adds 10.
    EXPECT_FLOAT_EQ(pm.currentDriftPoints, 30) << "the first frame scores at the constructed multiplier 3";
    EXPECT_EQ(pm.currentMP, 1);
    EXPECT_EQ(pm.resetDriftTimer, 0);
    EXPECT_FLOAT_EQ(pm.speed, 35);
    world.frame();
    EXPECT_FLOAT_EQ(pm.currentDriftPoints, 40);

    // Each multiplier step, as the chain passes 1000, 3000, 5000, 10000, 20000.
    struct Step {
        float chain;
        int mp;
    };
    for (const Step& s : {Step{999, 1}, Step{1000, 2}, Step{2999, 2}, Step{3000, 3}, Step{4999, 3}, Step{5000, 4},
                          Step{9999, 4}, Step{10000, 5}, Step{19999, 5}, Step{20000, 10}, Step{25000, 10}}) {
        // The frame adds 10 times the current multiplier and lands exactly on s.chain. For 1000 at
        // multiplier 1 the chain is set to 990; for 2999 at multiplier 2 it is set to 2979. The
        // steps must stay in rising order, since each relies on the multiplier left by the one
        // before.
        pm.currentDriftPoints = s.chain - 10.0f * float(pm.currentMP);  // one frame below
        world.frame();
        EXPECT_EQ(pm.currentMP, s.mp) << s.chain;
    }
}

TEST_F(PlayerManagerTest, AChainThatJumpsAThousandInOneFrameSkipsThatStep) {
    open();
    auto& pm = car();
    drift(pm, 80);
    world.frame();
    // The frame brings the chain to 2510, which is two whole thousands. The multiplier changes at
    // 1, 3, 5, 10 and 20 thousands, and the step at 1 was jumped over.
    pm.currentDriftPoints = 2500;  // k = 2 moves nothing: the multiplier stays 1
    world.frame();
    EXPECT_EQ(pm.currentMP, 1);
}

TEST_F(PlayerManagerTest, NoScoreDrivingStraightBelowTheLimitOrWithScoringOff) {
    open();
    auto& pm = car();
    struct Case {
        float speed;
        bool drifting;
        bool canScore;
    };
    // Each case breaks one condition for scoring: sliding, reaching the limit of 35, and canScore.
    for (const Case& c : {Case{200, false, true}, Case{34.99f, true, true}, Case{80, true, false}}) {
        pm.canScore = c.canScore;
        // The timer carries on between cases, so it is cleared to make six frames give 6 / 60 =
        // 0.1 each time.
        pm.resetDriftTimer = 0;
        drift(pm, c.speed, c.drifting);
        world.runFrames(6);
        EXPECT_EQ(pm.currentDriftPoints, 0) << c.speed;
        EXPECT_NEAR(pm.resetDriftTimer, 0.1, 1e-5) << "the timer only grows";
    }
}

TEST_F(PlayerManagerTest, AChainIsBankedDriftTimeAfterTheLastScoringFrame) {
    open();
    auto& pm = car();
    std::vector<float> banked;
    PlayerManager::OnScoreAchieved.listen([&](PlayerManager* p) { banked.push_back(p->totalDriftPoints); });
    drift(pm, 60);
    world.frame();
    pm.currentDriftPoints = 2500;
    pm.currentMP = 2;
    // The scoring frame above left the timer at 0, so the wait is counted from here. With a drift
    // time of 3 seconds the chain is still there at 2.95 and banked at 3.05.
    drift(pm, 60, false);
    world.advance(2.95);
    EXPECT_FLOAT_EQ(pm.currentDriftPoints, 2500);
    EXPECT_EQ(pm.currentMP, 2) << "2500 leaves the multiplier alone";
    world.advance(0.1);
    EXPECT_FLOAT_EQ(pm.currentDriftPoints, 0);
    EXPECT_FLOAT_EQ(pm.totalDriftPoints, 2500);
    // A banked chain pays a tenth of its points in coins.
    EXPECT_FLOAT_EQ(pm.currentCoins, 250);
    EXPECT_EQ(pm.currentMP, 1) << "back to 1 in the banking frame";
    EXPECT_THAT(banked, ::testing::ElementsAre(2500));

    // A chain of 0 is never banked.
    world.advance(5);
    EXPECT_EQ(banked.size(), 1u);
}

TEST_F(PlayerManagerTest, WithNoDriftTimeEveryScoringFrameBanks) {
    open(R"({"type": "Settings", "driftPointsMP": 60, "driftTime": 0})");
    auto& pm = car();
    int events = 0;
    PlayerManager::OnScoreAchieved.listen([&](PlayerManager*) { ++events; });
    drift(pm, 40);
    world.runFrames(3);
    EXPECT_EQ(events, 3);
    EXPECT_FLOAT_EQ(pm.currentDriftPoints, 0);
    // 60 points a second make 1 a frame: 3 at the initial multiplier, then 1 and 1. The timer, set
    // to 0 by scoring, already meets a drift time of 0, so each frame banks its own points.
    EXPECT_FLOAT_EQ(pm.totalDriftPoints, 3 + 1 + 1);
}

TEST_F(PlayerManagerTest, OutOfControlNothingMovesAndPausedOnlyAchievementsAreTested) {
    open();
    auto& pm = car();
    drift(pm, 60);
    // Without control the car's update does not even read the speed, which is why it stays 0 and
    // the multiplier keeps its initial 3.
    ctl(pm).canControl = false;
    pm.currentDriftPoints = 20000;
    world.advance(5);
    EXPECT_EQ(pm.resetDriftTimer, 0);
    EXPECT_EQ(pm.currentMP, 3);
    EXPECT_EQ(pm.speed, 0);
    EXPECT_FALSE(prefs().HasKey("Achievement Unlocked: Shortcut!"));

    ctl(pm).canControl = true;
    Time::setTimeScale(0);
    world.runFrames(10);
    EXPECT_FLOAT_EQ(pm.currentDriftPoints, 20000) << "paused: no points";
    // The chain has not been banked, so running points count towards an achievement as well as the
    // total.
    EXPECT_TRUE(prefs().HasKey("Achievement Unlocked: Shortcut!")) << "achievements are still tested";
}

TEST_F(PlayerManagerTest, TheImpactStrengthLeavesOutTheCarsUpDirection) {
    const Vec3 up(0, 1, 0);
    struct Case {
        Vec3 v, n;
        float strength;
    };
    // The strength is the speed along the contact normal times 1 - |normal · up|. For the slanted
    // face that is 8 * 0.8 = 6.4, times 1 - 0.6, which gives 2.56. The resting case must give a
    // plain 0.
    for (const Case& c : {Case{{0, 0, 5}, {0, 0, -1}, 5},      // head on into a wall
                          Case{{0, -9, 0}, {0, 1, 0}, 0},      // landing on the wheels
                          Case{{3, 0, 4}, {-1, 0, 0}, 3},      // a glancing side hit
                          Case{{0, 0, 0}, {1, 0, 0}, 0},       // no speed at all
                          Case{{0, 0, 8}, {0, 0.6f, -0.8f}, 2.56f}})  // a slanted face: scaled by 1 - 0.6, then 0.8 of it
        EXPECT_NEAR(PlayerManager::ImpactStrength(c.v, up, c.n), c.strength, 1e-4) << c.v.x << c.v.z;
}

TEST_F(PlayerManagerTest, AHardHitOffTheRoadLosesTheChainAndBlocksScoringForTwoSeconds) {
    open(R"({"type": "Settings", "driftPointsMP": 600, "minimumCollision": 5})");
    auto& pm = car();
    GameObject& wall = world.createObject("Wall");
    wall.setLayer(LayerMask::NameToLayer("Default"));
    GameObject& road = object("Road");
    ASSERT_EQ(road.layer(), LayerMask::NameToLayer("Road"));
    // The contact normal points against z, so for an upright car the z speed is the impact
    // strength and can be compared directly with the minimum of 5.
    auto hit = [&](GameObject& other, Vec3 v, bool withContact = true) {
        Collision c;
        c.gameObject = &other;
        c.relativeVelocity = v;
        if (withContact) c.contacts.push_back({Vec3(0), Vec3(0, 0, -1), 0});
        pm.OnCollisionEnter(c);
    };
    pm.totalDriftPoints = 700;
    pm.currentDriftPoints = 1200;
    hit(wall, {0, 0, 4.99f});
    hit(road, {0, 0, 50});
    hit(wall, {0, 0, 50}, false);
    EXPECT_FLOAT_EQ(pm.currentDriftPoints, 1200) << "too soft, the road, no contact: all ignored";
    hit(wall, {0, 0, 5});
    EXPECT_FLOAT_EQ(pm.currentDriftPoints, 0) << "exactly minimumCollision counts";
    EXPECT_FLOAT_EQ(pm.resetDriftTimer, -2);
    EXPECT_FLOAT_EQ(pm.totalDriftPoints, 700) << "what was banked stays";

    // The car drifts all through the block. A frame with a negative timer must not count as
    // scoring, or it would set the timer to 0 and end the block early.
    drift(pm, 80);
    world.advance(1.95);
    EXPECT_EQ(pm.currentDriftPoints, 0);
    world.advance(0.1);
    EXPECT_GT(pm.currentDriftPoints, 0) << "scoring again once the timer is back at 0";

    // A hit while nothing runs blocks scoring all the same.
    pm.currentDriftPoints = 0;
    // The chain is 0 here, so the block has to come from the hit itself and not from losing
    // points.
    hit(wall, {0, 0, 9});
    world.advance(1.9);
    EXPECT_EQ(pm.currentDriftPoints, 0);
}

TEST_F(PlayerManagerTest, EachAchievementOnceWhileItsWindowIsOpen) {
    open();
    auto& pm = car();
    auto& rb = *pm.rigid;
    ctl(pm).canControl = true;
    // Donut: slow and spinning about the vertical.
    drift(pm, 20, false);
    // The spin is negative to show that the direction of turning does not matter; the speed of 20
    // is below the drift limit.
    rb.angularVelocity = Vec3(0, -3.5f, 0);
    world.frame();
    EXPECT_TRUE(prefs().HasKey("Achievement Unlocked: Make a Donut Drift!"));
    EXPECT_EQ(world.log().count("Achievement Unlocked: Make a Donut Drift!"), 1u);
    world.runFrames(5);
    EXPECT_EQ(shows("Make a Donut Drift!"), 1u) << "once per store";

    // Banked points earn the time-boxed ones too, all in one frame, in order.
    pm.totalDriftPoints = 150000;
    world.frame();
    const auto& all = vehiclemenu::InfoPopup::shows();
    // The donut popup came first, so the three new ones are read from the end of the list.
    ASSERT_GE(all.size(), 4u);
    EXPECT_EQ(all[all.size() - 3].text, "Shortcut!");
    EXPECT_EQ(all[all.size() - 2].text, "Interceptor!");
    EXPECT_EQ(all.back().text, "Quartermaster!");
    EXPECT_EQ(all.back().title, "Achievement Unlocked!");
    EXPECT_EQ(all.back().kind, 1);
    EXPECT_EQ(shows("Drift Legend!"), 0u);
    pm.totalDriftPoints = 500000;
    world.frame();
    EXPECT_EQ(shows("Drift Legend!"), 1u);
    EXPECT_EQ(prefs().GetInt("Achievement Unlocked: Drift Legend!"), 1);
}

TEST_F(PlayerManagerTest, TimeBoxedAchievementsCloseWithTheirWindows) {
    open();
    auto& pm = car();
    // Achievements are not tested without control, so the clock can run while nothing is earned.
    ctl(pm).canControl = false;
    world.advance(30.0);
    ctl(pm).canControl = true;
    // A chain of 60000 would do for Shortcut too, which 10000 points earn elsewhere in these
    // tests; here its time has run out.
    pm.currentDriftPoints = 60000;
    world.frame();
    EXPECT_FALSE(prefs().HasKey("Achievement Unlocked: Shortcut!")) << "30 seconds after the load it is gone";
    EXPECT_TRUE(prefs().HasKey("Achievement Unlocked: Interceptor!"));
    EXPECT_FALSE(prefs().HasKey("Achievement Unlocked: Quartermaster!"));
}

TEST_F(PlayerManagerTest, AnAchievementAlreadyStoredIsNeverShownAgain) {
    prefs().SetInt("Achievement Unlocked: Shortcut!", 0);  // only the key's presence counts
    open();
    auto& pm = car();
    pm.totalDriftPoints = 10000;
    world.frame();
    EXPECT_EQ(shows("Shortcut!"), 0u);
    EXPECT_EQ(world.log().count("Achievement Unlocked: Shortcut!"), 0u);
}

TEST_F(PlayerManagerTest, WithoutAPopupTheAchievementIsKeptAndOneErrorLineSaysSo) {
    open(R"({"type": "Settings"})", false);
    auto& pm = car();
    pm.totalDriftPoints = 10000;
    // The key is stored in the first frame even though nothing can be shown, so the later frames
    // find it and add no second line.
    world.runFrames(3);
    EXPECT_TRUE(prefs().HasKey("Achievement Unlocked: Shortcut!"));
    EXPECT_EQ(world.log().count("No InfoPopup in the scene: the achievement \"Shortcut!\""), 1u);
}

TEST_F(PlayerManagerTest, WithoutSettingsScoringGoesOnWithTheBuiltInTuning) {
    loadScene("Bare", R"({"objects": []})");
    auto& pm = car();
    drift(pm, 50);
    world.runFrames(4);
    // The built-in rate is 1 point a second, or 1/60 a frame. The first of the four frames counts
    // three times, at the initial multiplier.
    EXPECT_NEAR(pm.currentDriftPoints, (3 + 1 + 1 + 1) / 60.0f, 1e-5);
    EXPECT_EQ(world.log().count("\"Settings\" could not be loaded"), 1u);
}

TEST_F(PlayerManagerTest, TheRedZoneEventsMoveEveryListenersLimit) {
    open();
    auto& a = car("A");
    auto& b = car("B");
    // Raised directly, without a zone in play. The event is static and reaches each active car.
    NoDriftZone::OnSpeedLimitEntered.invoke(&a, 70);
    EXPECT_EQ(a.speedLimit, 70);
    EXPECT_EQ(b.speedLimit, 70) << "the player argument is not compared";
    b.gameObject().SetActive(false);
    NoDriftZone::OnSpeedLimitExited.invoke(&a);
    EXPECT_EQ(a.speedLimit, 35);
    EXPECT_EQ(b.speedLimit, 70) << "an inactive car no longer listens";
}

}  // namespace
}  // namespace zandori::game
