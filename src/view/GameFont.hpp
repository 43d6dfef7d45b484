#pragma once
// The game's font as the window prepares it, read without a window: the same
// file, sizes and glyphs, so a text can be measured headless exactly as it
// will be drawn.
#include <string>
#include <vector>

#include "view/TextLayout.hpp"

namespace zandori::view {

/// Where the window's fonts are: DejaVu (fonts-dejavu-core).
inline constexpr const char* kFontDir = "/usr/share/fonts/truetype/dejavu/";
/// The texts' font; the overlay's is DejaVuSansMono.ttf beside it.
inline constexpr const char* kGameFontFile = "DejaVuSans-Bold.ttf";

std::string gameFontPath();

/// The glyph widths of `file` at each of `kFontSizes`, as the window's font
/// atlas holds them: the code points 32 to 255, a tab four spaces wide, and
/// every other code point as wide as the first of U+FFFD, "?" and " " the
/// font has. Empty, with `error` saying why, when the file cannot be read.
std::vector<GlyphWidths> readGlyphWidths(const std::string& file, std::string& error);

}  // namespace zandori::view
