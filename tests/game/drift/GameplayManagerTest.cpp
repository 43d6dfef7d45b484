/*
 * Runs whole drift races in a scene built from JSON and checks what GameplayManager leaves behind:
 * the spawned car, the saved totals, the raised events and the texts on screen. Each race test
 * saves its preferences first, calls race() to load the scene, then steps the world by frames or
 * seconds. Tests that need a known score write the points straight into the scoring car and call
 * FinishRace() instead of driving. The finish event is recorded in a list, so a test can check
 * both its values and how often it came. The last two tests feed the out-of-bounds trigger by
 * hand.
 */
#include <gmock/gmock.h>

#include "engine/prefs/PreferencesStore.hpp"
#include "engine/ui/Text.hpp"
#include "game/drift/DriftTestSupport.hpp"
#include "game/drift/GameplayManager.hpp"
#include "game/drift/RaceClockDisplay.hpp"
#include "game/drift/StatsDisplayer.hpp"
#include "game/missions/CheckOutOfBounds.hpp"
#include "packages/vehicle/VehicleCamera.hpp"
#include "packages/vehicle/VehiclePrefs.hpp"

namespace zandori::game {
namespace {

using vehicle::VehiclePrefs;

// Holds one finish event, with the fields in the order of the event's eight arguments. The
// listener in race() fills it by position, so reordering the fields would silently mix up the
// values.
struct Finish {
    float score, coins, t1, t2, t3, best1, best2, best3;
};

// Holds a race scene for one test. Nothing here is usable before race() has run: gm is null until
// then, and finishes stays empty because the listener is added there.
class GameplayManagerTest : public testing::DriftTest {
protected:
    /// A drift scene: ground, spawn point, camera, HUD and popup, with two cars.
    void race(float targetTime = 100, bool night = false, bool withCars = true) {
        // Names no tuning values, so the tests below run on the values that apply when the asset
        // leaves them out.
        content.resource("Settings", R"({"type": "Settings"})");
        content.prefab("Slow", R"({"name": "Slow", "tag": "Player", "components": [
            {"type": "Rigidbody", "mass": 1000}, {"type": "BoxCollider", "size": [2, 1, 4]},
            {"type": "VehicleController"}, {"type": "PlayerManager"}]})");
        content.prefab("Fast", R"({"name": "Fast", "tag": "Player", "components": [
            {"type": "Rigidbody", "mass": 1000}, {"type": "BoxCollider", "size": [2, 1, 4]},
            {"type": "VehicleController", "maxspeed": 260}, {"type": "PlayerManager"}]})");
        // Without this asset there is no car list, although both prefabs still exist. That is how
        // a test gets a race with no car.
        if (withCars)
            content.resource("PlayerCars", R"({"type": "PlayerCars", "playerCars": [
                {"car": "prefab:Slow", "unlocked": true}, {"car": "prefab:Fast", "price": 500}]})");
        // The ground's top lies at height 0 (centre -0.5, half of 1 above it) and the spawn point
        // just over it at 0.8. The bounds trigger spans heights -35 to -25 and is wider than the
        // ground, so a car resting on the road does not touch it. The results panel starts
        // inactive, which lets a test see it open.
        loadScene("Race", R"({"objects": [
            {"name": "Ground", "layer": "Road", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [400, 1, 400]}]},
            {"name": "Spawn", "position": [10, 0.8, 20], "rotation": [0, 90, 0]},
            {"name": "Camera", "components": [{"type": "VehicleCamera"}]},
            {"name": "Popup", "components": [{"type": "InfoPopup"}]},
            {"name": "Manager", "components": [{"type": "GameplayManager", "spawnPoint": "Spawn", "targetTime": )" +
                                 std::to_string(targetTime) + R"(, "isNight": )" + (night ? "true" : "false") + R"(}]},
            {"name": "HUD", "components": [{"type": "StatsDisplayer", "totalPoints": "HUD/Total", "currentPoints": "HUD/Current",
                "currentCoins": "HUD/Coins", "currentMP": "HUD/MP"}], "children": [
                {"name": "Total", "components": [{"type": "Text"}]}, {"name": "Current", "components": [{"type": "Text"}]},
                {"name": "Coins", "components": [{"type": "Text"}]}, {"name": "MP", "components": [{"type": "Text"}]}]},
            {"name": "Clock", "components": [{"type": "Text"}, {"type": "RaceClockDisplay", "timeText": "Clock"}]},
            {"name": "Results", "components": [{"type": "RaceResultsPanel", "panel": "Results/Panel", "scoreText": "Results/Panel/Score",
                "coinsText": "Results/Panel/Coins", "bestScore1": "Results/Panel/Best1", "bestScore2": "Results/Panel/Best2",
                "bestScore3": "Results/Panel/Best3"}], "children": [{"name": "Panel", "active": false, "children": [
                {"name": "Score", "components": [{"type": "Text"}]}, {"name": "Coins", "components": [{"type": "Text"}]},
                {"name": "Best1", "components": [{"type": "Text"}]}, {"name": "Best2", "components": [{"type": "Text"}]},
                {"name": "Best3", "components": [{"type": "Text"}]}]}]},
            {"name": "Bounds", "position": [0, -30, 0], "components": [{"type": "BoxCollider", "isTrigger": true, "size": [1000, 10, 1000]},
                {"type": "CheckOutOfBounds"}]}]})");
        gm = &component<GameplayManager>("Manager");
        // Listening begins after the scene load, so a finish is recorded only if it comes in a
        // later frame or from a direct call to FinishRace().
        GameplayManager::OnRaceFinished.listen([this](float s, float c, float t1, float t2, float t3, float b1, float b2,
                                                      float b3) { finishes.push_back({s, c, t1, t2, t3, b1, b2, b3}); });
    }
    // Dereferences the current car unchecked, so it needs a race with a car list; the tests also
    // run one frame before the first call.
    PlayerManager& scoring() { return *gm->currentPlayerCar->gameObject().GetComponent<PlayerManager>(); }

    GameplayManager* gm = nullptr;
    std::vector<Finish> finishes;
};

