// The shipped drift race as a player drives it: full throttle, the wheel held
// to one side, and a handbrake pull every few seconds, for 60 s of game time
// on the game's own content, headless. One iteration is one whole race, from
// loading the scene to its finish writing the saved totals.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

#include "engine/World.hpp"
#include "engine/content/JsonContent.hpp"
#include "engine/prefs/PreferencesStore.hpp"
#include "game/GameTypes.hpp"

namespace {

using namespace zandori;

void BM_DriftRace(benchmark::State& state) {
    game::registerGameTypes();
    auto content = std::make_shared<JsonContent>(ZANDORI_BENCH_ASSETS);
    constexpr double kSeconds = 60;
    int32_t points = 0;
    for (auto _ : state) {
        World world;
        world.setContent(content);
        world.loadSceneNow("DriftRace");
        world.input().setAxis("Vertical", 1);
        world.input().setAxis("Horizontal", 0.4f);
        // 2.5 s on the throttle, 1.2 s on the handbrake, until the 60 s are up
        // (the race's own clock ends it at 60 s).
        for (double t = 0; t < kSeconds; t += 3.7) {
            world.advance(std::min(2.5, kSeconds - t));
            world.input().pressKey("Space");
            if (t + 2.5 < kSeconds) world.advance(std::min(1.2, kSeconds - t - 2.5));
            world.input().releaseKey("Space");
        }
        world.frame();
        points = world.prefs().GetInt("TotalPoints");
        benchmark::DoNotOptimize(points);
    }
    state.counters["TotalPoints"] = points;
}
BENCHMARK(BM_DriftRace)->Name("BM_DriftRace/60s")->Unit(benchmark::kMillisecond);

}  // namespace
