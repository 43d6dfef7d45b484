#pragma once
#include <string>
#include <vector>

#include "engine/Math.hpp"
#include "engine/ui/Text.hpp"
#include "view/TextLayout.hpp"

struct ImFont;
struct ImDrawList;

namespace zandori {
class Component;
}

namespace zandori::view {

class WidgetLayout;
struct WidgetBox;

/// Paints the game's widgets and the overlay with Dear ImGui's draw lists:
/// images as tinted rectangles (filled ones partly), texts in their size and
/// alignment, buttons in their state colours, sliders and toggles. Needs an
/// ImGui context with its fonts loaded by `loadFonts`.
class WidgetPainter {
public:
    /// The game's font in each of `kFontSizes` and the overlay's; ImGui's own
    /// font stands in when the DejaVu files are missing.
    void loadFonts(std::string& warning);
    /// `toWindow` maps game-screen pixels to window pixels; `pointer` is in
    /// game-screen pixels, `pressed` the widgets held down by the mouse or a finger.
    void paint(ImDrawList& list, const WidgetLayout& layout, Vec2 toWindow, float windowHeight, Vec2 pointer,
               const std::vector<const Component*>& pressed);
    /// The overlay's lines in a box placed clear of the game's buttons
    /// (`overlayPlace`) on a window `window` big.
    void paintOverlay(const std::vector<std::string>& lines, const WidgetLayout& layout, Vec2 toWindow, Vec2 window);

private:
    struct Frame;
    struct Box;
    struct Face {
        ImFont* font = nullptr;
        GlyphWidths widths;  // the font atlas's, copied once it is built
    };
    const Face& faceFor(float pixels);
    void paintText(const Frame& f, const Box& b, const std::string& s, float pixels, Color color, TextAnchor align,
                   bool wrap);
    void paintButton(const Frame& f, const WidgetBox& w);
    void paintToggle(const Frame& f, const WidgetBox& w);
    void paintGui(const Frame& f, const WidgetBox& w);

    std::vector<Face> faces_;
    ImFont* mono_ = nullptr;
    // The lines of the text being painted; kept so a frame of texts reuses
    // one buffer instead of allocating for each.
    std::vector<TextLine> lines_;
};

}  // namespace zandori::view
