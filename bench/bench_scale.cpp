// Large generated scenes, played headless for a minute of game time: what a
// frame costs as a scene grows, and whether it follows what moves or what exists.
//
// BM_GeneratedScene/N: N objects in groups of ten, laid out in lanes: 4 cars
// driving (Rigidbody, BoxCollider, SpeedFunction, Renderer), 3 coin pickups
// (trigger BoxCollider, Items, Renderer), 2 checkpoint volumes tagged "respawn"
// and a static prop; plus a camera with the shared pickup effect, a canvas with
// a coin bar, an autosaver and the player's car driving through a lane of coins.
//
// BM_StaticWorld/N: N static objects (props, coins, checkpoints) and 20 cars,
// the player's among them: the frame should cost about what the cars cost.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <string>

#include "BenchScene.hpp"
#include "engine/World.hpp"
#include "game/GameTypes.hpp"
#include "game/data/HiddenData.hpp"

namespace {

using namespace zandori;

constexpr float kLaneWidth = 16;
constexpr float kRowLength = 40;
constexpr float kCarSpeed = 10;
constexpr float kPlayerSpeed = 15;
constexpr double kPlaySeconds = 60;
// Long enough for Start, the first physics steps that build every body, and
// Bullet settling its tree of still boxes.
constexpr double kStartSeconds = 0.1;

std::string num(float v) {
    std::string s = std::to_string(v);
    s.erase(s.find_last_not_of('0') + 1);
    if (s.back() == '.') s.pop_back();
    return s;
}

std::string at(float x, float z) { return "[" + num(x) + ", 0.5, " + num(z) + "]"; }

/// One object of the generated scene, in the scene-file format.
std::string object(const std::string& name, const std::string& tag, float x, float z, const std::string& components) {
    std::string s = R"({"name": ")" + name + R"(", "position": )" + at(x, z);
    if (!tag.empty()) s += R"(, "tag": ")" + tag + R"(")";
    return s + R"(, "components": [)" + components + "]}";
}

std::string car(float speed) {
    return R"({"type": "Rigidbody", "mass": 1000, "useGravity": false, "velocity": [0, 0, )" + num(speed) +
           R"(]}, {"type": "BoxCollider", "size": [2, 1, 4]}, {"type": "SpeedFunction"}, {"type": "Renderer"})";
}
const std::string kCoin =
    R"({"type": "BoxCollider", "isTrigger": true, "size": [1, 1, 1]}, {"type": "Items"}, {"type": "Renderer"})";
const std::string kCheckpoint = R"({"type": "BoxCollider", "isTrigger": true, "size": [12, 3, 1]})";
const std::string kProp = R"({"type": "BoxCollider", "size": [1, 1, 1]}, {"type": "Renderer"})";

/// What every generated scene has besides its groups: the camera with the
/// pickup effect, the canvas with the coin bar, the autosaver.
std::string fixtures() {
    return R"({"name": "Main Camera", "tag": "MainCamera", "position": [0, 5, -10], "components": [{"type": "Camera"}],
   "children": [{"name": "Sparkle", "components": [{"type": "ParticleSystem"}]}]},
  {"name": "Canvas", "children": [
    {"name": "CoinBar", "components": [{"type": "Text"}, {"type": "CoinBarController", "coinBarText": "Canvas/CoinBar"}]}]},
  {"name": "Saver", "components": [{"type": "AutoSaver", "saveInterval": 1}]},
  )" + object("Player", "Player", 0, -20,
              R"({"type": "Rigidbody", "mass": 1200, "useGravity": false, "velocity": [0, 0, )" + num(kPlayerSpeed) +
                  R"(]}, {"type": "BoxCollider", "size": [2, 1, 4]}, {"type": "CheckpointManager"})");
}

int lanesFor(int groups) { return std::max(1, static_cast<int>(std::lround(std::sqrt(static_cast<double>(groups))))); }

