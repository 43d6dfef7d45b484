// A mission scene as the game plays it: the mission manager with a ticking
// countdown, a time-flag countdown, 50 pickups (coins and time pickups) and 20
// checkpoints along a straight road, and the player's car driving through all
// of them to the finish. One iteration is 100 seconds of game time, headless.
#include <benchmark/benchmark.h>

#include <string>

#include "BenchScene.hpp"
#include "engine/World.hpp"
#include "engine/prefs/PreferencesStore.hpp"
#include "game/GameTypes.hpp"
#include "game/data/HiddenData.hpp"

namespace {

using namespace zandori;

// With the spacing used in missionScene the last pickup sits at z = 10 + 19.5 * 49 = 965.5, within
// the 1000 m drive; a larger count pushes pickups toward and past its end.
constexpr int kPickups = 50;
constexpr int kCheckpoints = 20;
constexpr float kCarSpeed = 10;  // metres per second along +z: 1000 m in 100 s

// A position on the road's centre line, at the same height as the car. to_string writes six
// decimals, so 29.5 becomes "[0, 0.5, 29.500000]".
std::string pos(float z) { return "[0, 0.5, " + std::to_string(z) + "]"; }

// Builds the scene's JSON in three stretches: the fixed objects, then the generated pickups and
// checkpoints, then the car and its controls. The first stretch stops inside Route1's children
// array, so what the loops append become children of Route1. Components point to other objects by
// path, such as "Canvas/Timer", so renaming or moving an object means changing the paths that name
// it. Route1's countdown of 3 minutes is longer than the 100 seconds played.
std::string missionScene() {
    std::string s = R"({"scene": "BenchMission", "objects": [
  {"name": "Manager", "components": [{"type": "ZandoriGameStudio_GameManger", "MissionCanPlay": 6,
    "Missions": [
      {"MissionObject": "Route0"},
      {"MissionObject": "Route1", "isTimeBased": true, "Minutes": 3, "isRewardBase": true, "coinReward": 500}],
    "Game_Elements": {
      "gameCompleteRewardCoinsObj": "Canvas/Done/Coins", "gameCompleteRewardGemsObj": "Canvas/Done/Gems",
      "MissionAccomplishReward": "Canvas/Done/Coins", "MissionLoseText": "Canvas/LoseText",
      "MissionLose": "Canvas/Lose", "MissionAccomplishText": "Canvas/DoneText", "MissionAccomplish": "Canvas/Done",
      "DoubleYourReward": "Canvas/Done/Double", "PauseMenu": "Canvas/Pause", "LoadingScreen": "Canvas/Loading",
      "Timer": "Canvas/Timer", "Timer_txt": "Canvas/Timer"}}]},
  {"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera"}],
   "children": [{"name": "Sparkle", "components": [{"type": "ParticleSystem"}]}]},
  {"name": "Canvas", "children": [
    {"name": "Timer", "components": [{"type": "Text"}]},
    {"name": "LoseText", "active": false}, {"name": "Lose", "active": false},
    {"name": "DoneText", "active": false},
    {"name": "Done", "active": false, "children": [
      {"name": "Coins", "components": [{"type": "Text"}]}, {"name": "Gems"}, {"name": "Double"}]},
    {"name": "Pause", "active": false}, {"name": "Loading", "active": false},
    {"name": "CoinBar", "components": [{"type": "Text"}, {"type": "CoinBarController", "coinBarText": "Canvas/CoinBar"}]},
    {"name": "FlagTime", "components": [{"type": "Text"}]},
    {"name": "FlagNotice", "components": [{"type": "Text"}]},
    {"name": "FlagCount", "components": [{"type": "Text"}]},
    {"name": "FlagBar", "components": [{"type": "Slider"}]},
    {"name": "TimeUp", "active": false},
    {"name": "EdgeText", "components": [{"type": "Text"}]},
    {"name": "Right"}, {"name": "Left"},
    {"name": "Respawn", "components": [{"type": "Button"}]},
    {"name": "Flip", "components": [{"type": "Button"}]}]},
  {"name": "Route0", "active": false},
  {"name": "Route1", "active": false, "children": [
    {"name": "Finish", "position": [0, 0.5, 950], "components": [
      {"type": "BoxCollider", "isTrigger": true, "size": [12, 4, 2]},
      {"type": "MISSION_ACCOMPOLIS", "targetObject": "Canvas/Right"}]},
    {"name": "TimeFlag", "position": [0, 0.5, 500], "components": [
      {"type": "BoxCollider", "isTrigger": true, "size": [12, 4, 2]},
      {"type": "TimerController", "timerText": "Canvas/FlagTime", "increaseText": "Canvas/FlagNotice",
       "increaseCountText": "Canvas/FlagCount", "objectToEnable": "Canvas/TimeUp", "timerSlider": "Canvas/FlagBar"}]},
    {"name": "EdgeZone", "position": [0, 0.5, 250], "components": [
      {"type": "BoxCollider", "isTrigger": true, "size": [20, 6, 100]}]})";
    // Each entry begins with its own comma, because EdgeZone already stands before it in the
    // array.
    for (int i = 0; i < kPickups; ++i) {
        // Pickups stand at z = 10, 29.5, 49 and so on. A pickup is 3 deep and the car 4 long, so
        // at 19.5 apart the car has left one before it reaches the next.
        const float z = 10.f + 19.5f * static_cast<float>(i);
        const std::string name = "Pickup" + std::to_string(i);
        // Even numbers become coins and odd ones time pickups, 25 of each. A time pickup refers to
        // itself and to its Glow child by a path under Route1, which is why the number in its name
        // matters.
        if (i % 2 == 0)
            s += R"(,
    {"name": ")" + name + R"(", "position": )" + pos(z) + R"(, "components": [
      {"type": "BoxCollider", "isTrigger": true, "size": [3, 3, 3]}, {"type": "Items"}]})";
        else
            s += R"(,
    {"name": ")" + name + R"(", "position": )" + pos(z) + R"(, "components": [
      {"type": "BoxCollider", "isTrigger": true, "size": [3, 3, 3]}, {"type": "Renderer"},
      {"type": "AudioSource", "clip": "clock", "playOnAwake": false},
      {"type": "TimeManger", "objectToDisable": "Route1/)" + name + R"(/Glow", "particleSound": "Route1/)" + name + R"("}],
     "children": [{"name": "Glow"}]})";
    }
    // Checkpoints stand at z = 25, 73 and so on up to 25 + 48 * 19 = 937, ahead of the finish at
    // 950. At least one is needed, since the Controls object names Route1/Checkpoint0 as its spawn
    // point.
    for (int i = 0; i < kCheckpoints; ++i)
        s += R"(,
    {"name": "Checkpoint)" + std::to_string(i) + R"(", "tag": "respawn", "position": )" +
             pos(25.f + 48.f * static_cast<float>(i)) + R"(, "components": [
      {"type": "BoxCollider", "isTrigger": true, "size": [12, 4, 2]}]})";
    // Closes Route1's children and Route1 itself before adding the car at the top level. The scene
    // has no ground, so gravity is off: otherwise the car would drop away from the triggers, which
    // lie at its own height of 0.5. It starts with its velocity already set, and no input is given
    // during the play.
    s += R"(]},
  {"name": "Car", "tag": "Player", "position": [0, 0.5, 0], "components": [
    {"type": "Rigidbody", "mass": 1200, "useGravity": false, "velocity": [0, 0, )" + std::to_string(kCarSpeed) + R"(]},
    {"type": "BoxCollider", "size": [2, 1, 4]},
    {"type": "CheckpointManager"},
    {"type": "PlayerRespawn", "respawnButton": "Canvas/Respawn"},
    {"type": "EdgeScore", "scoreText": "Canvas/EdgeText", "rightTextTransform": "Canvas/Right",
     "leftTextTransform": "Canvas/Left"},
    {"type": "SpeedFunction", "objectToEnable": "Canvas/Left"}]},
  {"name": "Controls", "components": [{"type": "CarFliping", "objectToTransform": "Car",
    "spawnPoint": "Route1/Checkpoint0", "teleportButton": "Canvas/Flip"}]}
]})";
    return s;
}

