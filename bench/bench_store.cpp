// Cost of saving: one flush of N changed keys to the SQLite save file, including the
// sync to disk. Measured in wall time, as the sync is what the player waits for.
#include "engine/prefs/SqlitePreferencesStore.hpp"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

void BM_StoreFlush(benchmark::State& state) {
    std::string tmpl = (fs::temp_directory_path() / "zandori-bench-store-XXXXXX").string();
    if (!::mkdtemp(tmpl.data())) {
        state.SkipWithError("cannot create a temp folder");
        return;
    }
    const fs::path dir = tmpl;
    {
        auto opened = zandori::SqlitePreferencesStore::open(dir / "save.db");
        if (!opened.store) {
            state.SkipWithError(opened.error.c_str());
            return;
        }
        auto& store = *opened.store;

        const auto n = static_cast<int>(state.range(0));
        std::vector<std::string> keys;
        for (int k = 0; k < n; ++k) keys.push_back("key." + std::to_string(k));
        // A realistic mix: mostly counters, some floats and strings.
        auto write = [&](std::int32_t g) {
            for (int k = 0; k < n; ++k) {
                switch (k % 4) {
                    case 0:
                    case 1: store.SetInt(keys[k], g + k); break;
                    case 2: store.SetFloat(keys[k], static_cast<float>(g) * 0.5f + k); break;
                    default: store.SetString(keys[k], "value-" + std::to_string(g) + "-" + std::to_string(k)); break;
                }
            }
        };
        write(0);
        store.Flush();

        std::int32_t g = 1;
        for (auto _ : state) {
            state.PauseTiming();
            write(g++);
            state.ResumeTiming();
            zandori::FlushResult r = store.Flush();
            if (!r.ok()) {
                state.SkipWithError(r.error.c_str());
                break;
            }
        }
        state.SetItemsProcessed(state.iterations() * n);
    }
    std::error_code ec;
    fs::remove_all(dir, ec);
}
BENCHMARK(BM_StoreFlush)->Arg(500)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