TEST_F(GameplayManagerTest, TheChosenCarIsSpawnedHandedToTheCameraAndTheClockStarts) {
    prefs().SetInt("SelectedPlayerCarIndex", 1);
    int started = 0;
    PlayerManager* spawned = nullptr;
    bool engineAtSpawn = true;
    // All listeners are added before race(), because the events may come as early as the load or
    // the first frame.
    GameplayManager::OnRaceStarted.listen([&] { ++started; });
    GameplayManager::OnPlayerSpawned.listen([&](PlayerManager* p) {
        spawned = p;
        // The engine state is sampled inside the event, since by the end of the frame the engine
        // is running and the order could no longer be seen.
        engineAtSpawn = p->carController->engineRunning;
    });
    race(100, true);
    Time::setTimeScale(0.5f);
    world.frame();
    auto* car = gm->currentPlayerCar.get();
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->gameObject().name(), "Fast");
    // The 260 stands only in the Fast prefab, so this shows that the car was built from the
    // prefab's own component values and not just given its name.
    EXPECT_EQ(car->maxspeed, 260);
    EXPECT_EQ(spawned, car->gameObject().GetComponent<PlayerManager>());
    EXPECT_FALSE(engineAtSpawn) << "the spawn event comes before the engine starts";
    EXPECT_TRUE(car->engineRunning);
    EXPECT_TRUE(car->canControl);
    EXPECT_TRUE(car->lowBeamHeadLightsOn);
    EXPECT_NEAR(car->transform().position().x, 10, 0.01);
    EXPECT_NEAR(car->transform().position().z, 20, 0.01);
    EXPECT_EQ(component<vehicle::VehicleCamera>("Camera").target.get(), &car->gameObject());
    EXPECT_TRUE(gm->raceStarted);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(component<StatsDisplayer>("HUD").player.get(), spawned);
    EXPECT_EQ(GameplayManager::Instance(), gm);
}

