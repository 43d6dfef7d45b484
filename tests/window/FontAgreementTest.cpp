// The layout check measures texts headless; the window draws them with Dear
// ImGui's font atlas. Both must set every text alike, or the check would pass
// a label the window cuts.
#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <cfloat>
#include <filesystem>
#include <random>

#include "view/GameFont.hpp"
#include "view/TextLayout.hpp"

namespace zandori::view {
namespace {

// Loads the game's font twice, into ImGui's atlas and through readGlyphWidths, and demands that
// both agree exactly, floats included. SetUp fills atlas_ and headless_ in the order of
// kFontSizes, so one index means the same size in both. One test compares single glyph widths; the
// other breaks random texts with imguiLines and setLines and compares the lines. Without the font
// file the tests are skipped.
class FontAgreement : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(gameFontPath())) GTEST_SKIP() << "no " << gameFontPath();
        ImGui::CreateContext();
        // The atlas owns these fonts and frees them with the context, so the pointers must not be
        // used after TearDown.
        for (float size : kFontSizes) atlas_.push_back(ImGui::GetIO().Fonts->AddFontFromFileTTF(gameFontPath().c_str(), size));
        unsigned char* pixels = nullptr;
        int w = 0, h = 0;
        ImGui::GetIO().Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);  // builds the atlas, no display needed
        std::string error;
        headless_ = readGlyphWidths(gameFontPath(), error);
        // Being fatal, this keeps the test bodies from indexing headless_ past its end when the
        // font could not be read.
        ASSERT_EQ(headless_.size(), kFontSizes.size()) << error;
    }
    void TearDown() override {
        // TearDown also runs after a skip in SetUp, when no context was created.
        if (ImGui::GetCurrentContext()) ImGui::DestroyContext();
    }
    std::vector<ImFont*> atlas_;
    std::vector<GlyphWidths> headless_;
};

TEST_F(FontAgreement, TheHeadlessFontHasTheAtlasGlyphWidthsToTheBit) {
    for (size_t i = 0; i < kFontSizes.size(); ++i) {
        const ImFont& font = *atlas_[i];
        EXPECT_EQ(font.FontSize, headless_[i].size);
        EXPECT_EQ(font.FallbackAdvanceX, headless_[i].fallback);
        for (uint32_t c = 0; c < 0x200; ++c) {
            // Codes beyond the atlas's table take the fallback width, as ImGui itself does when it
            // looks up an advance.
            const float atlas = c < static_cast<uint32_t>(font.IndexAdvanceX.Size) ? font.IndexAdvanceX[static_cast<int>(c)]
                                                                                   : font.FallbackAdvanceX;
            ASSERT_EQ(atlas, headless_[i].of(c)) << "code point " << c << " at " << kFontSizes[i] << " px";
        }
    }
}

// ImGui's own wrapping, as the window used it before it set lines itself.
std::vector<std::pair<size_t, size_t>> imguiLines(const ImFont& font, const std::string& s, float pixels, float wrap) {
    // Pairs are byte offsets into s, the end excluded and the newline left out.
    std::vector<std::pair<size_t, size_t>> out;
    const char* begin = s.c_str();
    const char* end = begin + s.size();
    for (const char* p = begin; p < end;) {
        const char* stop = p;
        while (stop < end && *stop != '\n') ++stop;
        for (const char* at = p;;) {
            const char* cut = font.CalcWordWrapPositionA(pixels / font.FontSize, at, stop, wrap);
            // A wrap width narrower than one character may give a cut that does not advance.
            // Taking one whole UTF-8 character keeps the loop moving without splitting a character
            // such as the two-byte é.
            if (cut <= at && at < stop) {
                unsigned c = 0;
                cut = at + ImTextCharFromUtf8(&c, at, stop);
            }
            out.emplace_back(at - begin, cut - begin);
            // Spaces at a break belong to neither line, and if only spaces remain no further line
            // is added.
            at = cut;
            while (at < stop && *at == ' ') ++at;
            if (at >= stop) break;
        }
        p = stop + 1;
    }
    // The loop ends once it steps past a final newline, so "a\n" gives (0, 1) there and the empty
    // last line (2, 2) here.
    if (!s.empty() && s.back() == '\n') out.emplace_back(s.size(), s.size());
    return out;
}

TEST_F(FontAgreement, TextsBreakAndMeasureAsImGuiWrapsThem) {
    const char* pieces[] = {"a", "W", "i", " ", "  ", ".", ",", "!", "?", "\"", ";", "\n", "\t",
                            "é", "ß", "—", "€", "\r", "Longword", "Acceleration", "Price:100"};
    // A fixed seed and plain remainders, rather than library distributions, give the same texts on
    // every platform, so a failure can be repeated.
    std::mt19937 random(7);
    std::vector<TextLine> ours;
    for (int run = 0; run < 20000; ++run) {
        std::string s;
        for (int n = static_cast<int>(random() % 24); n > 0; --n) s += pieces[random() % std::size(pieces)];
        const size_t face = random() % kFontSizes.size();
        const float pixels = 10 + static_cast<float>(random() % 1000) / 10;
        // Widths run from 1 to 600.9 pixels, so some are too narrow for even one letter.
        const float wrap = 1 + static_cast<float>(random() % 6000) / 10;
        const auto theirs = imguiLines(*atlas_[face], s, pixels, wrap);
        // `ours` is reused between runs, so setLines has to replace what it held.
        setLines(s, headless_[face], pixels, wrap, ours);
        ASSERT_EQ(theirs.size(), ours.size()) << '"' << s << "\" at " << pixels << " px in " << wrap;
        for (size_t i = 0; i < ours.size(); ++i) {
            ASSERT_EQ(theirs[i].first, ours[i].begin) << '"' << s << "\" line " << i;
            ASSERT_EQ(theirs[i].second, ours[i].end) << '"' << s << "\" line " << i;
            const char* from = s.c_str() + ours[i].begin;
            ASSERT_EQ(atlas_[face]->CalcTextSizeA(pixels, FLT_MAX, 0, from, s.c_str() + ours[i].end).x, ours[i].width)
                << '"' << s << "\" line " << i;
        }
    }
}

}  // namespace
}  // namespace zandori::view
