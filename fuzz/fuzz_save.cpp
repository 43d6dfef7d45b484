// Feeds arbitrary bytes to the save store as the save file. Whatever the bytes, opening
// answers with a store or an error, never a crash; looking never changes the file; and
// a store that opened saves what it holds and opens again clean, with the same entries.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/prefs/SqlitePreferencesStore.hpp"

namespace {

namespace fs = std::filesystem;
using Store = zandori::SqlitePreferencesStore;

// A folder of the process's own, gone when the process ends normally.
struct Folder {
    fs::path path;
    Folder() {
        // Memory-backed when there is one: every input syncs the file to disk.
        const fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        path = base / ("zandori-fuzz-save-" + std::to_string(::getpid()));
        fs::create_directories(path);
    }
    ~Folder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

const fs::path& folder() {
    static const Folder dir;
    return dir.path;
}

std::string bytesOf(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void check(bool ok) {
    if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fs::path& dir = folder();
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec)) fs::remove_all(e.path(), ec);
    const fs::path save = dir / "save.db";
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::ofstream(save, std::ios::binary | std::ios::trunc) << input;

    {
        auto looked = Store::open(save, Store::Access::ReadOnly);
        check(looked.store || !looked.error.empty());
        check(bytesOf(save) == input);
        check(!fs::exists(dir / "save.db-wal"));
    }
    std::vector<zandori::PrefEntry> entries;
    {
        auto opened = Store::open(save);
        check(opened.store || !opened.error.empty());
        if (!opened.store) return 0;
        entries = opened.store->entries();
        check(opened.store->Flush().ok());
    }
    auto again = Store::open(save);
    check(again.store != nullptr);
    check(again.warnings.empty());
    check(again.store->entries() == entries);
    return 0;
}
