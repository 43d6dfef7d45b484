#pragma once
// The lines of the debug overlay (F1): how fast the window draws, the clocks,
// the scene, the player's car, and the newest log lines.
#include <string>
#include <vector>

namespace zandori {
class World;
}

namespace zandori::view {

struct FrameTiming {
    double frameSeconds = 0;  // from one shown frame to the next
    double drawSeconds = 0;   // of that, drawing
};

std::vector<std::string> overlayLines(World& world, const FrameTiming& timing, size_t logLines = 6);

}  // namespace zandori::view
