// The window drawing the shipped game's first mission at 1280x720 while the
// car drives up the road: one iteration is one frame of play and its drawing.
// Needs a display (under Xvfb it measures Mesa's software renderer); without
// one it reports that and measures nothing.
#ifdef ZANDORI_BENCH_WINDOW
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/World.hpp"
#include "engine/content/JsonContent.hpp"
#include "engine/prefs/PreferencesStore.hpp"
#include "engine/ui/Button.hpp"
#include "game/GameTypes.hpp"
#include "view/View.hpp"
#include "view/window/GameWindow.hpp"

namespace {

using namespace zandori;

void BM_WindowMissionFrame(benchmark::State& state) {
    if (!view::displayNamed()) {
        state.SkipWithError("no display: run under xvfb-run");
        return;
    }
    game::registerGameTypes();
    World world;
    world.setContent(std::make_shared<JsonContent>(ZANDORI_BENCH_ASSETS));
    world.prefs().SetInt("Mode", 1);
    world.loadSceneNow("Play_Game");
    world.frame();
    view::WindowOptions options;
    options.width = 1280, options.height = 720;
    options.vsync = false, options.audio = false, options.takesInput = false;
    std::string error;
    auto window = view::openGameWindow(options, error);
    if (!window) {
        state.SkipWithError(error.c_str());
        return;
    }
    if (GameObject* go = world.findPath("Canvas/Objective/Go"))
        if (auto* b = go->GetComponent<Button>()) b->Click();
    world.input().setAxis("Vertical", 1);
    for (int i = 0; i < 30; ++i) {  // the car under way, every shape made once
        window->pump(world);
        world.frame();
        window->present(world);
    }
    double drawing = 0;
    for (auto _ : state) {
        window->pump(world);
        world.frame();
        window->present(world);
        drawing += window->lastDrawSeconds();
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["draw_ms"] = drawing * 1000 / static_cast<double>(state.iterations());
}
BENCHMARK(BM_WindowMissionFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

}  // namespace
#endif
