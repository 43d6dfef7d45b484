#pragma once
#include <array>
#include <string_view>

#include "engine/Reflect.hpp"

namespace zandori::game {

/// The game's scenes; loading by a value loads the scene of that name.
enum class Scenes : int32_t { Loading, GameMenu, Select_Player, Select_Level, Play_Game, Summer_6_day, RaceTrack1 };

std::string_view sceneName(Scenes s);
/// Loads the scene named by `s` at the end of the frame.
void LoadScene(Scenes s);

}  // namespace zandori::game

template <>
struct zandori::EnumNames<zandori::game::Scenes> {
    static constexpr std::array names{"Loading",   "GameMenu",     "Select_Player", "Select_Level",
                                      "Play_Game", "Summer_6_day", "RaceTrack1"};
};
