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

    /// Error lines of the log that mention `needle`.
    size_t errors(const std::string& needle) {
        size_t n = 0;
        for (const LogLine& l : world.log().lines())
            if (l.level == LogLevel::Error && l.text.find(needle) != std::string::npos) ++n;
        return n;
    }
    std::vector<std::string> opened;
};

}  // namespace zandori::game::testing
