// Replaying a recording of the bot's run through the shipped game (menus, a
// mission driven to its finish, the next level), headless, with --check's
// state hashes. The counter x_real_time is simulated seconds per wall second.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <sstream>

#include "app/Bot.hpp"
#include "app/Recording.hpp"
#include "engine/World.hpp"
#include "engine/content/JsonContent.hpp"
#include "game/GameTypes.hpp"

namespace {

using namespace zandori;

std::filesystem::path shippedContent() {
    if (const char* env = std::getenv("ZANDORI_ASSETS"); env && *env) return env;
    return ZANDORI_BENCH_ASSETS;
}

/// Records one bot run; returns the simulated seconds it took.
double recordBotRun(const std::filesystem::path& file) {
    game::registerGameTypes();
    World world;
    auto content = std::make_shared<JsonContent>(shippedContent());
    world.setContent(content);
    std::tm clock{};
    clock.tm_year = 126, clock.tm_mon = 11, clock.tm_mday = 24;
    world.device().setLocalClock(clock, 0);
    app::Recorder recorder(world, file,
                           app::RunStart{app::contentHash(shippedContent()), World::Options{}.randomSeed,
                                         world.realFrameTime(), "2026-12-24 00:00:00", {}});
    world.loadSceneNow(content->buildList().front());
    std::ostringstream timeline;
    if (!app::Bot(world, timeline).run()) throw std::runtime_error("the bot did not get through:\n" + timeline.str());
    std::string error;
    recorder.finish(error);
    return world.clocks().realTime;
}

void BM_ReplayBotRun(benchmark::State& state) {
    const auto file = std::filesystem::temp_directory_path() / "zandori-bench-bot.jsonl";
    double simulated = 0;
    try {
        simulated = recordBotRun(file);
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    for (auto _ : state) {
        std::ostringstream out, err;
        const int code = app::replay(app::ReplayOptions{file, shippedContent(), true}, out, err);
        if (code != 0) {
            state.SkipWithError(("the replay parted: " + out.str() + err.str()).c_str());
            break;
        }
    }
    state.counters["x_real_time"] =
        benchmark::Counter(simulated * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    std::filesystem::remove(file);
}
BENCHMARK(BM_ReplayBotRun)->Unit(benchmark::kMillisecond);

}  // namespace
