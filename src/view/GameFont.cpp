/*
 * Measures the font's glyphs at each prepared size without opening a window. The whole font file
 * is kept in memory while it is measured, because the stb_truetype font record points into those
 * bytes. Each size then gets one table of advances in pixels, indexed by code point. Built without
 * stb_truetype, it sets an error and gives back an empty list.
 */
#include "view/GameFont.hpp"

#include <fstream>
#include <iterator>

#ifdef ZANDORI_HAS_STB_TRUETYPE
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>
#endif

namespace zandori::view {

namespace {

// The code points Dear ImGui prepares by default (Basic Latin and Latin-1).
constexpr int kFirst = 0x20, kLast = 0xFF;
constexpr int kTabSpaces = 4;

}  // namespace

std::string gameFontPath() { return std::string(kFontDir) + kGameFontFile; }

std::vector<GlyphWidths> readGlyphWidths(const std::string& file, std::string& error) {
#ifndef ZANDORI_HAS_STB_TRUETYPE
    error = "this build reads no font files (stb_truetype.h was missing when it was built)";
    (void)file;
    return {};
#else
    std::ifstream in(file, std::ios::binary);
    std::vector<unsigned char> bytes;
    if (in) bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    stbtt_fontinfo info{};
    const int offset = bytes.empty() ? -1 : stbtt_GetFontOffsetForIndex(bytes.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&info, bytes.data(), offset)) {
        error = bytes.empty() ? "cannot read the font " + file : "the font " + file + " is not a TrueType font";
        return {};
    }
    std::vector<GlyphWidths> out;
    for (const float size : kFontSizes) {
        // ImGui prepares a size as the pixel height from the font's ascent
        // to its descent, and keeps each glyph's advance unrounded.
        const float scale = stbtt_ScaleForPixelHeight(&info, size);
        const auto advanceOf = [&](int c) -> float {
            int advance = 0, bearing = 0;
            stbtt_GetCodepointHMetrics(&info, c, &advance, &bearing);
            return scale * static_cast<float>(advance);
        };
        // Glyph index 0 is TrueType's missing glyph, so a code point that maps to it counts as
        // absent.
        const auto has = [&](int c) { return c >= kFirst && c <= kLast && stbtt_FindGlyphIndex(&info, c) != 0; };
        GlyphWidths g;
        g.size = size;
        g.fallback = has('?') ? advanceOf('?') : has(' ') ? advanceOf(' ') : 0;
        // Filling all 256 entries with the fallback first lets a code point be its own index; the
        // steps below overwrite just the glyphs the font has, and the tab.
        g.advance.assign(kLast + 1, g.fallback);
        for (int c = kFirst; c <= kLast; ++c)
            if (has(c)) g.advance[static_cast<size_t>(c)] = advanceOf(c);
        // The tab, code 9, lies below the loop's range, so it is set apart: a space 5 pixels wide
        // makes it 20.
        if (has(' ')) g.advance['\t'] = advanceOf(' ') * kTabSpaces;
        out.push_back(std::move(g));
    }
    return out;
#endif
}

}  // namespace zandori::view
