#pragma once
#include <array>
#include <vector>

#include "engine/Slots.hpp"
#include "engine/World.hpp"
#include "game/drift/DriftEvent.hpp"

namespace zandori::vehicle {
class VehicleController;
}

namespace zandori::game {

class PlayerManager;

enum class GameType : int32_t { CountDown = 0, FreeRide = 1 };

/// Runs one drift race: places the car chosen in the drift garage, hands it to
/// the camera, runs the race clock, and at the end adds the run's points and
/// coins to the saved totals and appends its score to "BestScores".
class GameplayManager : public Component {
public:
    static InstanceSlot<GameplayManager> instance;
    static GameplayManager* Instance();

    bool raceStarted = false;
    float targetTime = 100;  // race length, game seconds
    float timer = 0;         // seconds left
    float targetScore1 = 2500, targetScore2 = 5000, targetScore3 = 10000;
    std::vector<int32_t> bestScore;
    Ref<vehicle::VehicleController> currentPlayerCar;
    Ref<GameObject> spawnPoint;
    int32_t selectedPlayerCarIndex = 0;
    bool isNight = false;
    GameType gameType = GameType::CountDown;  // no operation reads it: both run the clock

    static DriftEvent<PlayerManager*> OnPlayerSpawned;
    static DriftEvent<> OnRaceStarted;
    /// score, coins, the three targets, the three best scores.
    static DriftEvent<float, float, float, float, float, float, float, float> OnRaceFinished;

    void Awake() override;
    void Start() override;
    void Update() override;

    void SpawnPlayer();
    void FinishRace();
    void Pause();
    void Quit();
    void Restart();

    static void reflect(Reflect<GameplayManager>& r);
};

}  // namespace zandori::game

template <>
struct zandori::EnumNames<zandori::game::GameType> {
    static constexpr std::array names{"CountDown", "FreeRide"};
};