TEST_F(GameplayManagerTest, ASavedCarOutsideTheListFallsBackToTheFirstWithAWarning) {
    // The list holds two cars, so 0 and 1 are the valid indexes and 7 lies past the end.
    prefs().SetInt("SelectedPlayerCarIndex", 7);
    race();
    world.frame();
    ASSERT_NE(gm->currentPlayerCar.get(), nullptr);
    EXPECT_EQ(gm->currentPlayerCar->gameObject().name(), "Slow");
    EXPECT_EQ(world.log().count("The saved drift car 7 is not in the car list"), 1u);
}

TEST_F(GameplayManagerTest, TheRaceEndsInTheFirstFrameWithTheWholeTimeGone) {
    race(2);
    // At 1.99 of 2 seconds the race still runs; the next 0.02 takes the clock past the end.
    world.advance(1.99);
    EXPECT_TRUE(gm->raceStarted);
    world.advance(0.02);
    EXPECT_FALSE(gm->raceStarted);
    ASSERT_EQ(finishes.size(), 1u);
    EXPECT_EQ(world.log().count("Scene Completed!"), 1u);
    EXPECT_FALSE(gm->currentPlayerCar->canControl);
    EXPECT_EQ(component<vehicle::VehicleCamera>("Camera").cameraMode, vehicle::VehicleCamera::kFixed);
    // Five more seconds with the time used up must not raise a second finish. This limit concerns
    // the clock: a direct call to FinishRace() raises the event again, which the tests below rely
    // on.
    world.advance(5);
    EXPECT_EQ(finishes.size(), 1u) << "once per scene load";
}

TEST_F(GameplayManagerTest, WithNoRaceTimeItFinishesInTheFirstFrame) {
    race(0);
    world.frame();
    EXPECT_EQ(finishes.size(), 1u);
}

TEST_F(GameplayManagerTest, TheFinishAddsTheRunningChainAndRoundsHalvesToEven) {
    prefs().SetInt("TotalPoints", 7);
    race();
    world.frame();
    auto& pm = scoring();
    struct Case {
        int32_t currency;
        int32_t currencyAfter;
    };
    // The coins come to 100.5 in both cases, and the rounding is applied to the new balance, not
    // to the coins alone. 0 + 100.5 = 100.5 goes to the even 100, and 1 + 100.5 = 101.5 goes to
    // the even 102. Rounding the coins first would give 101 in the second case.
    for (const Case& c : {Case{0, 100}, Case{1, 102}}) {
        prefs().SetInt("Currency", c.currency);
        // FinishRace() appends to the saved list, so without this the second pass would find two
        // entries instead of one.
        prefs().DeleteKey("BestScores");
        finishes.clear();
        // The points are set anew in each pass because the finish changes them; the running chain,
        // for one, is back at 0 afterwards.
        pm.totalDriftPoints = 1000;
        pm.currentDriftPoints = 5;
        pm.currentCoins = 100;
        gm->FinishRace();
        EXPECT_EQ(prefs().GetInt("Currency"), c.currencyAfter) << "100.5 on top of " << c.currency;
        EXPECT_EQ(pm.currentDriftPoints, 0);
        EXPECT_EQ(prefs().GetString("BestScores"), VehiclePrefs::encodeIntArray({1005})) << "one entry on a fresh list";
        ASSERT_EQ(finishes.size(), 1u);
        const Finish& f = finishes[0];
        EXPECT_FLOAT_EQ(f.score, 1005);
        EXPECT_FLOAT_EQ(f.coins, 100.5f);
        // Neither the scene nor the Settings asset gives these three numbers, so they are the ones
        // used when nothing is set. The best scores after them are filled up with 0 where the list
        // has no entry.
        EXPECT_EQ(std::vector<float>({f.t1, f.t2, f.t3}), std::vector<float>({2500, 5000, 10000}));
        EXPECT_EQ(std::vector<float>({f.best1, f.best2, f.best3}), std::vector<float>({1005, 0, 0}));
    }
    // Unlike the currency, this total is not reset between the passes, so it collects both scores:
    // 7 + 1005 + 1005 = 2017.
    EXPECT_EQ(prefs().GetInt("TotalPoints"), 7 + 1005 + 1005);
}

