#pragma once
// The menu screens as the scenario scripts play them: the scenes of
// tests/scenarios/menus/content, loaded into a fresh world per test.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/World.hpp"
#include "engine/content/JsonContent.hpp"
#include "engine/prefs/PreferencesStore.hpp"
#include "game/GameTypes.hpp"

namespace zandori::game::testing {

inline std::filesystem::path menuContentDir() {
    return std::filesystem::path(__FILE__).parent_path() / ".." / ".." / "scenarios" / "menus" / "content";
}

class MenuScenes : public ::testing::Test {
protected:
    MenuScenes() {
        registerGameTypes();
        world.setContent(std::make_shared<JsonContent>(menuContentDir()));
        // Links are recorded, never handed to the system.
        world.device().setLinkOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }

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
    /// Error lines of the log that mention `needle`.
    size_t errors(const std::string& needle) {
        size_t n = 0;
        for (const LogLine& l : world.log().lines())
            if (l.level == LogLevel::Error && l.text.find(needle) != std::string::npos) ++n;
        return n;
    }
    PreferencesStore& prefs() { return world.prefs(); }

    World world;
    std::vector<std::string> opened;
};

}  // namespace zandori::game::testing
