#pragma once
// A play scene for the mode handlers: cars Car0.., their camera rigs Cam0..
// and start positions Spot0.. (Spot i at x = 10 i, turned 30 i degrees), every
// car parked at the origin, plus the panels a result handler closes.
#include <string>

#include "game/GameTestSupport.hpp"
#include "game/data/HiddenData.hpp"

namespace zandori::game::testing {

class ModeHandlerTest : public GameTest {
protected:
    static std::string paths(const std::string& prefix, int n) {
        std::string s = "[";
        for (int i = 0; i < n; ++i) s += (i ? ", \"" : "\"") + prefix + std::to_string(i) + "\"";
        return s + "]";
    }
    /// The cars, rigs, spots and panels, then `extra` objects (JSON, comma-led).
    static std::string sceneWith(int cars, const std::string& handler, const std::string& extra = "") {
        std::string objects;
        for (int i = 0; i < cars; ++i) {
            objects += R"({"name": "Car)" + std::to_string(i) + R"(", "position": [0, 0, 0]}, )";
            objects += R"({"name": "Cam)" + std::to_string(i) + R"(", "active": false}, )";
            objects += R"({"name": "Spot)" + std::to_string(i) + R"(", "position": [)" + std::to_string(10 * i) +
                       R"(, 0, 5], "rotation": [0, )" + std::to_string(30 * i) + R"(, 0]}, )";
        }
        objects += R"({"name": "Complete"}, {"name": "Failed"}, {"name": "Pause"}, {"name": "Loading"}, )";
        objects += R"({"name": "Handler", "components": [)" + handler + "]}" + extra;
        return R"({"objects": [)" + objects + "]}";
    }
    /// Empty scenes the handlers may load.
    void addTargetScenes() {
        for (const char* s : {"GameMenu", "Play_Game", "RaceTrack1", "Summer_6_day"}) content.scene(s, R"({"objects": []})");
        useContent();
    }
    void chooseCar(int index) { prefs().SetInt("selectedPlayer", index); }

    Vec3 position(const std::string& path) { return object(path).transform().position(); }
    float yaw(const std::string& path) { return object(path).transform().eulerAngles().y; }
    bool active(const std::string& path) { return object(path).activeSelf(); }

    /// Only car `chosen` (and its rig) is on; -1: none.
    void expectOnlyCar(int cars, int chosen) {
        for (int i = 0; i < cars; ++i) {
            SCOPED_TRACE("car " + std::to_string(i));
            EXPECT_EQ(active("Car" + std::to_string(i)), i == chosen);
            EXPECT_EQ(active("Cam" + std::to_string(i)), i == chosen);
        }
    }
    static constexpr float kNear = 1e-4f;
};

}  // namespace zandori::game::testing
