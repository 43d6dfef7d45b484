#pragma once
// The debug overlay (F1): how fast the window draws, the clocks, the scene,
// the player's car, the save's balances and the newest log lines, and where
// on the window it goes so it leaves the game's buttons free.
#include <string>
#include <vector>

#include "engine/Math.hpp"

namespace zandori {
class World;
}

namespace zandori::view {

class WidgetLayout;

struct FrameTiming {
    double frameSeconds = 0;  // from one shown frame to the next
    double drawSeconds = 0;   // of that, drawing
};

/// The overlay's lines. The log's newest `logLines` different lines close it,
/// oldest first; a line the log repeated (the auto-save's every few seconds)
/// is shown once, with how many times it came ("... (x12)").
std::vector<std::string> overlayLines(World& world, const FrameTiming& timing, size_t logLines = 6);

/// Where the overlay's top-left corner goes, in window pixels from the
/// top-left, for an overlay `size` big on a `window` the layout is drawn on
/// (`toWindow` maps game-screen pixels to window pixels): the first of the
/// corners and the middles of the edges, from the top left, where it covers no
/// button, toggle or slider, and the least of the other widgets; where it must
/// cover a control, as few of them as it can.
Vec2 overlayPlace(const WidgetLayout& layout, Vec2 toWindow, Vec2 window, Vec2 size);

}  // namespace zandori::view
