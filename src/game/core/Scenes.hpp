#pragma once
#include <array>
#include <memory>
#include <string_view>

#include "engine/Reflect.hpp"

namespace zandori {
struct AsyncLoad;
}

namespace zandori::game {

/// The game's scenes; loading by a value loads the scene of that name. A scene
/// field also takes every other scene of the build list by name, and numbers
/// past the seven as build indices: such a value loads that build-list scene.
enum class Scenes : int32_t { Loading, GameMenu, Select_Player, Select_Level, Play_Game, Summer_6_day, RaceTrack1 };

/// The scene a value loads: one of the seven names, or the build list's scene;
/// empty when the value names no scene of the build list.
std::string_view sceneName(Scenes s);
/// Loads the scene of `s` at the end of the frame. A value that names no scene
/// of the build list logs an error naming it; the current scene goes on.
void LoadScene(Scenes s);
/// The same, loaded in the background.
std::shared_ptr<AsyncLoad> LoadSceneAsync(Scenes s);

}  // namespace zandori::game

template <>
struct zandori::EnumNames<zandori::game::Scenes> {
    static constexpr std::array names{"Loading",   "GameMenu",     "Select_Player", "Select_Level",
                                      "Play_Game", "Summer_6_day", "RaceTrack1"};
    static constexpr bool sceneNames = true;
};
