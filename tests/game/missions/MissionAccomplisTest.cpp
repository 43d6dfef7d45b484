/*
 * Checks the finish line: when the player enters first, it pays 200 coins, switches both arrows
 * off, slows time to 0.6 and reports the success to the manager one second of game time later. An
 * opponent who enters first prevents all of the player's gains and brings up the lost sign. The
 * fixture loads a JSON scene, runs one frame to start it and counts the manager's success events.
 * The first test moves the player into the volume and lets physics report it; the others call the
 * trigger handler directly through enter.
 */
#include <limits>
#include <string>
#include <vector>

#include "game/GameTestSupport.hpp"
#include "engine/Physics.hpp"
#include "game/data/HiddenData.hpp"
#include "game/missions/MISSION_ACCOMPOLIS.hpp"
#include "game/missions/ZandoriGameStudio_GameManger.hpp"

namespace zandori::game {
namespace {

// A manager in a mode that pays no mission reward, so every coin counted here
// comes from the finish line itself.
const char* kFinishScene = R"({"objects": [
  {"name": "Manager", "components": [{"type": "ZandoriGameStudio_GameManger",
     "Game_Elements": {"MissionAccomplishText": "Banner", "MissionAccomplish": "Panel"}}]},
  {"name": "Banner", "active": false},
  {"name": "Panel", "active": false},
  {"name": "ArrowA"},
  {"name": "ArrowB"},
  {"name": "LostSign", "active": false},
  {"name": "Finish", "position": [0, 0, 50], "components": [
     {"type": "BoxCollider", "isTrigger": true, "size": [10, 4, 2]},
     {"type": "MISSION_ACCOMPOLIS", "targetObject": "ArrowA", "targetObject2": "ArrowB",
      "objectToEnable": "LostSign"}]},
  {"name": "Player", "tag": "Player", "components": [
     {"type": "Rigidbody", "useGravity": false}, {"type": "BoxCollider", "size": [2, 1, 4]}]},
  {"name": "Opponent", "tag": "Car", "position": [20, 0, 0], "components": [{"type": "BoxCollider"}]},
  {"name": "Rock", "position": [-20, 0, 0], "components": [{"type": "BoxCollider"}]}
]})";

class FinishLine : public testing::GameTest {
protected:
    FinishLine() {
        loadScene("FinishTest", kFinishScene);
        world.frame();  // everything started
        manager().MissionAccomplishEvent.AddListener([this] { ++successes; });
    }
    ZandoriGameStudio_GameManger& manager() { return component<ZandoriGameStudio_GameManger>("Manager"); }
    MISSION_ACCOMPOLIS& finish() { return component<MISSION_ACCOMPOLIS>("Finish"); }
    // Calls the handler without physics, which lets a test fix the exact order of entries and make
    // several of them at the same moment.
    void enter(const std::string& who) { finish().OnTriggerEnter(component<BoxCollider>(who)); }
    int32_t coins() { return HiddenData::Instance().Coins(); }
    int successes = 0;
};

TEST_F(FinishLine, ThePlayerDrivingInSlowsTimePaysTheBonusAndReportsSuccessOneGameSecondLater) {
    object("Player").transform().setPosition({0, 0, 50});  // into the volume
    // Gives physics a few frames to report the overlap and stops at the frame that pays, so the
    // clocks read below mark the moment of entry.
    for (int i = 0; i < 5 && coins() == 0; ++i) world.frame();
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.6f);
    EXPECT_EQ(coins(), 200);
    EXPECT_FALSE(object("ArrowA").activeSelf());
    EXPECT_FALSE(object("ArrowB").activeSelf());
    EXPECT_FALSE(object("LostSign").activeSelf());

    const double enteredGame = world.clocks().gameTime;
    const double enteredReal = world.clocks().realTime;
    // The bound of five game seconds ends the loop if the success does not come.
    while (successes == 0 && world.clocks().gameTime < enteredGame + 5) {
        ASSERT_FLOAT_EQ(Time::timeScale(), 0.6f) << "slow motion lasts until the success";
        world.frame();
    }
    EXPECT_EQ(successes, 1);
    // At 60 frames a second and scale 0.6, one frame moves game time by 0.01 seconds, so the
    // tolerance allows the success to be about one frame late.
    EXPECT_NEAR(world.clocks().gameTime - enteredGame, 1.0, 0.011);
    // One second of game time at 0.6 is about 1.67 seconds of real time.
    EXPECT_NEAR(world.clocks().realTime - enteredReal, 1.0 / 0.6, 0.02);
    EXPECT_TRUE(object("Banner").activeSelf());
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.f);
    EXPECT_EQ(coins(), 200) << "a mission without a reward pays only the finish bonus";
}

