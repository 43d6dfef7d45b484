/*
 * Follows a coin from pickup to removal. Driving the car into a coin's trigger pays into
 * HiddenData, raises the count of the CoinBarController and starts a particle effect shared under
 * the camera. The coin is deactivated at once but destroyed about two seconds later, after its
 * scheduled stop of the effect. The tests vary the scene by leaving out the effect or the coin
 * bar.
 */
#include <limits>

#include "game/GameTestSupport.hpp"
#include "engine/Physics.hpp"
#include "engine/scene/ParticleSystem.hpp"
#include "game/data/CoinBarController.hpp"
#include "game/data/HiddenData.hpp"
#include "game/missions/Items.hpp"

namespace zandori::game {
namespace {

// Builds the scene text. Without the effect the Sparkle child still exists but has no
// ParticleSystem; without the coin bar its whole object is left out. The coins stand 20 apart, so
// the car takes one at a time.
std::string scene(bool cameraEffect, bool coinBar) {
    std::string s = R"({"objects": [
  {"name": "Camera", "tag": "MainCamera", "components": [{"type": "Camera"}], "children": [
     {"name": "Sparkle")" + std::string(cameraEffect ? R"(, "components": [{"type": "ParticleSystem"}])" : "") + R"(}]},
  {"name": "CoinA", "position": [0, 0, 20], "components": [
     {"type": "BoxCollider", "isTrigger": true, "size": [2, 2, 2]}, {"type": "Items"}]},
  {"name": "CoinB", "position": [0, 0, 40], "components": [
     {"type": "BoxCollider", "isTrigger": true, "size": [2, 2, 2]}, {"type": "Items"}]},
  {"name": "Car", "tag": "Player", "components": [
     {"type": "Rigidbody", "useGravity": false}, {"type": "BoxCollider"}]})";
    if (coinBar)
        s += R"(,
  {"name": "CoinBar", "components": [{"type": "Text"}, {"type": "CoinBarController", "coinBarText": "CoinBar"}]})";
    return s + "]}";
}

class CoinPickup : public testing::GameTest {
protected:
    void start(bool cameraEffect = true, bool coinBar = true) {
        loadScene("CoinTest", scene(cameraEffect, coinBar));
        world.frame();
    }
    void driveTo(float z) {
        object("Car").transform().setPosition({0, 0, z});
        world.runFrames(2);
    }
    ParticleSystem& sparkle() { return component<ParticleSystem>("Camera/Sparkle"); }
    int32_t coins() { return HiddenData::Instance().Coins(); }
};

TEST_F(CoinPickup, TheCameraEffectIsStoppedAtStart) {
    start();
    EXPECT_FALSE(sparkle().isPlaying());
}

TEST_F(CoinPickup, TakingACoinPaysCountsFlashesAndRemovesIt) {
    start();
    // A Ref taken before the pickup can later tell a deactivated coin, which is still reachable,
    // from a destroyed one, for which it yields null.
    Ref<GameObject> coin(object("CoinA"));
    driveTo(20);
    EXPECT_EQ(coins(), 30);
    EXPECT_EQ(CoinBarController::instance->count(), 1);
    EXPECT_EQ(component<Text>("CoinBar").text, "1");
    EXPECT_FALSE(coin->activeSelf());
    EXPECT_TRUE(sparkle().isPlaying());

    world.advance(1.9);
    EXPECT_TRUE(coin.get()) << "kept for the effect's duration";
    EXPECT_TRUE(sparkle().isPlaying());
    // 1.9 + 0.2 = 2.1 seconds after the pickup, past the two-second life of the effect.
    world.advance(0.2);
    EXPECT_FALSE(coin.get());
    EXPECT_FALSE(sparkle().isPlaying()) << "the scheduled stop ran before the coin went";
}

TEST_F(CoinPickup, TwoCoinsInQuickSuccessionBothPayAndEachAsksForTheEffect) {
    start();
    Ref<Items> a(component<Items>("CoinA"));
    Ref<Items> b(component<Items>("CoinB"));
    driveTo(20);
    world.advance(0.5);
    driveTo(40);
    EXPECT_EQ(coins(), 60);
    EXPECT_EQ(CoinBarController::instance->count(), 2);
    EXPECT_TRUE(a->particlePlaying());
    EXPECT_TRUE(b->particlePlaying()) << "the playing flag is each pickup's own";

    // The first coin is now 0.5 + 1.6 = 2.1 seconds old and the second about 1.6. The first one's
    // stop silences the shared effect although the second still has its own flag set.
    world.advance(1.6);  // the first coin's stop is due
    EXPECT_FALSE(sparkle().isPlaying());
    EXPECT_FALSE(a.get());
    EXPECT_TRUE(b->particlePlaying());
    world.advance(0.5);
    EXPECT_FALSE(b.get());
    // The second coin's stop finds an effect that is already stopped, which must not be logged as
    // an error.
    for (const auto& line : world.log().lines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
}

TEST_F(CoinPickup, ACoinAtTheTopOfTheBalanceLeavesItThere) {
    start();
    // The balance is 10 short of the largest int32_t, so adding the coin's 30 would overflow. It
    // has to stop at the maximum, while the coin bar still counts the coin.
    HiddenData::Instance().Coins(std::numeric_limits<int32_t>::max() - 10);
    driveTo(20);
    EXPECT_EQ(coins(), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(CoinBarController::instance->count(), 1);
}

TEST_F(CoinPickup, WithoutACameraEffectTheCoinStillPays) {
    start(false);
    driveTo(20);
    EXPECT_EQ(coins(), 30);
    EXPECT_EQ(CoinBarController::instance->count(), 1);
    EXPECT_FALSE(component<Items>("CoinA").particlePlaying());
}

TEST_F(CoinPickup, WithoutACoinBarThePaymentStaysAndTheCoinIsNotRemoved) {
    start(true, false);
    driveTo(20);
    EXPECT_EQ(coins(), 30);
    EXPECT_TRUE(world.log().contains("CoinBarController"));
    // The order shows here: payment comes before the coin bar and deactivation after it, so a
    // missing bar leaves the coin paid for but still active.
    EXPECT_TRUE(object("CoinA").activeSelf()) << "the operation stopped at the coin bar";
}

}  // namespace
}  // namespace zandori::game
