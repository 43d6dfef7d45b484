#pragma once
// How the window sets a text: which prepared size of the game's font draws it,
// where its lines break and how wide each line is. Plain C++ over a table of
// glyph widths, so the window (with the widths of its font atlas) and the
// layout check (with the same font read headless) break every text alike.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace zandori::view {

/// The pixel sizes the game's font is prepared at. A text is drawn with the
/// first of them at least nine tenths of its own size (the largest past
/// that), scaled to its size.
inline constexpr std::array<float, 3> kFontSizes{18, 36, 72};
size_t fontSizeFor(float pixels);

/// The advance widths of one prepared size of a font, by code point.
struct GlyphWidths {
    float size = 0;              // the pixel size the widths are for
    std::vector<float> advance;  // from code point 0; past the end, `fallback`
    float fallback = 0;          // a code point the font does not draw
    float of(uint32_t c) const { return c < advance.size() ? advance[c] : fallback; }
};

struct TextLine {
    size_t begin = 0, end = 0;  // bytes of the text
    float width = 0;            // in pixels, at the size drawn
    bool cutWord = false;       // ends inside a word that is wider than the box
};

/// The lines `text` is drawn in at `pixels` with `glyphs`: one for each
/// newline-separated part, and, when `wrapWidth` is above 0, as many more as
/// wrapping it at that width takes. Words wrap at blanks and after . , ; ! ? and ",
/// the blanks at a break are dropped, and a word wider than the box is cut
/// where it reaches the edge (`cutWord`).
void setLines(std::string_view text, const GlyphWidths& glyphs, float pixels, float wrapWidth,
              std::vector<TextLine>& out);

/// The next code point of UTF-8 `text` at `at` (moved past it); an invalid
/// byte reads as U+FFFD and moves one byte on.
uint32_t nextCodePoint(std::string_view text, size_t& at);

}  // namespace zandori::view
