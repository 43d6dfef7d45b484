#pragma once
// The menu screens as the scenario scripts play them: the scenes of
// tests/scenarios/menus/content, loaded into a fresh world per test.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../GameTestSupport.hpp"

namespace zandori::game::testing {

inline std::filesystem::path menuContentDir() { return scenarioContent("menus"); }

class MenuScenes : public WorldTest {
protected:
    MenuScenes() {
        useContent(menuContentDir());
        // Links are recorded, never handed to the system.
        world.device().setLinkOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }

    std::vector<std::string> opened;
};

}  // namespace zandori::game::testing
