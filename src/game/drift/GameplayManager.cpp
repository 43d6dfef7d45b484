/*
 * Carries a drift race from the spawned car to the saved result. Start fills the clock, spawns the
 * car and announces the race; Update counts the clock down and calls FinishRace when it runs out.
 * FinishRace takes the points from the car's PlayerManager, stores them and sends the result
 * through a static event. Listeners hear of the car first, then of the start, then of the finish.
 */
#include "game/drift/GameplayManager.hpp"

#include <algorithm>
#include <functional>
#include <string>

#include "engine/prefs/PreferencesStore.hpp"
#include "game/drift/DriftSupport.hpp"
#include "game/drift/PlayerCars.hpp"
#include "game/drift/PlayerManager.hpp"
#include "packages/vehicle/CustomizationLoader.hpp"
#include "packages/vehicle/VehicleCamera.hpp"
#include "packages/vehicle/VehicleController.hpp"
#include "packages/vehicle/VehiclePrefs.hpp"
#include "packages/vehicle/VehicleSceneManager.hpp"

namespace zandori::game {

using vehicle::VehicleCamera;
using vehicle::VehicleController;

InstanceSlot<GameplayManager> GameplayManager::instance;
DriftEvent<PlayerManager*> GameplayManager::OnPlayerSpawned;
DriftEvent<> GameplayManager::OnRaceStarted;
DriftEvent<float, float, float, float, float, float, float, float> GameplayManager::OnRaceFinished;

// Searches the scene only while the slot is empty and keeps what it finds for later calls; the
// result is null when the scene has no manager.
GameplayManager* GameplayManager::Instance() {
    if (!instance.get()) instance = World::current().FindObjectOfType<GameplayManager>();
    return instance.get();
}

// Undoes a pause that may still be in force: Restart and Quit load a scene without lifting it, and
// at time scale 0 the race clock would stand still.
void GameplayManager::Awake() {
    Time::setTimeScale(1);
    world().audio().pause = false;
}

// The timer is filled before the spawn, so a listener of OnPlayerSpawned already reads the full
// race time, and raceStarted is set before OnRaceStarted goes out.
void GameplayManager::Start() {
    timer = targetTime;
    selectedPlayerCarIndex = world().prefs().GetInt("SelectedPlayerCarIndex", 0);
    SpawnPlayer();
    raceStarted = true;
    OnRaceStarted.invoke();
}

namespace {
// The step text only completes the error line. A null result makes the caller leave out its camera
// work and carry on with the race.
VehicleCamera* sceneCamera(World& world, const char* step) {
    VehicleCamera* camera = world.FindObjectOfType<VehicleCamera>();
    if (!camera) world.log().error(std::string("The drift race has no VehicleCamera: ") + step + " is skipped");
    return camera;
}
}  // namespace

void GameplayManager::SpawnPlayer() {
    const PlayerCars* cars = PlayerCars::Instance();
    if (!cars) return;  // said once by the asset: the race runs without a car
    if (selectedPlayerCarIndex < 0 || static_cast<size_t>(selectedPlayerCarIndex) >= cars->playerCars.size()) {
        // A damaged save (or a shorter car list than the one it was saved with).
        world().log().warning("The saved drift car " + std::to_string(selectedPlayerCarIndex) +
                              " is not in the car list: the first car drives");
        // With three cars, a saved index of 3 or -1 becomes 0. The save itself is not corrected
        // here, so the warning comes back at the next spawn until another car is stored.
        selectedPlayerCarIndex = 0;
    }
    const SelectablePlayerCars& entry = at(cars->playerCars, selectedPlayerCarIndex);
    const Transform& place = spawnPoint->transform();
    VehicleController* car = vehicle::VehicleSceneManager::SpawnVehicle(*entry.car, place.position(), place.rotation(),
                                                                        true, true, false);
    // Set before the event goes out, so that a listener can already reach the car through the
    // manager.
    currentPlayerCar = car;
    OnPlayerSpawned.invoke(car->gameObject().GetComponent<PlayerManager>());
    car->StartEngine();
    if (VehicleCamera* camera = sceneCamera(world(), "following the car")) camera->SetTarget(car->gameObject());
    vehicle::CustomizationLoader::Apply(*car);
    car->lowBeamHeadLightsOn = isNight;
}

void GameplayManager::Update() {
    if (!raceStarted) return;
    timer -= Time::deltaTime();
    if (timer <= 0) {
        // Cleared before the finish so that the next frame does not finish the race again. With
        // 0.01 s left, a frame of 0.02 s takes the timer to -0.01 and ends the race.
        raceStarted = false;
        FinishRace();
    }
}

void GameplayManager::FinishRace() {
    world().log().debug("Scene Completed!");
    VehicleController* car = currentPlayerCar.get();
    if (car) car->canControl = false;
    if (VehicleCamera* camera = sceneCamera(world(), "the finish view")) camera->ChangeCamera(VehicleCamera::kFixed);

    PreferencesStore& prefs = world().prefs();
    bestScore = vehicle::VehiclePrefs::GetIntArray("BestScores");
    float score = 0, coins = 0;
    if (PlayerManager* pm = car ? car->gameObject().GetComponent<PlayerManager>() : nullptr) {
        // The running chain counts as if it had been banked.
        score = pm->totalDriftPoints + pm->currentDriftPoints;
        // A chain point is worth a tenth of a coin. With 3000 points and 250 coins banked and a
        // chain of 400, the score is 3400 and the coins are 290.
        coins = pm->currentCoins + pm->currentDriftPoints / 10;
        pm->currentDriftPoints = 0;
        // The sum is made in double, which holds any int32 exactly, and is held inside the int32
        // range when rounded. A total of 1000 plus 3400.5 is stored as 4400, the even neighbour.
        prefs.SetInt("TotalPoints", roundHalfEven(double(prefs.GetInt("TotalPoints", 0)) + double(score)));
        prefs.SetInt("Currency", roundHalfEven(double(prefs.GetInt("Currency", 0)) + double(coins)));
        // Rounded up, unlike the totals: 3400.2 enters the list as 3401. The list is saved before
        // the sort below, so the save keeps the order of the races.
        bestScore.push_back(roundUp(score));
        vehicle::VehiclePrefs::SetIntArray("BestScores", bestScore);
    } else {
        world().log().error("The drift race finished without a scoring car: nothing is added to the saved totals");
    }
    std::sort(bestScore.begin(), bestScore.end(), std::greater<>());
    // Gives 0 for a place no race has filled yet. The list already holds this race: saved scores
    // of 2000 and 5000 and a new 3401 are sent as 5000, 3401 and 2000.
    auto best = [&](size_t i) { return i < bestScore.size() ? static_cast<float>(bestScore[i]) : 0.0f; };
    OnRaceFinished.invoke(score, coins, targetScore1, targetScore2, targetScore3, best(0), best(1), best(2));
}

// The time scale itself tells whether the game is paused, with no flag beside it. Resuming sets it
// to 1, whatever it was before the pause.
void GameplayManager::Pause() {
    if (Time::timeScale() != 0) {
        Time::setTimeScale(0);
        world().audio().pause = true;
    } else {
        Time::setTimeScale(1);
        world().audio().pause = false;
    }
}

void GameplayManager::Quit() { world().LoadScene(0); }

void GameplayManager::Restart() {
    // A scene a script opened outside the build list has no index: asking for it
    // by name makes the refusal name the scene.
    if (world().activeSceneIndex() >= 0) world().LoadScene(world().activeSceneIndex());
    else world().LoadScene(world().activeSceneName());
}

void GameplayManager::reflect(Reflect<GameplayManager>& r) {
    r.field("raceStarted", &GameplayManager::raceStarted)
        .field("targetTime", &GameplayManager::targetTime)
        .field("timer", &GameplayManager::timer)
        .field("targetScore1", &GameplayManager::targetScore1)
        .field("targetScore2", &GameplayManager::targetScore2)
        .field("targetScore3", &GameplayManager::targetScore3)
        .field("bestScore", &GameplayManager::bestScore)
        .field("currentPlayerCar", &GameplayManager::currentPlayerCar)
        .field("spawnPoint", &GameplayManager::spawnPoint)
        .field("selectedPlayerCarIndex", &GameplayManager::selectedPlayerCarIndex)
        .field("isNight", &GameplayManager::isNight)
        .field("gameType", &GameplayManager::gameType)
        .method("SpawnPlayer", &GameplayManager::SpawnPlayer)
        .method("FinishRace", &GameplayManager::FinishRace)
        .method("Pause", &GameplayManager::Pause)
        .method("Quit", &GameplayManager::Quit)
        .method("Restart", &GameplayManager::Restart);
}

}  // namespace zandori::game
