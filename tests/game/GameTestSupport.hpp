#pragma once
// A world for game tests: registered game types, a fresh memory store, and
// content written from JSON snippets into a temporary folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/World.hpp"
#include "engine/content/JsonContent.hpp"
#include "engine/prefs/PreferencesStore.hpp"
#include "game/GameTypes.hpp"

namespace zandori::game::testing {

/// A temporary content folder (scenes/, prefabs/, resources/), removed afterwards.
class ContentDir {
public:
    ContentDir() {
        std::random_device rd;
        dir_ = std::filesystem::temp_directory_path() / ("zandori-test-" + std::to_string(rd()) + std::to_string(rd()));
        for (const char* sub : {"scenes", "prefabs", "resources"}) std::filesystem::create_directories(dir_ / sub);
        writeBuildList();
    }
    ~ContentDir() {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    ContentDir(const ContentDir&) = delete;
    ContentDir& operator=(const ContentDir&) = delete;

    /// A scene the game can load: until a test sets the build list itself, every
    /// scene written joins it, in the order written.
    void scene(const std::string& name, const std::string& json) {
        write("scenes/" + name + ".json", json);
        if (!ownBuildList_ && std::find(build_.begin(), build_.end(), name) == build_.end()) {
            build_.push_back(name);
            writeBuildList();
        }
    }
    void prefab(const std::string& name, const std::string& json) { write("prefabs/" + name + ".json", json); }
    void resource(const std::string& name, const std::string& json) { write("resources/" + name + ".json", json); }
    void buildList(const std::vector<std::string>& names) {
        ownBuildList_ = true;
        build_ = names;
        writeBuildList();
    }
    const std::filesystem::path& path() const { return dir_; }

private:
    void writeBuildList() {
        std::string s = "[";
        for (size_t i = 0; i < build_.size(); ++i) s += (i ? ", \"" : "\"") + build_[i] + "\"";
        write("scenes/build.json", s + "]");
    }
    void write(const std::string& rel, const std::string& text) {
        std::ofstream(dir_ / rel, std::ios::binary | std::ios::trunc) << text;
    }
    std::filesystem::path dir_;
    std::vector<std::string> build_;
    bool ownBuildList_ = false;
};

/// The content folder of a scenario suite (tests/scenarios/SUITE/content).
inline std::filesystem::path scenarioContent(const std::string& suite) {
    return std::filesystem::path(ZANDORI_TESTS_DIR) / "scenarios" / suite / "content";
}

/// Lines of `log` at `level` whose text holds `needle` (every line at that level when it is empty).
inline size_t logLines(const Log& log, LogLevel level, std::string_view needle = {}) {
    size_t n = 0;
    for (const LogLine& l : log.lines()) n += l.level == level && l.text.find(needle) != std::string::npos;
    return n;
}

/// The way an object faces, flattened to its heading in degrees (0 = +z, 90 = +x).
inline float headingOf(const Transform& t) {
    const Vec3 f = t.forward();
    return glm::degrees(std::atan2(f.x, f.z));
}

/// A fresh world with the game's types, and ways to reach into it.
class WorldTest : public ::testing::Test {
protected:
    WorldTest() { registerGameTypes(); }

    void useContent(const std::filesystem::path& dir) { world.setContent(std::make_shared<JsonContent>(dir)); }

    GameObject& object(const std::string& path) {
        GameObject* o = world.findPath(path);
        if (!o) throw std::runtime_error("no object at " + path);
        return *o;
    }
    template <class T>
    T& component(const std::string& path) {
        T* c = object(path).GetComponent<T>();
        if (!c) throw std::runtime_error(path + " has no such component");
        return *c;
    }
    bool active(const std::string& path) { return object(path).activeSelf(); }
    PreferencesStore& prefs() { return world.prefs(); }
    size_t logged(LogLevel level, std::string_view needle = {}) { return logLines(world.log(), level, needle); }
    size_t errorLines(std::string_view needle = {}) { return logged(LogLevel::Error, needle); }

    World world;
};

/// Content written from JSON snippets: `{"objects": [...]}` is a scene.
class GameTest : public WorldTest {
protected:

    /// Writes a scene and loads it (objects created and activated; Start comes with the first frame).
    void loadScene(const std::string& name, const std::string& json) {
        content.scene(name, json);
        useContent();
        world.loadSceneNow(name);
    }
    /// Points the world at the content folder (again, after writing more files).
    void useContent() { WorldTest::useContent(content.path()); }

    ContentDir content;
};

}  // namespace zandori::game::testing
