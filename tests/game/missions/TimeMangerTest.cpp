/*
 * Drives a car through a clock pickup and follows the effects: coins, a longer countdown, a sound,
 * and the pickup hidden until it returns ten seconds later. The pickup reaches the countdown
 * through TimerController::instance, so the timer can be left out of the scene to see how far the
 * pickup gets without it. Most tests go through physics by moving the car; one calls the trigger
 * method itself to get two hits within a step.
 */
#include <limits>

#include "game/GameTestSupport.hpp"
#include "engine/Physics.hpp"
#include "engine/scene/AudioSource.hpp"
#include "engine/scene/Renderer.hpp"
#include "game/data/HiddenData.hpp"
#include "game/missions/TimeManger.hpp"
#include "game/missions/TimerController.hpp"

namespace zandori::game {
namespace {

// Ends with a comma so that it can be put before the pickup or left out, with the object array
// valid both ways.
const char* kTimer = R"(
  {"name": "Hud", "children": [
     {"name": "Time", "components": [{"type": "Text"}]},
     {"name": "Notice", "components": [{"type": "Text"}]},
     {"name": "Count", "components": [{"type": "Text"}]},
     {"name": "Bar", "components": [{"type": "Slider"}]},
     {"name": "TimeUp", "active": false}]},
  {"name": "Countdown", "components": [
     {"type": "TimerController", "timerText": "Hud/Time", "increaseText": "Hud/Notice",
      "increaseCountText": "Hud/Count", "objectToEnable": "Hud/TimeUp", "timerSlider": "Hud/Bar"}]},)";

// The trigger spans z 28 to 32, so a car at z 0 is clear of it. The sound does not play on awake,
// so a playing source proves that the pickup started it.
const char* kPickup = R"(
  {"name": "Clock", "position": [0, 0, 30], "components": [
     {"type": "BoxCollider", "isTrigger": true, "size": [4, 4, 4]},
     {"type": "Renderer"},
     {"type": "AudioSource", "clip": "pickup", "playOnAwake": false},
     {"type": "TimeManger", "objectToDisable": "Clock/Glow", "particleSound": "Clock"}],
   "children": [{"name": "Glow"}]},
  {"name": "Car", "tag": "Player", "components": [
     {"type": "Rigidbody", "useGravity": false}, {"type": "BoxCollider"}]},
  {"name": "Traffic", "tag": "Car", "position": [30, 0, 0], "components": [
     {"type": "Rigidbody", "useGravity": false}, {"type": "BoxCollider"}]}
)";

class TimePickup : public testing::GameTest {
protected:
    void start(bool withTimer = true) {
        loadScene("TimePickupTest", std::string(R"({"objects": [)") + (withTimer ? kTimer : "") + kPickup + "]}");
        world.frame();
    }
    // Drives the car through the pickup and back out.
    void driveThrough() {
        object("Car").transform().setPosition({0, 0, 30});
        world.runFrames(3);
        // Leaving the trigger matters: a later drive must enter it anew to be reported.
        object("Car").transform().setPosition({0, 0, 0});
        world.runFrames(3);
    }
    int32_t coins() { return HiddenData::Instance().Coins(); }
    bool available() { return component<BoxCollider>("Clock").enabled(); }
};

TEST_F(TimePickup, TakingItPaysExtendsTheCountdownAndHidesIt) {
    start();
    const float before = TimerController::instance->remainingTime();
    driveThrough();
    EXPECT_EQ(coins(), 20);
    EXPECT_EQ(TimerController::instance->extensions(), 1);
    // The extension adds 12 s, and the six frames of the drive at 1/60 s take 0.1 s away.
    EXPECT_NEAR(TimerController::instance->remainingTime(), before + 12 - 0.1f, 0.05);
    EXPECT_FALSE(available());
    EXPECT_FALSE(component<Renderer>("Clock").enabled());
    EXPECT_FALSE(object("Clock/Glow").activeSelf());
    EXPECT_TRUE(component<AudioSource>("Clock").isPlaying());
    EXPECT_EQ(world.log().count("TimerIncreased"), 1u);
}

TEST_F(TimePickup, ItComesBackAfterTenSecondsAndCanBeTakenAgain) {
    start();
    driveThrough();
    world.advance(5);
    driveThrough();  // still taken: nothing
    EXPECT_EQ(coins(), 20);
    EXPECT_EQ(TimerController::instance->extensions(), 1);

    // Two waits of 5 s and two drives of 0.1 s give 10.2 s in all. Less the few frames before the
    // pickup was taken, that is still just over ten seconds.
    world.advance(5);
    EXPECT_TRUE(available());
    EXPECT_TRUE(component<Renderer>("Clock").enabled());
    EXPECT_TRUE(object("Clock/Glow").activeSelf());
    EXPECT_FALSE(component<AudioSource>("Clock").isPlaying());

    driveThrough();
    // A second payment of 20, so the return restores the reward and not just the looks.
    EXPECT_EQ(coins(), 40);
    EXPECT_EQ(TimerController::instance->extensions(), 2);
}

TEST_F(TimePickup, APickupAtTheTopOfTheBalanceLeavesItThereAndStillExtends) {
    start();
    // Five below the limit, so adding 20 would overflow an int32_t; the balance has to stop at the
    // maximum instead.
    HiddenData::Instance().Coins(std::numeric_limits<int32_t>::max() - 5);
    driveThrough();
    EXPECT_EQ(coins(), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(TimerController::instance->extensions(), 1);
}

TEST_F(TimePickup, OtherCarsDoNotTakeIt) {
    start();
    object("Traffic").transform().setPosition({0, 0, 30});
    world.runFrames(3);
    EXPECT_TRUE(available());
    EXPECT_EQ(coins(), 0);
}

TEST_F(TimePickup, TwoCollidersOfTheCarInOneStepTakeItOnce) {
    start();
    auto& pickup = component<TimeManger>("Clock");
    auto& car = component<BoxCollider>("Car");
    // A direct call reaches the component even after the first hit switched its collider off, so
    // the component itself has to turn the second one down.
    pickup.OnTriggerEnter(car);
    pickup.OnTriggerEnter(car);
    EXPECT_EQ(coins(), 20);
    EXPECT_EQ(TimerController::instance->extensions(), 1);
}

TEST_F(TimePickup, WithoutACountdownTheStepsBeforeTheExtensionStayDone) {
    start(false);
    driveThrough();
    // Coins, hiding and the TimerIncreased event come before the countdown is touched, so they
    // remain when that step fails.
    EXPECT_EQ(coins(), 20);
    EXPECT_FALSE(available());
    EXPECT_TRUE(world.log().contains("TimerIncreased"));
    EXPECT_TRUE(world.log().contains("TimerController")) << "the missing countdown is reported";
    world.advance(10.5);
    EXPECT_TRUE(available()) << "the pickup still comes back";
}

}  // namespace
}  // namespace zandori::game