TEST_F(GameplayManagerTest, TheScoreIsAppendedRoundedUpAndTheListIsNeverSortedOrTrimmed) {
    // Five unsorted scores make both rules visible. The saved list keeps its order and gains 1001
    // at the end, while gm->bestScore holds the same six numbers from highest to lowest, and the
    // event takes its best three from there.
    VehiclePrefs::SetIntArray("BestScores", {300, 9000, 40, 5000, 12});
    race();
    world.frame();
    scoring().totalDriftPoints = 1000.75f;
    gm->FinishRace();
    EXPECT_EQ(VehiclePrefs::GetIntArray("BestScores"), (std::vector<int32_t>{300, 9000, 40, 5000, 12, 1001}));
    EXPECT_EQ(prefs().GetInt("TotalPoints"), 1001);
    EXPECT_EQ(gm->bestScore, (std::vector<int32_t>{9000, 5000, 1001, 300, 40, 12}));
    ASSERT_EQ(finishes.size(), 1u);
    EXPECT_FLOAT_EQ(finishes[0].score, 1000.75f) << "the event has the score unrounded";
    EXPECT_EQ(std::vector<float>({finishes[0].best1, finishes[0].best2, finishes[0].best3}),
              std::vector<float>({9000, 5000, 1001}));
}

TEST_F(GameplayManagerTest, MalformedBestScoresReadAsEmptyWithOneErrorLineAndAreReplaced) {
    // A space and an exclamation mark are outside the base64 alphabet, so the text cannot be
    // decoded. The finish then starts from an empty list and saves 42 as its one entry, which is
    // why the read in the check below adds no further error line.
    prefs().SetString("BestScores", "not base64!");
    race();
    world.frame();
    scoring().totalDriftPoints = 42;
    gm->FinishRace();
    EXPECT_EQ(VehiclePrefs::GetIntArray("BestScores"), std::vector<int32_t>{42});
    EXPECT_EQ(errorLines(), 1u);
    EXPECT_EQ(world.log().count("\"BestScores\""), 1u);
}

TEST_F(GameplayManagerTest, TotalsHoldAtTheTopOfTheirRange) {
    // Only 647 points of room are left below the largest 32-bit value. The score of 1e12 does not
    // fit that type either, so both the sum and the new list entry must be held at 2147483647
    // instead of wrapping round.
    prefs().SetInt("TotalPoints", 2147483000);
    race();
    world.frame();
    scoring().totalDriftPoints = 1e12f;
    gm->FinishRace();
    EXPECT_EQ(prefs().GetInt("TotalPoints"), 2147483647);
    EXPECT_EQ(VehiclePrefs::GetIntArray("BestScores"), std::vector<int32_t>{2147483647});
}

TEST_F(GameplayManagerTest, PauseTogglesTimeAndSoundAndTheClockStandsStill) {
    race(10);
    world.advance(1);
    const float left = gm->timer;
    gm->Pause();
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_TRUE(world.audio().pause);
    // Twenty seconds is twice the length of the race, so a clock that ignored the pause would have
    // raised the finish.
    world.advance(20);
    EXPECT_FLOAT_EQ(gm->timer, left);
    EXPECT_TRUE(finishes.empty());
    gm->Pause();
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_FALSE(world.audio().pause);
}

