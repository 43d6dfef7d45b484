#pragma once
#include <memory>
#include <string>

#include "view/View.hpp"

namespace zandori::view {

/// Opens the game's window: SDL2 with an OpenGL 3.3 core context, Dear ImGui
/// for the widgets and the overlay. Null with `error` set when no window can
/// open (no display, no OpenGL 3.3).
std::unique_ptr<View> openGameWindow(const WindowOptions& options, std::string& error);

}  // namespace zandori::view