void BM_MissionScene(benchmark::State& state) {
    // Comes before any load, as the scene file names the game's components by type.
    game::registerGameTypes();
    // The name has to match the one passed to loadSceneNow below. The scene is written once,
    // outside the timed loop, and its folder lasts until this function returns.
    const bench::TempScene scene("BenchMission", missionScene());
    // Overwritten after each play, so the counters show the last iteration and not a sum.
    int32_t coins = 0;
    size_t errors = 0;
    // The 100 is the game time in seconds; at kCarSpeed it takes the car from z = 0 to about 1000,
    // past the finish at 950.
    bench::playScene(
        state, scene, 100,
        [](World& world) {
            // Set before the load, so that the value is already there when the scene's components
            // start.
            world.prefs().SetInt("Mode", 1);
            world.loadSceneNow("BenchMission");
        },
        [&](World& world) {
            // Read here because playScene destroys the world right after this callback.
            coins = game::HiddenData::Instance().Coins();
            errors = bench::errorLines(world);
        });
    // What the drive earned: every pickup, the finish bonus and the mission's
    // reward. A scene that stopped working shows here, not as a faster run.
    state.counters["coins"] = static_cast<double>(coins);
    state.counters["errors"] = static_cast<double>(errors);
}
// The "/100s" is only a label and has to be kept in step with the length given to playScene.
BENCHMARK(BM_MissionScene)->Name("BM_MissionScene/100s")->Unit(benchmark::kMillisecond);

}  // namespace
