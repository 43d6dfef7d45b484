// Leaving a scene whose bodies are live: N objects in groups of ten (four
// cars driving, two crates resting on each other on a slab, two coin volumes
// and a prop) played for half a second, so every body is in the simulation
// with its pairs and contacts; then the switch to an empty scene is timed (the
// old scene unloaded, the new one loaded and played up to its first physics
// step, which is where the physics lets go of the old bodies). Counter
// exit_ms: the same scene's world destroyed, as the program does when it ends.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>

#include "BenchScene.hpp"
#include "engine/World.hpp"
#include "engine/content/JsonContent.hpp"
#include "game/GameTypes.hpp"

namespace {

using namespace zandori;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

std::string object(const std::string& name, float x, float y, float z, const std::string& components) {
    return R"({"name": ")" + name + R"(", "position": [)" + std::to_string(x) + ", " + std::to_string(y) + ", " +
           std::to_string(z) + R"(], "components": [)" + components + "]}";
}

const std::string kCar =
    R"({"type": "Rigidbody", "mass": 1000, "useGravity": false, "velocity": [0, 0, 10]}, {"type": "BoxCollider", "size": [2, 1, 4]})";
const std::string kSlab = R"({"type": "BoxCollider", "size": [6, 1, 3]})";
const std::string kCrate = R"({"type": "Rigidbody", "mass": 20}, {"type": "BoxCollider", "size": [1, 1, 1]})";
const std::string kCoin = R"({"type": "BoxCollider", "isTrigger": true, "size": [1, 1, 1]})";
const std::string kProp = R"({"type": "BoxCollider", "size": [1, 1, 1]})";

std::string liveScene(int n) {
    const int groups = n / 10;
    const int lanes = std::max(1, static_cast<int>(std::lround(std::sqrt(static_cast<double>(groups)))));
    std::string s = R"({"scene": "Live", "objects": [)";
    for (int g = 0; g < groups; ++g) {
        const float x = static_cast<float>(g % lanes) * 24, z = static_cast<float>(g / lanes) * 40;
        const std::string id = std::to_string(g);
        if (g) s += ",";
        for (int k = 0; k < 4; ++k)
            s += object("Car" + id + "_" + std::to_string(k), x - 7.5f + 5 * static_cast<float>(k), 0.5f, z, kCar) + ",";
        s += object("Slab" + id, x, -0.5f, z + 20, kSlab) + ",";
        s += object("CrateA" + id, x, 0.5f, z + 20, kCrate) + ",";
        s += object("CrateB" + id, x + 0.2f, 1.5f, z + 20, kCrate) + ",";
        s += object("CoinA" + id, x - 2.5f, 0.5f, z + 12, kCoin) + ",";
        s += object("CoinB" + id, x + 2.5f, 0.5f, z + 12, kCoin) + ",";
        s += object("Prop" + id, x + 10, 0.5f, z + 30, kProp);
    }
    return s + "]}";
}

/// The live scene and an empty one in a content folder of their own.
class SwitchContent {
public:
    explicit SwitchContent(int n) {
        dir_ = fs::temp_directory_path() / ("zandori-bench-switch-" + std::to_string(std::random_device{}()));
        fs::create_directories(dir_ / "scenes");
        std::ofstream(dir_ / "scenes" / "build.json") << R"(["Live", "Empty"])";
        std::ofstream(dir_ / "scenes" / "Live.json") << liveScene(n);
        std::ofstream(dir_ / "scenes" / "Empty.json") << R"({"scene": "Empty", "objects": []})";
        content_ = std::make_shared<JsonContent>(dir_);
    }
    ~SwitchContent() {
        content_.reset();
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    SwitchContent(const SwitchContent&) = delete;
    SwitchContent& operator=(const SwitchContent&) = delete;

    /// A world that has played the live scene for half a second.
    std::unique_ptr<World> playing() const {
        auto world = std::make_unique<World>();
        world->setContent(content_);
        world->loadSceneNow("Live");
        world->advance(0.5);
        return world;
    }

private:
    fs::path dir_;
    std::shared_ptr<JsonContent> content_;
};

void switchScene(World& world) {
    world.loadSceneNow("Empty");
    world.advance(0.02);  // until the new scene's first physics step has run
}

void BM_SceneSwitch(benchmark::State& state) {
    game::registerGameTypes();
    const SwitchContent content(static_cast<int>(state.range(0)));
    double exiting = 0;
    size_t objects = 0, errors = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<World> world = content.playing();
        objects = world->objectCount();
        state.ResumeTiming();
        switchScene(*world);
        state.PauseTiming();
        errors = bench::errorLines(*world);
        world.reset();
        world = content.playing();
        const auto start = Clock::now();
        world.reset();
        exiting += std::chrono::duration<double>(Clock::now() - start).count();
        state.ResumeTiming();
    }
    state.counters["objects"] = static_cast<double>(objects);
    state.counters["exit_ms"] = 1000 * exiting / static_cast<double>(state.iterations());
    state.counters["errors"] = static_cast<double>(errors);
}
BENCHMARK(BM_SceneSwitch)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
