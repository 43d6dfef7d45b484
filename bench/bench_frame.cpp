// One frame of many components that each update, beside the same components
// updated by a plain loop of virtual calls; and what a frame allocates once a
// scene runs.
#include <benchmark/benchmark.h>

#include <vector>

#include "Memory.hpp"
#include "engine/World.hpp"

namespace {

using namespace zandori;

// The work each one does: a little arithmetic on its own state.
struct Spinner : Component {
    float angle = 0;
    void Update() override { angle = angle * 0.999f + 0.5f; }
};

void BM_FrameDispatch(benchmark::State& state) {
    World world;
    const auto n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) world.createObject("O").AddComponent<Spinner>();
    world.runFrames(3);  // past Start, lists settled
    const long long before = bench::heapStats().allocations;
    long long frames = 0;
    for (auto _ : state) {
        world.frame();
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(bench::heapStats().allocations - before) / static_cast<double>(frames));
    state.counters["ns_per_component"] = benchmark::Counter(
        static_cast<double>(n) * static_cast<double>(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_FrameDispatch)->Arg(10000);

// The same components, updated by a plain loop of virtual calls: the difference
// to BM_FrameDispatch is what the frame machinery costs.
void BM_PlainLoop(benchmark::State& state) {
    World world;
    const auto n = static_cast<int>(state.range(0));
    std::vector<Component*> objects;
    for (int i = 0; i < n; ++i) objects.push_back(&world.createObject("O").AddComponent<Spinner>());
    for (auto _ : state) {
        for (Component* o : objects) o->Update();
        benchmark::ClobberMemory();
    }
    state.counters["ns_per_component"] = benchmark::Counter(
        static_cast<double>(n) * static_cast<double>(state.iterations()),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_PlainLoop)->Arg(10000);

}  // namespace
