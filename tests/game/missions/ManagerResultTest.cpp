/*
 * Covers what happens when a mission is won: progress moves on, a banner and later a panel appear,
 * and coins and gems are paid and may be doubled. A test adds mission records and adjusts the
 * elements first, then makes the manager for a mode and a mission index, and after that reports
 * the win or asks for the double. Mode 1 uses the missions list and mode 4 the race list. Balances
 * and the current mission live in the shared HiddenData.
 */
#include "ManagerTestScene.hpp"

namespace zandori::game::testing {
namespace {

class ManagerResult : public ManagerScene {};

TEST_F(ManagerResult, WinningTheLastUnlockedLevelOpensTheNextOne) {
    struct Case {
        int level, current, canPlay, levelAfter;
    };
    // CurrentMission counts from 0 and "Level" from 1, so the last unlocked level was won when
    // current + 1 equals level: 2 + 1 = 3 raises it to 4, while 1 + 1 = 2 leaves 3. With 6
    // playable, level 6 may still become 7, but 7 stays.
    const Case cases[] = {
        {3, 2, 6, 4},  // the last unlocked level was won
        {3, 1, 6, 3},  // an earlier level was replayed
        {6, 5, 6, 7},  // the last playable level counts one past the end
        {7, 6, 6, 7},  // already past the end
    };
    for (int i = 0; i < 8; ++i) addMission(missions);
    auto& m = makeManager(1, 0);
    world.frame();
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "Level " << c.level << ", mission " << c.current);
        prefs().SetInt("Level", c.level);
        HiddenData::Instance().CurrentMission = c.current;
        m.MissionCanPlay = c.canPlay;
        m.MissionAccomplishd();
        EXPECT_EQ(prefs().GetInt("Level"), c.levelAfter);
    }
}

TEST_F(ManagerResult, RaceTrackWinsRaiseTheInMemoryTrackCountUpToSix) {
    struct Case {
        int current, tracks, tracksAfter;
    };
    // Here the win counts when the current mission is one past the track count, without the extra
    // 1 used for "Level": 2 against 1 raises it to 2, 1 against 1 does not. 7 against 6 would
    // qualify but meets the cap.
    const Case cases[] = {{2, 1, 2}, {1, 1, 1}, {6, 5, 6}, {7, 6, 6}};
    for (int i = 0; i < 8; ++i) addMission(races);
    auto& m = makeManager(4, 0);
    world.frame();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.current);
        HiddenData::Instance().CurrentMission = c.current;
        HiddenData::Instance().Race_Track_Mission = c.tracks;
        m.MissionAccomplishd();
        EXPECT_EQ(HiddenData::Instance().Race_Track_Mission, c.tracksAfter);
    }
    EXPECT_FALSE(prefs().HasKey("Race_Track_missions"));
}

TEST_F(ManagerResult, SuccessShowsTheBannerAtOnceAndThePanelThreeSecondsLater) {
    addMission(missions);
    auto& m = makeManager(1, 0);
    world.frame();
    m.MissionAccomplishd();
    EXPECT_TRUE(active(elements.MissionAccomplishText));
    EXPECT_EQ(wins, 1);
    // 2.9 and then 3.1 seconds after the win, either side of the three-second switch from banner
    // to panel.
    world.advance(2.9);
    EXPECT_FALSE(active(elements.MissionAccomplish));
    world.advance(0.2);
    EXPECT_FALSE(active(elements.MissionAccomplishText));
    EXPECT_TRUE(active(elements.MissionAccomplish));
}

TEST_F(ManagerResult, CoinOnlyRewardAndItsDoubleOffer) {
    // The last three arguments are the coin reward, the gem reward and whether the mission pays a
    // reward at all.
    addMission(missions, 0, 0, 500, 0, true);
    HiddenData::Instance().Coins(100);
    auto& m = makeManager(1, 0);
    world.frame();
    m.MissionAccomplishd();
    EXPECT_EQ(coinText->text, "500");
    EXPECT_EQ(coins(), 600);
    EXPECT_TRUE(active(elements.gameCompleteRewardCoinsObj));
    EXPECT_FALSE(active(elements.gameCompleteRewardGemsObj));
    EXPECT_TRUE(active(elements.DoubleYourReward));

    // Doubling pays the original reward once more, 600 + 500 = 1100, and leaves the doubled 1000
    // both on the coin line and in the mission record.
    m.doubleTheReward();
    EXPECT_EQ(coinText->text, "1000");
    EXPECT_EQ(gemText->text, "0");
    EXPECT_EQ(coins(), 1100);
    EXPECT_EQ(gems(), 0);
    EXPECT_FALSE(active(elements.DoubleYourReward));
    EXPECT_EQ(m.Missions[0].coinReward, 1000);
}

TEST_F(ManagerResult, CoinsAndGemsArePaidAndNotified) {
    addMission(missions, 0, 0, 250, 3, true);
    HiddenData::Instance().Gems(2);
    auto& m = makeManager(1, 0);
    world.frame();
    struct Counter {
        int calls = 0;
        void hit() { ++calls; }
    } cash, gemsSeen;
    HiddenData::allCashUpdate.value.add<Counter, &Counter::hit>(&cash);
    HiddenData::allDaimondUpdate.value.add<Counter, &Counter::hit>(&gemsSeen);
    m.MissionAccomplishd();
    EXPECT_EQ(coins(), 250);
    EXPECT_EQ(gems(), 5);
    EXPECT_EQ(gemText->text, "3");
    EXPECT_EQ(cash.calls, 1);
    EXPECT_EQ(gemsSeen.calls, 1);
    m.doubleTheReward();
    EXPECT_EQ(coins(), 500);
    EXPECT_EQ(gems(), 8);
    EXPECT_EQ(gemText->text, "6");
    // Both events are static and hold pointers to the local counters, so they must be emptied
    // before this function returns.
    HiddenData::allCashUpdate.value.clear();
    HiddenData::allDaimondUpdate.value.clear();
}

