/*
 * Checks the saved player data and the on-screen balances that follow it. Each test runs in a
 * World of its own, and what HiddenData's properties write is read back from that world's
 * preferences under the raw key names. The balance setters also raise two static events, one for
 * coins and one for gems, and CashVariations displays listen to them to refresh their Text. The
 * plain tests drive the singleton directly, while the CashDisplays ones load a small scene and
 * watch the displays subscribe, update and unsubscribe.
 */
#include <gtest/gtest.h>

#include "../GameTestSupport.hpp"
#include "game/data/CashVariations.hpp"
#include "game/data/HiddenData.hpp"

namespace zandori::game {
namespace {

struct Counter {
    int calls = 0;
    void Hit() { ++calls; }
};

TEST(HiddenData, AFreshInstallReadsTheDefaults) {
    World world;
    HiddenData& d = HiddenData::Instance();
    EXPECT_EQ(d.Coins(), 0);
    EXPECT_EQ(d.Gems(), 0);
    EXPECT_EQ(d.checkAd(), 0);
    EXPECT_EQ(d.finalPlayer(), 0);
    EXPECT_EQ(d.Mission(), 1) << "only level 0 open";
    EXPECT_EQ(d.ModeID(), 1);
    EXPECT_EQ(d.Race_Track_missions(), 1);
    // A play scene opened without a level choice plays mission 1, not 0.
    EXPECT_EQ(d.CurrentMission, 1);
    EXPECT_EQ(d.Race_Track_Mission, 1);
    EXPECT_EQ(d.CurrentPlayer, 0);
}

TEST(HiddenData, PropertiesWriteTheirKeysUnchecked) {
    World world;
    HiddenData& d = HiddenData::Instance();
    d.Coins(-40);
    d.Mission(25);
    d.ModeID(3);
    d.finalPlayer(2);
    EXPECT_EQ(world.prefs().GetInt("coins"), -40) << "no clamping";
    EXPECT_EQ(world.prefs().GetInt("Level"), 25);
    EXPECT_EQ(world.prefs().GetInt("playMode"), 3);
    EXPECT_EQ(world.prefs().GetInt("selectedPlayer"), 2);
    // The key is changed behind the object's back, so the getter must go to the preferences on
    // each read.
    world.prefs().SetInt("gems", 9);
    EXPECT_EQ(d.Gems(), 9) << "nothing is cached";
}

TEST(HiddenData, InMemoryFieldsStartOverWithEveryWorld) {
    {
        // The inner scope destroys the first world before the second is built, so a 7 seen below
        // could only have survived in the singleton.
        World world;
        HiddenData::Instance().CurrentMission = 7;
    }
    World world;
    EXPECT_EQ(HiddenData::Instance().CurrentMission, 1);
}

TEST(HiddenData, NotificationsFollowEveryWriteOfTheirOwnBalanceOnly) {
    World world;
    HiddenData& d = HiddenData::Instance();
    Counter cash, gems;
    HiddenData::allCashUpdate.value.add<Counter, &Counter::Hit>(&cash);
    HiddenData::allDaimondUpdate.value.add<Counter, &Counter::Hit>(&gems);
    HiddenData::allDaimondUpdate.value.add<Counter, &Counter::Hit>(&gems);  // twice: called twice
    // Writes 0 over 0: the setter must raise the event without comparing old and new values.
    d.Coins(d.Coins() + 0);
    EXPECT_EQ(cash.calls, 1) << "an unchanged value still notifies";
    EXPECT_EQ(gems.calls, 0);
    d.Gems(5);
    EXPECT_EQ(gems.calls, 2);
    EXPECT_EQ(cash.calls, 1);
    HiddenData::allDaimondUpdate.value.remove<Counter, &Counter::Hit>(&gems);
    d.Gems(6);
    EXPECT_EQ(gems.calls, 3) << "one removal takes out one registration";
    // Never registered, so removing it must match on the object as well as the method. The one
    // gems registration left stays in place and takes the count from 3 to 4.
    Counter stranger;
    HiddenData::allDaimondUpdate.value.remove<Counter, &Counter::Hit>(&stranger);
    d.Gems(7);
    EXPECT_EQ(gems.calls, 4);
    d.Mission(3);
    d.finalPlayer(1);
    EXPECT_EQ(cash.calls + gems.calls, 5) << "other properties notify nobody";
}

// The setter has to store the value before it raises the event; the other way round, a handler
// that asks for the balance would see the old one. Starting at -1 separates "never called" from a
// stale 0.
TEST(HiddenData, HandlersReadTheNewBalance) {
    World world;
    struct Reader {
        int seen = -1;
        void Read() { seen = HiddenData::Instance().Coins(); }
    } reader;
    HiddenData::allCashUpdate.value.add<Reader, &Reader::Read>(&reader);
    HiddenData::Instance().Coins(300);
    EXPECT_EQ(reader.seen, 300);
}

class CashDisplays : public testing::GameTest {};

// A and B name the component in two ways, and both spellings must give a working display. C is
// inactive from the start, so the subscriber count is 2 and not 3.
TEST_F(CashDisplays, TwoGemDisplaysRefreshOnOneWriteAndAnInactiveOneIsLeftOut) {
    loadScene("Cash", R"({"objects": [
        {"name": "A", "components": [{"type": "Text"}, {"type": "CashVariations", "Diamond": true, "DiamondText": "A"}]},
        {"name": "B", "components": [{"type": "Text"}, {"type": "ZandoriGame_CashVariations", "Diamond": true, "DiamondText": "B"}]},
        {"name": "C", "active": false, "components": [{"type": "Text"}, {"type": "CashVariations", "Diamond": true, "DiamondText": "C"}]}
    ]})");
    world.frame();
    HiddenData::Instance().Gems(42);
    EXPECT_EQ(component<Text>("A").text, "42");
    EXPECT_EQ(component<Text>("B").text, "42");
    EXPECT_EQ(component<Text>("C").text, "") << "never active: never subscribed";
    EXPECT_EQ(HiddenData::allDaimondUpdate.value.size(), 2u);
    // Destruction takes effect within the call, so the count can be checked without running
    // another frame. A registration left behind would point at a destroyed component on the next
    // write.
    world.DestroyImmediate(object("A"));
    EXPECT_EQ(HiddenData::allDaimondUpdate.value.size(), 1u) << "a destroyed display unsubscribes";
}

TEST_F(CashDisplays, AMissingTextIsReportedAndTheWriteStillHappens) {
    loadScene("Cash", R"({"objects": [
        {"name": "A", "components": [{"type": "CashVariations", "cash": true}]}
    ]})");
    world.frame();
    EXPECT_TRUE(world.log().contains("CashVariations"));
    HiddenData::Instance().Coins(10);
    EXPECT_EQ(world.prefs().GetInt("coins"), 10);
}

}  // namespace
}  // namespace zandori::game
