// One frame of many components that each update, beside the same components
// updated by a plain loop of virtual calls; and what a frame allocates once a
// scene runs.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/World.hpp"

namespace {

std::atomic<long long> allocations{0};

}  // namespace

// Counting every allocation of the process, so the frame benchmark can report
// how many happen inside frames (the goal is none).
void* operator new(std::size_t n) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
// The replacement pair is malloc/free underneath; GCC cannot see that.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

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
    const long long before = allocations.load();
    long long frames = 0;
    for (auto _ : state) {
        world.frame();
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations.load() - before) / static_cast<double>(frames));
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
