// A scene file of N objects read, built and started (its first frame run), then
// played a tenth of a second and unloaded: the time of the first part is the
// benchmark's; the unload's time (its bodies live: a crate in each panel slides
// on the block below it) and the peak memory of the whole are its counters.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>

#include "Memory.hpp"
#include "engine/World.hpp"
#include "engine/content/JsonContent.hpp"
#include "game/GameTypes.hpp"

namespace {

using namespace zandori;
namespace fs = std::filesystem;

/// Writes a scene of `n` objects: panels of widgets wired to each other, and
/// colliders (a volume, and a crate sliding on a block), the mix a play scene has.
fs::path writeScene(int n) {
    const fs::path dir = fs::temp_directory_path() / ("zandori-bench-" + std::to_string(std::random_device{}()));
    fs::create_directories(dir / "scenes");
    fs::create_directories(dir / "prefabs");
    fs::create_directories(dir / "resources");
    std::ofstream(dir / "scenes" / "build.json") << "[\"Big\"]";
    std::string s = R"({"scene": "Big", "materials": {"Paint": {"color": [1, 0, 0, 1]}}, "objects": [)";
    for (int i = 0; i < n; i += 10) {
        if (i) s += ",";
        const std::string panel = "Panel" + std::to_string(i);
        s += R"({"name": ")" + panel + R"(", "position": [)" + std::to_string(i) + R"(, 0, 0], "children": [)";
        for (int k = 0; k < 9; ++k) {
            if (k) s += ",";
            const std::string name = "Item" + std::to_string(k);
            if (k % 3 == 0)
                s += R"({"name": ")" + name + R"(", "components": [{"type": "Text", "text": "label"},
                        {"type": "Button", "onClick": [{"target": ")" + panel + R"(", "arg": false}]}]})";
            else if (k == 1)  // a crate sliding on the block below it
                s += R"({"name": ")" + name + R"(", "position": [0, 2, 0],
                        "components": [{"type": "Rigidbody", "mass": 10, "velocity": [0, 0, 0.5]},
                                       {"type": "BoxCollider", "size": [1, 1, 1]},
                                       {"type": "Renderer", "materials": ["Paint"]}]})";
            else if (k == 4)
                s += R"({"name": ")" + name + R"(", "position": [0, 1, 0],
                        "components": [{"type": "BoxCollider", "size": [1, 1, 1]},
                                       {"type": "Renderer", "materials": ["Paint"]}]})";
            else if (k % 3 == 1)
                s += R"({"name": ")" + name + R"(", "position": [0, 1, 0], "rotation": [0, 90, 0],
                        "components": [{"type": "BoxCollider", "size": [1, 1, 1], "isTrigger": true},
                                       {"type": "Renderer", "materials": ["Paint"]}]})";
            else
                s += R"({"name": ")" + name + R"(", "components": [{"type": "AutoSaver", "saveInterval": 5},
                        {"type": "CashVariations", "cash": true, "CashText": ")" + panel + R"(/Item0"}]})";
        }
        s += "]}";
    }
    s += "]}";
    std::ofstream(dir / "scenes" / "Big.json") << s;
    return dir;
}

void BM_SceneLoad(benchmark::State& state) {
    game::registerGameTypes();
    const fs::path dir = writeScene(static_cast<int>(state.range(0)));
    size_t objects = 0;
    double unloading = 0;
    size_t peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const size_t before = bench::resetResidentPeak();
        state.ResumeTiming();
        auto world = std::make_unique<World>();
        auto content = std::make_shared<JsonContent>(dir);  // read from the file every time
        world->setContent(content);
        world->loadSceneNow("Big");
        world->frame();  // Start runs with the first frame
        objects = world->objectCount();
        state.PauseTiming();
        world->advance(0.1);  // the crates slide on their blocks: live when the scene is left
        const auto start = std::chrono::steady_clock::now();
        world.reset();
        unloading += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        peak = std::max(peak, bench::residentPeak() - before);
        content.reset();  // the parsed files outlive a scene in the game: not the unload's cost
        state.ResumeTiming();
    }
    state.counters["objects"] = static_cast<double>(objects);
    state.counters["unload_ms"] = 1000 * unloading / static_cast<double>(state.iterations());
    // The resident memory the scene, its file and its world took at their peak.
    state.counters["peak_bytes_per_object"] = static_cast<double>(peak) / static_cast<double>(objects);
    fs::remove_all(dir);
}
BENCHMARK(BM_SceneLoad)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
