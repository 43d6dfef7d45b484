#pragma once
// The scene `zandori new mission` writes: a small, whole mission of our own,
// laid out to be read and changed by hand (docs/making-a-mission.md walks
// through it).
#include <string>

#include <nlohmann/json.hpp>

namespace zandori::app {

/// A mission scene named `name`: ground and a road, the player's car at its
/// spawn, two checkpoints, three coins and the finish straight ahead, the
/// mission manager with one timed, rewarded mission, the HUD (clock, coins,
/// respawn), the briefing, the result panels and the phone controls.
nlohmann::ordered_json missionScene(const std::string& name);

/// JSON as people write it: two spaces a level, and a value that fits on its
/// line (a vector, a short component) kept on one line.
std::string readableJson(const nlohmann::ordered_json& value);

}  // namespace zandori::app
