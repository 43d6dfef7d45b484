#pragma once
#include <string>

namespace zandori::view {

/// The engine's name for an SDL key code ("W", "UpArrow", "Space", "Alpha1",
/// "F1"), or empty for a key the game has no name for.
std::string engineKeyName(int sdlKeycode);

}  // namespace zandori::view
