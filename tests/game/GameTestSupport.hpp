#pragma once
// A world for game tests: registered game types, a fresh memory store, and
// content written from JSON snippets into a temporary folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>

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
        buildList({});
    }
    ~ContentDir() {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    ContentDir(const ContentDir&) = delete;
    ContentDir& operator=(const ContentDir&) = delete;

    void scene(const std::string& name, const std::string& json) { write("scenes/" + name + ".json", json); }
    void prefab(const std::string& name, const std::string& json) { write("prefabs/" + name + ".json", json); }
    void resource(const std::string& name, const std::string& json) { write("resources/" + name + ".json", json); }
    void buildList(const std::vector<std::string>& names) {
        std::string s = "[";
        for (size_t i = 0; i < names.size(); ++i) s += (i ? ", \"" : "\"") + names[i] + "\"";
        write("scenes/build.json", s + "]");
    }
    const std::filesystem::path& path() const { return dir_; }

private:
    void write(const std::string& rel, const std::string& text) {
        std::ofstream(dir_ / rel, std::ios::binary | std::ios::trunc) << text;
    }
    std::filesystem::path dir_;
};

/// Scene names are written `Name` in the JSON: `{"objects": [...]}` is enough.
class GameTest : public ::testing::Test {
protected:
    GameTest() { registerGameTypes(); }

    /// Writes a scene and loads it (objects created and activated; Start comes with the first frame).
    void loadScene(const std::string& name, const std::string& json) {
        content.scene(name, json);
        useContent();
        world.loadSceneNow(name);
    }
    /// Points the world at the content folder (again, after writing more files).
    void useContent() { world.setContent(std::make_shared<JsonContent>(content.path())); }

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
    PreferencesStore& prefs() { return world.prefs(); }

    ContentDir content;
    World world;
};

}  // namespace zandori::game::testing
