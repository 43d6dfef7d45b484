#pragma once
// The layout check of `zandori scenes check`: each screen laid out as the
// window lays it out, on the screens a player has, looking for buttons that
// overlap and texts that spill out of their rectangles.
#include <string>
#include <vector>

#include "view/TextLayout.hpp"

namespace zandori {
class World;
}

namespace zandori::app {

struct LayoutScreen {
    int width, height;
};

/// The 1920x1080 screen scripts and recordings use, and a phone held sideways.
inline constexpr LayoutScreen kLayoutScreens[] = {{1920, 1080}, {2400, 1080}};

/// Warns, naming `file` and the objects' paths, of every pair of clickable
/// widgets (buttons, sliders, toggles) the game can show at once that
/// overlap, and of every text that does not fit its rectangle at its font
/// size, on each of `kLayoutScreens`, laid out as the window lays them out.
///
/// The scene is looked at as it loaded, every hidden panel open. Two widgets
/// whose lines from the root part at siblings of which one is hidden are in
/// panels the game shows in turn, and are not compared; nor is a widget
/// hidden whole under an opaque image drawn over it. Texts are measured with
/// `font` (one entry per prepared size; empty: not measured).
void checkLayout(World& world, const std::string& file, const std::vector<view::GlyphWidths>& font,
                 std::vector<std::string>& warnings);

/// `checkLayout` over every scene of the content folder that loads (the build
/// list's first, then every other scene file), each in a World of its own,
/// with the window's font; one more warning when the font cannot be read.
std::vector<std::string> checkLayouts(const std::string& contentDir);

}  // namespace zandori::app
