#pragma once
// Generated scenes played headless: the scene is written into a content
// folder of its own, and each iteration plays it on a fresh world, timing only
// the play.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>

#include "engine/World.hpp"
#include "engine/content/JsonContent.hpp"

namespace zandori::bench {

/// One generated scene in a temporary content folder (its scene file and a
/// build list naming it), removed afterwards. The content is read once and
/// shared by every world played on it, as the game shares it between loads.
class TempScene {
public:
    TempScene(const std::string& name, const std::string& json) {
        dir_ = std::filesystem::temp_directory_path() /
               ("zandori-bench-" + name + "-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(dir_ / "scenes");
        std::ofstream(dir_ / "scenes" / "build.json") << "[\"" + name + "\"]";
        std::ofstream(dir_ / "scenes" / (name + ".json")) << json;
        content_ = std::make_shared<JsonContent>(dir_);
    }
    ~TempScene() {
        content_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    TempScene(const TempScene&) = delete;
    TempScene& operator=(const TempScene&) = delete;

    const std::shared_ptr<JsonContent>& content() const { return content_; }

private:
    std::filesystem::path dir_;
    std::shared_ptr<JsonContent> content_;
};

/// Plays `seconds` of game time on a fresh world each iteration; only the play
/// is timed. `load(world)` loads the scene and sets up what the benchmark needs
/// before it; `read(world)` takes the benchmark's figures while the world still
/// stands. Returns the wall-clock seconds of all the plays together.
template <class Load, class Read>
double playScene(benchmark::State& state, const TempScene& scene, double seconds, Load load, Read read) {
    using Clock = std::chrono::steady_clock;
    double played = 0;
    for (auto _ : state) {
        state.PauseTiming();
        {
            World world;
            world.setContent(scene.content());
            load(world);
            state.ResumeTiming();
            const auto start = Clock::now();
            world.advance(seconds);
            played += std::chrono::duration<double>(Clock::now() - start).count();
            state.PauseTiming();
            read(world);
        }  // the world's teardown is not the play's cost either
        state.ResumeTiming();
    }
    return played;
}

/// The error lines a world logged: a scene that stopped working shows in a
/// benchmark's counters, not as a faster run.
inline std::size_t errorLines(World& world) {
    std::size_t errors = 0;
    for (const auto& line : world.log().lines()) errors += line.level == LogLevel::Error;
    return errors;
}

}  // namespace zandori::bench
