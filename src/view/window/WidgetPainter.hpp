#pragma once
#include <string>
#include <vector>

#include "engine/Math.hpp"

struct ImFont;
struct ImDrawList;

namespace zandori {
class Component;
}

namespace zandori::view {

class WidgetLayout;

/// Paints the game's widgets and the overlay with Dear ImGui's draw lists:
/// images as tinted rectangles (filled ones partly), texts in their size and
/// alignment, buttons in their state colours, sliders and toggles. Needs an
/// ImGui context with its fonts loaded by `loadFonts`.
class WidgetPainter {
public:
    /// The game's font in a few sizes and the overlay's; ImGui's own font
    /// stands in when the DejaVu files are missing.
    void loadFonts(std::string& warning);
    /// `toWindow` maps game-screen pixels to window pixels; `pointer` is in
    /// game-screen pixels, `pressed` the widgets held down by the mouse or a finger.
    void paint(ImDrawList& list, const WidgetLayout& layout, Vec2 toWindow, float windowHeight, Vec2 pointer,
               const std::vector<const Component*>& pressed);
    void paintOverlay(const std::vector<std::string>& lines);

private:
    ImFont* fontFor(float pixels) const;
    std::vector<std::pair<float, ImFont*>> fonts_;
    ImFont* mono_ = nullptr;
    // The wrapped lines of the text being painted; kept so a frame of texts
    // reuses one buffer instead of allocating for each.
    std::vector<std::pair<const char*, const char*>> lines_;
};

}  // namespace zandori::view