/// Groups of ten in lanes along +z: cars at the sides of each lane, coins in
/// its middle (the player's line) and beside it, checkpoints across it, a prop
/// on its edge where no car drives.
std::string generatedScene(int n) {
    const int groups = n / 10;
    const int lanes = lanesFor(groups);
    std::string s = R"({"scene": "Generated", "objects": [)" + fixtures();
    for (int g = 0; g < groups; ++g) {
        const float x = static_cast<float>(g % lanes) * kLaneWidth;
        const float z = static_cast<float>(g / lanes) * kRowLength;
        const std::string id = std::to_string(g);
        const float carX[] = {-5, -2.5f, 2.5f, 5};
        for (int k = 0; k < 4; ++k) s += ",\n" + object("Car" + id + "_" + std::to_string(k), "", x + carX[k], z, car(kCarSpeed));
        const float coinX[] = {-2.5f, 0, 2.5f};
        for (int k = 0; k < 3; ++k)
            s += ",\n" + object("Coin" + id + "_" + std::to_string(k), "", x + coinX[k], z + 12 + 8 * static_cast<float>(k), kCoin);
        s += ",\n" + object("Checkpoint" + id + "_0", "respawn", x, z + 20, kCheckpoint);
        s += ",\n" + object("Checkpoint" + id + "_1", "respawn", x, z + 36, kCheckpoint);
        s += ",\n" + object("Prop" + id, "", x + 8, z + 20, kProp);
    }
    return s + "]}";
}

/// Groups of ten static objects (5 props, 3 coins, 2 checkpoints) and 20 cars
/// driving down the first 20 lanes, the player's car the first of them.
std::string staticWorld(int n) {
    const int groups = n / 10;
    const int lanes = lanesFor(groups);
    std::string s = R"({"scene": "Generated", "objects": [)" + fixtures();
    for (int k = 1; k < 20; ++k)
        s += ",\n" + object("Car" + std::to_string(k), "", static_cast<float>(k % lanes) * kLaneWidth, -20, car(kCarSpeed));
    for (int g = 0; g < groups; ++g) {
        const float x = static_cast<float>(g % lanes) * kLaneWidth;
        const float z = static_cast<float>(g / lanes) * kRowLength;
        const std::string id = std::to_string(g);
        for (int k = 0; k < 5; ++k)
            s += ",\n" + object("Prop" + id + "_" + std::to_string(k), "", x + 8, z + 6 * static_cast<float>(k), kProp);
        for (int k = 0; k < 3; ++k)
            s += ",\n" + object("Coin" + id + "_" + std::to_string(k), "", x, z + 12 + 8 * static_cast<float>(k), kCoin);
        s += ",\n" + object("Checkpoint" + id + "_0", "respawn", x, z + 8, kCheckpoint);
        s += ",\n" + object("Checkpoint" + id + "_1", "respawn", x, z + 38, kCheckpoint);
    }
    return s + "]}";
}

using Clock = std::chrono::steady_clock;

/// Loads the scene and starts it (untimed: its first frames run Start and
/// build the physics bodies, reported as startup_ms), then plays a minute of
/// it (timed); reports how many times faster than real time that minute ran.
void playMinute(benchmark::State& state, const std::string& json) {
    game::registerGameTypes();
    const bench::TempScene scene("Generated", json);
    double startup = 0;
    int32_t coins = 0;
    size_t errors = 0, objects = 0;
    const double played = bench::playScene(
        state, scene, kPlaySeconds,
        [&](World& world) {
            world.loadSceneNow("Generated");
            objects = world.objectCount();
            const auto begin = Clock::now();
            world.advance(kStartSeconds);
            startup += std::chrono::duration<double>(Clock::now() - begin).count();
        },
        [&](World& world) {
            coins = game::HiddenData::Instance().Coins();
            errors = bench::errorLines(world);
        });
    state.counters["x_real_time"] = kPlaySeconds * static_cast<double>(state.iterations()) / played;
    state.counters["startup_ms"] = 1000 * startup / static_cast<double>(state.iterations());
    state.counters["objects"] = static_cast<double>(objects);
    // What the player's drive earned: a scene that stopped working shows here,
    // not as a faster run.
    state.counters["coins"] = static_cast<double>(coins);
    state.counters["errors"] = static_cast<double>(errors);
}

void BM_GeneratedScene(benchmark::State& state, int n) { playMinute(state, generatedScene(n)); }
void BM_StaticWorld(benchmark::State& state, int n) { playMinute(state, staticWorld(n)); }

const bool registered = [] {
    // 3,000 to 100,000 show whether a step costs the same per object at every size.
    for (int n : {1000, 3000, 10000, 30000, 100000})
        benchmark::RegisterBenchmark(("BM_GeneratedScene/" + std::to_string(n) + "/60s").c_str(), BM_GeneratedScene, n)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(n > 3000 ? 1 : 3);
    benchmark::RegisterBenchmark("BM_StaticWorld/100000/60s", BM_StaticWorld, 100000)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
    return true;
}();

}  // namespace