TEST_F(GameplayManagerTest, TheStatsShowTheScoringCarsNumbers) {
    race();
    world.frame();
    auto& pm = scoring();
    pm.totalDriftPoints = 1234.5f;
    pm.currentDriftPoints = 99.4f;
    pm.currentCoins = 12.6f;
    // The texts follow in the next frame. Here 1234.5 becomes 1235, so halves go up, unlike the
    // currency at the finish, where halves go to the even number.
    world.frame();
    EXPECT_EQ(component<Text>("HUD/Total").text, "1235");
    EXPECT_EQ(component<Text>("HUD/Current").text, "99");
    EXPECT_EQ(component<Text>("HUD/Coins").text, "13");
    EXPECT_EQ(component<Text>("HUD/MP").text, "1 X") << "a chain below 1000 points: multiplier 1";
}

TEST_F(GameplayManagerTest, TheClockShowsWholeSecondsLeftCountedUp) {
    struct Case {
        float timer;
        int32_t shown;
    };
    // Part of a second counts as a whole one, so 59.01 shows 60 and 0.2 shows 1, and 0 appears
    // only when no time is left. Converting NaN or 1e20 straight to an integer is undefined in
    // C++, so these need a fixed answer: 0 and the largest value.
    for (const Case& c : {Case{60, 60}, Case{59.01f, 60}, Case{59, 59}, Case{0.2f, 1}, Case{0, 0}, Case{-3, 0},
                          Case{std::nanf(""), 0}, Case{1e20f, INT32_MAX}})
        EXPECT_EQ(RaceClockDisplay::secondsLeft(c.timer), c.shown) << c.timer;

    race(3);
    // One frame takes a little off the 3 seconds, which still rounds up to 3. After 1.5 seconds
    // more just under 1.5 are left and show as 2, and 2 seconds later the race is over.
    world.frame();
    const Text& clock = component<Text>("Clock");
    EXPECT_EQ(clock.text, "3");
    world.advance(1.5);
    EXPECT_EQ(clock.text, "2") << "the frame's own count, not the one before";
    world.advance(2);
    EXPECT_FALSE(gm->raceStarted);
    EXPECT_EQ(clock.text, "0");
}

TEST_F(GameplayManagerTest, TheResultsPanelOpensAtTheFinishWithTheRunAndTheBestScores) {
    struct Case {
        std::vector<int32_t> saved;
        std::vector<std::string> best;
    };
    race();
    world.frame();
    EXPECT_FALSE(active("Results/Panel"));
    auto& pm = scoring();
    // A place nobody has reached reads "-"; a run that scored nothing is a real 0.
    for (const Case& c : {Case{{}, {"1.  1005", "2.  -", "3.  -"}},
                          Case{{300, 0, 9000, 40}, {"1.  9000", "2.  1005", "3.  300"}},
                          Case{{0}, {"1.  1005", "2.  0", "3.  -"}}}) {
        // The finish appends 1005 to the saved list before the panel reads it: 300, 0, 9000 and 40
        // become 9000, 1005 and 300 in the first three places. With a single saved 0 the list has
        // two entries, so the second place reads 0 and the third a dash.
        VehiclePrefs::SetIntArray("BestScores", c.saved);
        pm.totalDriftPoints = 1000;
        // 1000 + 4.6 = 1004.6 is shown rounded, as 1005.
        pm.currentDriftPoints = 4.6f;
        pm.currentCoins = 100;
        gm->FinishRace();
        EXPECT_TRUE(active("Results/Panel"));
        EXPECT_EQ(component<Text>("Results/Panel/Score").text, "1005");
        EXPECT_EQ(component<Text>("Results/Panel/Coins").text, "100");
        EXPECT_EQ((std::vector<std::string>{component<Text>("Results/Panel/Best1").text,
                                            component<Text>("Results/Panel/Best2").text,
                                            component<Text>("Results/Panel/Best3").text}),
                  c.best);
    }
}

