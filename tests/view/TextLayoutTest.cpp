#include "view/TextLayout.hpp"

#include <gtest/gtest.h>

#include <string>

namespace zandori::view {
namespace {

// Every glyph 10 units wide at size 10: widths are easy to reason about.
GlyphWidths even() {
    GlyphWidths g;
    g.size = 10;
    g.advance.assign(256, 10);
    g.fallback = 10;
    return g;
}

std::vector<std::string> linesOf(const std::string& s, float wrap, std::vector<TextLine>* raw = nullptr) {
    std::vector<TextLine> lines;
    setLines(s, even(), 10, wrap, lines);
    std::vector<std::string> out;
    for (const TextLine& l : lines) out.push_back(s.substr(l.begin, l.end - l.begin));
    if (raw) *raw = lines;
    return out;
}

TEST(TextLayout, BreaksAtBlanksAfterPunctuationAndNewlines) {
    using L = std::vector<std::string>;
    EXPECT_EQ(linesOf("aaa bbb", 0), (L{"aaa bbb"}));
    EXPECT_EQ(linesOf("aaa bbb", 70), (L{"aaa bbb"}));
    EXPECT_EQ(linesOf("aaa bbb", 60), (L{"aaa", "bbb"}));  // the blank at the break is dropped
    EXPECT_EQ(linesOf("aaa,bbb", 60), (L{"aaa,", "bbb"}));
    EXPECT_EQ(linesOf("one\ntwo", 0), (L{"one", "two"}));
    EXPECT_EQ(linesOf("one\n", 0), (L{"one", ""}));
    EXPECT_EQ(linesOf("", 50), L{});
}

TEST(TextLayout, AWordWiderThanTheBoxIsCutAndSaysSo) {
    std::vector<TextLine> raw;
    EXPECT_EQ(linesOf("abcdef", 35, &raw), (std::vector<std::string>{"abc", "def"}));
    ASSERT_EQ(raw.size(), 2u);
    EXPECT_TRUE(raw[0].cutWord);
    EXPECT_FALSE(raw[1].cutWord);
    EXPECT_FLOAT_EQ(raw[0].width, 30);
    // Not even one character fits: each still gets a line of its own, whole.
    EXPECT_EQ(linesOf("é!", 5), (std::vector<std::string>{"é", "!"}));
}

TEST(TextLayout, CodePointsDecodeAndBadBytesReadAsReplacement) {
    const std::string s = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x9A\x97\xFF\xC0\x80";
    std::vector<uint32_t> got;
    for (size_t at = 0; at < s.size();) got.push_back(nextCodePoint(s, at));
    EXPECT_EQ(got, (std::vector<uint32_t>{'a', 0xE9, 0x20AC, 0x1F697, 0xFFFD, 0xFFFD, 0xFFFD}));
}

TEST(TextLayout, ATextTakesTheFirstPreparedSizeNearItsOwn) {
    EXPECT_EQ(fontSizeFor(12), 0u);
    EXPECT_EQ(fontSizeFor(20), 0u);  // 18 is at least nine tenths of 20
    EXPECT_EQ(fontSizeFor(21), 1u);
    EXPECT_EQ(fontSizeFor(200), 2u);
}

}  // namespace
}  // namespace zandori::view