// One order of entries together with the state expected after all delays have run out.
struct EntryCase {
    const char* name;
    std::vector<std::string> entries;
    int32_t coins;
    int successes;
    // Covers both arrows; an opponent switches them off just as the player does.
    bool targetsOff;
    bool lostSignOn;
    // GoogleTest finds this by argument-dependent lookup and prints the case name instead of the
    // bytes of the struct.
    friend void PrintTo(const EntryCase& c, std::ostream* os) { *os << c.name; }
};

class FinishEntries : public FinishLine, public ::testing::WithParamInterface<EntryCase> {};

// The first to cross settles the result. After an opponent the player gets neither coins nor a
// success, while a player who was first keeps both even though the sign still comes on. No frame
// runs between entries, so in PlayerTwice two successes are pending together and the coins add up
// to 2 × 200 = 400.
TEST_P(FinishEntries, OnlyThePlayerBeforeAnyOpponentWins) {
    const EntryCase& c = GetParam();
    for (const auto& who : c.entries) enter(who);
    world.advance(3);  // well past every delayed success and the slow motion
    EXPECT_EQ(coins(), c.coins);
    EXPECT_EQ(successes, c.successes);
    EXPECT_EQ(!object("ArrowA").activeSelf(), c.targetsOff);
    EXPECT_EQ(!object("ArrowB").activeSelf(), c.targetsOff);
    EXPECT_EQ(object("LostSign").activeSelf(), c.lostSignOn);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.f);
    // An opponent's entry sets carPassed even after the player has won, so it goes together with
    // the sign and not with the result.
    EXPECT_EQ(finish().carPassed(), c.lostSignOn);
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, FinishEntries,
    ::testing::Values(EntryCase{"PlayerAlone", {"Player"}, 200, 1, true, false},
                      EntryCase{"OpponentFirst", {"Opponent", "Player"}, 0, 0, true, true},
                      // The trigger stays live: a second pass repeats everything.
                      EntryCase{"PlayerTwice", {"Player", "Player"}, 400, 2, true, false},
                      EntryCase{"PlayerThenOpponent", {"Player", "Opponent"}, 200, 1, true, true},
                      EntryCase{"UntaggedChangesNothing", {"Rock"}, 0, 0, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The first opponent switches the arrows off; a second one must not do so again, or arrows shown
// in between would vanish.
TEST_F(FinishLine, ALaterOpponentLeavesTheTargetsAsTheyAre) {
    enter("Opponent");
    object("ArrowA").SetActive(true);  // the scene shows them again
    enter("Opponent");
    EXPECT_TRUE(object("ArrowA").activeSelf());
}

// The bonus is paid on entry and the report follows a second later, so a missing manager cannot
// undo the payment. The time scale must return to 1 even though the report fails.
TEST_F(FinishLine, WithoutAManagerTheSuccessIsLoggedAsBadSceneDataAndTheBonusStaysPaid) {
    world.DestroyImmediate(object("Manager"));
    enter("Player");
    world.advance(3);
    EXPECT_EQ(coins(), 200);
    EXPECT_TRUE(world.log().contains("MissionAccomplished"));
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.f);
}

// The balance starts 50 below the int32 maximum, so adding 200 would overflow; it rises by 50 and
// stops.
TEST_F(FinishLine, TheBonusStopsAtTheTopOfTheBalance) {
    HiddenData::Instance().Coins(std::numeric_limits<int32_t>::max() - 50);
    enter("Player");
    EXPECT_EQ(coins(), std::numeric_limits<int32_t>::max());
}

TEST_F(FinishLine, PauseHoldsTheSlowMotionAndTheSuccess) {
    enter("Player");
    // Game time stands still at scale 0, so the one-second delay is still pending after the five
    // seconds that follow.
    Time::setTimeScale(0);  // the pause menu
    world.advance(5);
    EXPECT_EQ(successes, 0);
    Time::setTimeScale(1);  // resumed
    world.advance(2);
    EXPECT_EQ(successes, 1);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.f);
}

}  // namespace
}  // namespace zandori::game
