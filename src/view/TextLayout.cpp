#include "view/TextLayout.hpp"

#include <algorithm>

namespace zandori::view {

namespace {

constexpr uint32_t kInvalid = 0xFFFD;
constexpr size_t kNone = static_cast<size_t>(-1);

bool blank(uint32_t c) { return c == ' ' || c == '\t' || c == 0x3000; }

// After these a line may break even without a blank.
bool breaksAfter(uint32_t c) { return c == '.' || c == ',' || c == ';' || c == '!' || c == '?' || c == '"'; }

struct LineEnd {
    size_t at;
    bool cut;
};

// Where the line that starts at `from` ends, at the latest at `stop`, when it
// may be `limit` wide in the glyphs' own units. The same breaks as Dear ImGui
// 1.86's ImFont::CalcWordWrapPositionA, so the window and the layout check
// agree with what ImGui itself would wrap.
LineEnd lineEnd(std::string_view text, size_t from, size_t stop, const GlyphWidths& glyphs, float limit) {
    // `counted` is the line's width up to the current word; that word's
    // width is `word`, except that a word after the first lends its first
    // character to `counted` (it is what ImGui compares with the limit when
    // it decides between moving a word down and cutting it).
    float counted = 0, word = 0, blanks = 0;
    bool inWord = true;  // also at the start of a line
    size_t wordEnd = from, lastBreak = kNone;
    for (size_t at = from; at < stop;) {
        const size_t here = at;
        const uint32_t c = nextCodePoint(text.substr(0, stop), at);
        if (c == '\r') continue;
        const float w = glyphs.of(c);
        if (blank(c)) {
            if (inWord) wordEnd = here;
            blanks += w;
            inWord = false;
        } else {
            word += w;
            if (inWord) {
                wordEnd = at;
            } else {
                lastBreak = wordEnd;
                counted += word + blanks;
                word = blanks = 0;
            }
            inWord = !breaksAfter(c);
        }
        if (counted + word > limit) {
            if (word < limit) return {lastBreak != kNone ? lastBreak : wordEnd, false};
            return {here, true};
        }
    }
    return {stop, false};
}

float widthOf(std::string_view text, size_t from, size_t to, const GlyphWidths& glyphs, float scale) {
    float w = 0;
    for (size_t at = from; at < to;) {
        const uint32_t c = nextCodePoint(text.substr(0, to), at);
        if (c != '\r') w += glyphs.of(c) * scale;
    }
    return w;
}

}  // namespace

size_t fontSizeFor(float pixels) {
    for (size_t i = 0; i < kFontSizes.size(); ++i)
        if (kFontSizes[i] >= pixels * 0.9f) return i;
    return kFontSizes.size() - 1;
}

uint32_t nextCodePoint(std::string_view text, size_t& at) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80) {
        ++at;
        return lead;
    }
    const size_t length = lead >= 0xF8 ? 0 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    if (length == 0 || at + length > text.size()) {
        ++at;
        return kInvalid;
    }
    uint32_t c = lead & (0x7F >> length);
    for (size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) {
            ++at;
            return kInvalid;
        }
        c = c << 6 | (byte(at + i) & 0x3F);
    }
    // Overlong forms, surrogates and code points past Unicode are not text.
    static constexpr uint32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < kLeast[length] || (c >= 0xD800 && c < 0xE000) || c > 0x10FFFF) {
        ++at;
        return kInvalid;
    }
    at += length;
    return c;
}

void setLines(std::string_view text, const GlyphWidths& glyphs, float pixels, float wrapWidth,
              std::vector<TextLine>& out) {
    out.clear();
    if (text.empty() || pixels <= 0 || glyphs.size <= 0) return;
    const float scale = pixels / glyphs.size;
    const bool wrap = wrapWidth > 0;
    const float limit = wrap ? wrapWidth / scale : 0;
    for (size_t part = 0; part < text.size();) {
        size_t stop = text.find('\n', part);
        if (stop == std::string_view::npos) stop = text.size();
        for (size_t at = part;;) {
            LineEnd end = wrap ? lineEnd(text, at, stop, glyphs, limit) : LineEnd{stop, false};
            if (end.at <= at && at < stop) {
                // Not even one character fits: it goes on the line all the same.
                size_t next = at;
                nextCodePoint(text.substr(0, stop), next);
                end = {next, true};
            }
            out.push_back({at, end.at, widthOf(text, at, end.at, glyphs, scale), end.cut});
            at = end.at;
            while (at < stop && text[at] == ' ') ++at;
            if (at >= stop) break;
        }
        part = stop + 1;
    }
    if (text.back() == '\n') out.push_back({text.size(), text.size(), 0, false});
}

}  // namespace zandori::view