TEST_F(GameplayManagerTest, WithoutPlayerCarsTheRaceRunsWithoutACarAndSavesNothing) {
    race(1, false, false);
    world.advance(1.1);
    EXPECT_EQ(gm->currentPlayerCar.get(), nullptr);
    EXPECT_EQ(world.log().count("\"PlayerCars\" could not be loaded"), 1u);
    ASSERT_EQ(finishes.size(), 1u);
    // HasKey() tells a key that was never written from one saved as 0, which reading the number
    // might not.
    EXPECT_FALSE(prefs().HasKey("BestScores"));
    EXPECT_FALSE(prefs().HasKey("TotalPoints"));
}

TEST_F(GameplayManagerTest, OutOfBoundsAnnouncesOnceAndPutsTheCarBackAtRest) {
    race();
    world.frame();
    auto& car = gm->currentPlayerCar->gameObject();
    auto& bounds = component<CheckOutOfBounds>("Bounds");
    // A wheel collider deep in the car's hierarchy: only the root's tag counts.
    GameObject& wheel = world.createObject("Wheel", &car.transform());
    auto& wheelCollider = wheel.AddComponent<BoxCollider>();
    // The second pass shows that the car is put back each time, while the popup and the log line
    // come just once.
    for (int i = 0; i < 2; ++i) {
        car.transform().setPosition(Vec3(50, -30, 60));
        auto& rb = *car.GetComponent<Rigidbody>();
        // Both velocities must be cleared along with the move, or the car would arrive at the
        // spawn point still falling at 20 and spinning.
        rb.velocity = Vec3(0, -20, 3);
        rb.angularVelocity = Vec3(1, 2, 3);
        // The handler is called directly and no frame runs before the checks, so physics cannot
        // move the car and the tolerances can be tight.
        bounds.OnTriggerEnter(wheelCollider);
        EXPECT_NEAR(car.transform().position().x, 10, 1e-4);
        EXPECT_NEAR(car.transform().position().y, 0.8, 1e-4);
        EXPECT_NEAR(car.transform().position().z, 20, 1e-4);
        EXPECT_NEAR(car.transform().eulerAngles().y, 90, 1e-3);
        EXPECT_EQ(rb.velocity, Vec3(0));
        EXPECT_EQ(rb.angularVelocity, Vec3(0));
    }
    EXPECT_EQ(shows("Congrats, You Broke The Game!"), 1u);
    EXPECT_EQ(world.log().count("Achievement Unlocked: Congrats, You Broke The Game!"), 1u);

    // Tagged "Player" itself, under a root that is not: nothing happens.
    GameObject& stranger = world.createObject("Stranger");
    GameObject& tagged = world.createObject("Tagged", &stranger.transform());
    tagged.setTag("Player");
    stranger.transform().setPosition(Vec3(5, -30, 5));
    bounds.OnTriggerEnter(tagged.AddComponent<BoxCollider>());
    EXPECT_NEAR(stranger.transform().position().y, -30, 1e-4);

    bounds.reposition = false;
    car.transform().setPosition(Vec3(50, -30, 60));
    bounds.OnTriggerEnter(wheelCollider);
    EXPECT_NEAR(car.transform().position().y, -30, 1e-4) << "not moved without reposition";
}

TEST_F(GameplayManagerTest, OutOfBoundsWithoutARaceStillAnnouncesAndThenStops) {
    // This scene has neither a GameplayManager to give a spawn point nor a popup. The handler must
    // therefore throw, and the saved key is what proves that the achievement was granted before
    // that.
    loadScene("Nothing", R"({"objects": [{"name": "Bounds", "components": [{"type": "BoxCollider", "isTrigger": true},
        {"type": "CheckOutOfBounds"}]}]})");
    GameObject& car = world.createObject("Car");
    car.setTag("Player");
    car.AddComponent<Rigidbody>().useGravity = false;
    auto& collider = car.AddComponent<BoxCollider>();
    EXPECT_THROW(component<CheckOutOfBounds>("Bounds").OnTriggerEnter(collider), SceneDataError);
    EXPECT_TRUE(prefs().HasKey("Achievement Unlocked: Congrats, You Broke The Game!")) << "the achievement comes first";
}

}  // namespace
}  // namespace zandori::game
