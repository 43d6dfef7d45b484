// Feeds arbitrary bytes to the scene loader as scenes/Fuzz.json. Every outcome
// but a ContentError (or a built scene) is a bug: a crash, a sanitizer report, an
// exception of another kind.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/SceneDataError.hpp"
#include "engine/World.hpp"
#include "engine/content/JsonContent.hpp"

namespace {

/// A content folder with a prefab and an asset the input may name.
const std::filesystem::path& folder() {
    static const std::filesystem::path dir = [] {
        auto d = std::filesystem::temp_directory_path() / ("zandori-fuzz-" + std::to_string(::getpid()));
        for (const char* sub : {"scenes", "prefabs", "resources"}) std::filesystem::create_directories(d / sub);
        std::ofstream(d / "prefabs" / "Crate.json")
            << R"({"name": "Crate", "components": [{"type": "BoxCollider", "size": [1, 1, 1]}, {"type": "Rigidbody"}],
                  "children": [{"name": "Lid", "components": [{"type": "SphereCollider"}]}]})";
        std::ofstream(d / "scenes" / "build.json") << R"(["Fuzz"])";
        return d;
    }();
    // Gone when the process ends normally, so replays leave nothing behind.
    static const struct Remove {
        ~Remove() {
            std::error_code ec;
            std::filesystem::remove_all(dir, ec);
        }
    } remove;
    return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto& dir = folder();
    std::ofstream(dir / "scenes" / "Fuzz.json", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    zandori::World world;
    auto content = std::make_shared<zandori::JsonContent>(dir);  // a fresh cache: the file just changed
    world.setContent(content);
    try {
        world.loadSceneNow("Fuzz");
    } catch (const zandori::ContentError&) {
        return 0;
    }
    // A scene that loads also copies and runs.
    zandori::GameObject* first = nullptr;
    for (zandori::GameObject* root : world.roots())
        if (!root->isTemplate()) {
            first = root;
            break;
        }
    if (first) world.Instantiate(*first);
    world.frame();
    return 0;
}