TEST_F(ManagerResult, NoRewardMissionHidesTheLinesAndTheOffer) {
    addMission(missions, 0, 0, 500, 5, false);
    auto& m = makeManager(1, 0);
    world.frame();
    m.MissionAccomplishd();
    EXPECT_EQ(coins(), 0);
    EXPECT_EQ(gems(), 0);
    EXPECT_FALSE(active(elements.gameCompleteRewardCoinsObj));
    EXPECT_FALSE(active(elements.gameCompleteRewardGemsObj));
    EXPECT_FALSE(active(elements.DoubleYourReward));
}

TEST_F(ManagerResult, WithoutAGemLineGemsAreNeitherShownNorPaidEvenWhenDoubled) {
    addMission(missions, 0, 0, 40, 7, true);
    elements.MissionAccomplishGem = nullptr;
    auto& m = makeManager(1, 0);
    world.frame();
    m.MissionAccomplishd();
    EXPECT_EQ(coins(), 40);
    EXPECT_EQ(gems(), 0);
    m.doubleTheReward();
    EXPECT_EQ(coins(), 80);
    EXPECT_EQ(gems(), 0);
    // The offer still closes, so it cannot be pressed again.
    EXPECT_FALSE(active(elements.DoubleYourReward));
}

TEST_F(ManagerResult, DoublingANegativeRewardTakesNothingAway) {
    // A negative amount is neither shown nor taken: the final 100 covers the win as well as the
    // doubling.
    addMission(missions, 0, 0, -5, 0, true);
    HiddenData::Instance().Coins(100);
    auto& m = makeManager(1, 0);
    world.frame();
    m.MissionAccomplishd();
    EXPECT_FALSE(active(elements.gameCompleteRewardCoinsObj));
    m.doubleTheReward();
    EXPECT_EQ(coins(), 100);
}

TEST_F(ManagerResult, RewardsNeverWrapTheBalance) {
    // The sum of 3,000,000,000 does not fit in 32 bits, so the balance stops at 2,147,483,647. The
    // doubled record, 4,000,000,000, is held at the same limit.
    addMission(missions, 0, 0, 2'000'000'000, 0, true);
    HiddenData::Instance().Coins(1'000'000'000);
    auto& m = makeManager(1, 0);
    world.frame();
    m.MissionAccomplishd();
    EXPECT_EQ(coins(), std::numeric_limits<int32_t>::max());
    m.doubleTheReward();
    EXPECT_EQ(m.Missions[0].coinReward, std::numeric_limits<int32_t>::max());
    EXPECT_EQ(coins(), std::numeric_limits<int32_t>::max());
}

TEST_F(ManagerResult, RaceTrackRewardAndDoubleReadTheZeroBasedRecord) {
    addMission(races, 0, 0, 10, 0, true);
    addMission(races, 0, 0, 20, 0, true);
    addMission(races, 0, 0, 30, 0, true);
    // Index 1 is the second record. The three rewards differ, so reading a neighbour would pay 10
    // or 30 instead of 20.
    auto& m = makeManager(4, 1);
    world.frame();
    m.MissionAccomplishd();
    EXPECT_EQ(coins(), 20);
    m.doubleTheReward();
    EXPECT_EQ(coins(), 40);
    EXPECT_EQ(m.MissionsRaceTrack[1].coinReward, 40);
}

TEST_F(ManagerResult, DoubleOutsideTheTwoModesUsesTheMissionsList) {
    addMission(missions, 0, 0, 15, 0, true);
    auto& m = makeManager(3, 0);
    world.frame();
    m.doubleTheReward();
    EXPECT_EQ(coins(), 15);
    EXPECT_EQ(coinText->text, "30");
}

// A mission won before its clock runs out is not lost afterwards: at 00:00
// behind the success panel (or before it is up) nothing is declared, while the
// clock keeps showing its time.
class ManagerTimeOutAfterSuccess : public ManagerScene, public ::testing::WithParamInterface<double> {};

TEST_P(ManagerTimeOutAfterSuccess, DeclaresNoFailure) {
    addMission(missions, 0, 10);  // the 10-second limit runs out at 9
    auto& m = makeManager(1, 0);
    runUntil(GetParam());
    m.MissionAccomplishd();
    // By 14 the limit at 9 has passed, and so has the panel's arrival three seconds after the win:
    // 6.5 gives 9.5 and 5.5 gives 8.5. A late failure would have shown by now.
    runUntil(14);
    EXPECT_EQ(losses, 0);
    EXPECT_FALSE(active(elements.MissionLoseText));
    EXPECT_FALSE(active(elements.MissionLose));
    EXPECT_TRUE(active(elements.MissionAccomplish));
    // A reading below zero proves that the clock did run through 00:00 during the test.
    EXPECT_EQ(timerText->text, "00:-01");
}

// Won with the success panel due after 00:00 (at 9.5), and already up (at 8.5).
INSTANTIATE_TEST_SUITE_P(Manager, ManagerTimeOutAfterSuccess, ::testing::Values(6.5, 5.5));

}  // namespace
}  // namespace zandori::game::testing
