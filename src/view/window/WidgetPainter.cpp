/*
 * Paints the laid-out widgets into a Dear ImGui draw list, and a text overlay as an ImGui window
 * of its own. loadFonts has to run first, since both kinds of painting use the fonts it stores.
 * paint walks the layout's boxes in order, so later ones cover earlier ones, turns each rectangle
 * from game pixels into window pixels and draws it by its kind. Text of every kind goes through
 * one helper that splits, wraps and aligns it. Nothing here changes a widget: the pointer and the
 * pressed list only pick colours.
 */
#include "view/window/WidgetPainter.hpp"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cstring>
#include <filesystem>

#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/Toggle.hpp"
#include "view/WidgetLayout.hpp"

namespace zandori::view {

namespace {

constexpr const char* kFontDir = "/usr/share/fonts/truetype/dejavu/";

// A button or toggle with no image of its own gets this face, so a bare
// button in a scene still reads as a button.
constexpr Color kDefaultFace{0.16f, 0.42f, 0.78f, 1};
constexpr Color kTrack{0.12f, 0.13f, 0.16f, 0.85f};

// Clamps each channel, then rounds to the nearest of 0 to 255: 0.5 becomes 128.
ImU32 rgba(Color c) {
    const auto ch = [](float v) { return static_cast<int>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
    return IM_COL32(ch(c.r), ch(c.g), ch(c.b), ch(c.a));
}

Color times(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Weighs the channels by how bright they look to the eye, green most and blue least.
float luminance(Color c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

// A rectangle in window pixels with y growing downwards, so min is the top-left corner.
struct Box {
    ImVec2 min, max;
    float width() const { return max.x - min.x; }
    float height() const { return max.y - min.y; }
};

// Disabled wins over pressed, and pressed over hovered. The multiplier can brighten a colour, but
// each channel stops at 1: 0.8 times 1.5 gives 1, not 1.2. Alpha is multiplied too.
Color stateTint(const Selectable& s, bool hovered, bool pressed) {
    const ColorBlock& c = s.colors;
    Color base = c.normalColor;
    if (!s.interactable)
        base = c.disabledColor;
    else if (pressed)
        base = c.pressedColor;
    else if (hovered)
        base = c.highlightedColor;
    const float m = c.colorMultiplier;
    return {std::min(1.f, base.r * m), std::min(1.f, base.g * m), std::min(1.f, base.b * m), std::min(1.f, base.a * m)};
}

}  // namespace

// Fills fonts_ and mono_ so that neither is empty afterwards, which fontFor and paintOverlay
// depend on. The warning is written only when a font is missing.
void WidgetPainter::loadFonts(std::string& warning) {
    ImGuiIO& io = ImGui::GetIO();
    const std::string bold = std::string(kFontDir) + "DejaVuSans-Bold.ttf";
    const std::string mono = std::string(kFontDir) + "DejaVuSansMono.ttf";
    if (std::filesystem::exists(bold)) {
        // The sizes must stay in ascending order, because fontFor takes the first one that is
        // large enough.
        for (float size : {18.f, 36.f, 72.f}) fonts_.emplace_back(size, io.Fonts->AddFontFromFileTTF(bold.c_str(), size));
    }
    if (std::filesystem::exists(mono)) mono_ = io.Fonts->AddFontFromFileTTF(mono.c_str(), 15);
    if (fonts_.empty() || !mono_) {
        warning = "the DejaVu fonts are not in " + std::string(kFontDir) + "; texts use a plain stand-in";
        ImFont* plain = io.Fonts->AddFontDefault();
        // Only what is missing is replaced, so a found bold or mono font stays in use.
        if (fonts_.empty()) fonts_.emplace_back(13.f, plain);
        if (!mono_) mono_ = plain;
    }
}

// Picks the smallest loaded font that needs stretching by no more than about a ninth. With 18, 36
// and 72 loaded, 20 pixels uses the 18 font, 21 uses the 36 font shrunk, and 100 falls through to
// the 72 font. fonts_ must not be empty.
ImFont* WidgetPainter::fontFor(float pixels) const {
    for (const auto& [size, font] : fonts_)
        if (size >= pixels * 0.9f) return font;
    return fonts_.back().second;
}

// k is the number of window pixels per game pixel on each axis. The pointer is tested against the
// unconverted rectangles, so it must be in game pixels from the bottom-left.
void WidgetPainter::paint(ImDrawList& dl, const WidgetLayout& layout, Vec2 k, float windowHeight, Vec2 pointer,
                          const std::vector<const Component*>& pressed) {
    const auto isPressed = [&](const Component* c) { return std::find(pressed.begin(), pressed.end(), c) != pressed.end(); };
    // Uses the smaller of the two factors, so text and outlines keep their proportions when the
    // window is stretched along one axis.
    const float scale = layout.scale() * std::min(k.x, k.y);
    // Flipping y swaps the edges: the rectangle's top, y plus height, becomes min.y. In a window
    // 600 high with k at 2, a rectangle at (10, 20) sized 100 by 30 runs from (20, 500) to (220,
    // 560).
    const auto toBox = [&](const Vec4& r) {
        // Game pixels from the bottom-left to window pixels from the top-left.
        return Box{{r.x * k.x, windowHeight - (r.y + r.w) * k.y}, {(r.x + r.z) * k.x, windowHeight - r.y * k.y}};
    };
    const auto text = [&](const Box& b, const std::string& s, float pixels, Color color, TextAnchor align, bool wrap) {
        if (s.empty() || pixels <= 0) return;
        ImFont* font = fontFor(pixels);
        // Zero means no wrapping, and each line then runs to its newline.
        const float wrapWidth = wrap && b.width() > 0 ? b.width() : 0;
        // The text's lines as they wrap, so each is placed on its own: a
        // centred text centres every line, not the block as a whole.
        std::vector<std::pair<const char*, const char*>>& lines = lines_;
        // The lines are pointers into s, good only during this call; the vector itself is reused
        // to spare an allocation per text.
        lines.clear();
        const char* end = s.c_str() + s.size();
        for (const char* p = s.c_str(); p < end;) {
            const char* stop = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
            if (!stop) stop = end;
            const char* at = p;
            while (true) {
                // The wrap function works at the font's loaded size, so it needs the scale from
                // there to the wanted pixels.
                const char* cut = wrapWidth > 0 ? font->CalcWordWrapPositionA(pixels / font->FontSize, at, stop, wrapWidth)
                                                : stop;
                // This step also guarantees progress, without which the loop would never end. For
                // an empty line it yields an empty entry, so a blank line between two paragraphs
                // keeps its height.
                if (cut <= at) cut = std::min(stop, at + 1);  // a word wider than the box: one character on
                lines.emplace_back(at, cut);
                // The spaces at a break are skipped, so that the next line starts with its word.
                at = cut;
                while (at < stop && *at == ' ') ++at;
                if (at >= stop) break;
            }
            p = stop + 1;
        }
        // The loop stops at the end of the string and so misses the empty line after a final
        // newline; with this, "a\n" counts as two lines.
        if (!s.empty() && s.back() == '\n') lines.emplace_back(end, end);
        const float lineHeight = pixels;
        const float total = lineHeight * static_cast<float>(lines.size());
        // The anchor's value is read as a cell in a 3 by 3 grid, row by row: 4 gives column 1 and
        // row 1, the centre.
        const int col = static_cast<int>(align) % 3, row = static_cast<int>(align) / 3;
        // Row 0 uses none of the spare height, row 1 half and row 2 all of it: 40 pixels of text
        // in a box 100 high starts 30 down for row 1. Text taller than its box sticks out instead
        // of being clipped.
        float y = b.min.y + (b.height() - total) * 0.5f * static_cast<float>(row);
        for (const auto& [from, to] : lines) {
            const float w = font->CalcTextSizeA(pixels, FLT_MAX, 0, from, to).x;
            const float x = b.min.x + (b.width() - w) * 0.5f * static_cast<float>(col);
            dl.AddText(font, pixels, ImVec2(x, y), rgba(color), from, to);
            y += lineHeight;
        }
    };
    // Dark text on light faces, white on the others. The default face has a luminance of about
    // 0.39 and gets white.
    const auto labelColor = [](Color face) {
        return luminance(face) > 0.6f ? Color{0.08f, 0.08f, 0.1f, 1} : Color::white();
    };

    for (const WidgetBox& w : layout.boxes()) {
        const Box b = toBox(w.rect);
        // Limited to a quarter of the shorter side so that small boxes keep their shape: at scale
        // 1, a box 20 high gets 5, not 10.
        const float rounding = std::min(10.f * scale, std::min(b.width(), b.height()) * 0.25f);
        // Each case casts w.widget to the class that its kind stands for, so the layout has to
        // keep the two in step.
        switch (w.kind) {
            case WidgetBox::Kind::Image: {
                const auto& img = *static_cast<const Image*>(w.widget);
                const float fill = std::clamp(img.fillAmount, 0.f, 1.f);
                if (fill <= 0) break;
                // The fill grows from the left edge: an amount of 0.25 covers 50 pixels of a 200
                // pixel image.
                dl.AddRectFilled(b.min, ImVec2(b.min.x + b.width() * fill, b.max.y), rgba(img.color));
                break;
            }
            case WidgetBox::Kind::Text: {
                const auto& t = *static_cast<const Text*>(w.widget);
                text(b, t.text, static_cast<float>(t.fontSize) * scale, t.color, t.alignment, true);
                break;
            }
            case WidgetBox::Kind::Button: {
                const auto& s = *static_cast<const Button*>(w.widget);
                const bool hovered = contains(w.rect, pointer);
                const Color face =
                    times(w.face ? w.face->color : kDefaultFace, stateTint(s, hovered, isPressed(w.widget)));
                dl.AddRectFilled(b.min, b.max, rgba(face), rounding);
                // The outline's alpha follows the face, so a faded button does not keep a solid
                // rim.
                dl.AddRect(b.min, b.max, rgba({0, 0, 0, 0.35f * face.a}), rounding, 0, std::max(1.f, 2 * scale));
                Box labelBox = b;
                if (w.tick) {
                    // The toggle's tick box at the left end, the label beside it.
                    const float side = tickBoxSide({b.min.x, b.min.y, b.width(), b.height()}), pad = side * 0.5f;
                    const ImVec2 lo(b.min.x + pad, (b.min.y + b.max.y - side) / 2), hi(lo.x + side, lo.y + side);
                    const Color mark = labelColor(face);
                    dl.AddRect(lo, hi, rgba(mark), side * 0.15f, 0, std::max(1.f, 3 * scale));
                    if (w.tick->isOn) {
                        const float m = side * 0.22f;
                        dl.AddRectFilled(ImVec2(lo.x + m, lo.y + m), ImVec2(hi.x - m, hi.y - m), rgba(mark), side * 0.1f);
                    }
                    // The label is then centred in the space right of the tick box, not in the
                    // whole button.
                    labelBox.min.x = hi.x;
                }
                // The label is not wrapped, and its size is held to half the button's height.
                text(labelBox, w.label, std::min(34.f * scale, b.height() * 0.5f), labelColor(face),
                     TextAnchor::MiddleCenter, false);
                break;
            }
            case WidgetBox::Kind::Toggle: {
                const auto& t = *static_cast<const Toggle*>(w.widget);
                const Color face =
                    times(w.face ? w.face->color : kDefaultFace, stateTint(t, contains(w.rect, pointer), false));
                // The check square takes the shorter side and sits in the top-left corner; the
                // label gets what remains to its right.
                const float side = std::min(b.height(), b.width());
                const Box check{b.min, ImVec2(b.min.x + side, b.min.y + side)};
                dl.AddRectFilled(check.min, check.max, rgba(face), rounding);
                if (t.isOn) {
                    // A quarter left free on each side: a 40 pixel square gets a 20 pixel mark.
                    const float m = side * 0.25f;
                    dl.AddRectFilled(ImVec2(check.min.x + m, check.min.y + m), ImVec2(check.max.x - m, check.max.y - m),
                                     rgba(labelColor(face)), rounding * 0.5f);
                }
                const Box rest{ImVec2(check.max.x + side * 0.3f, b.min.y), b.max};
                text(rest, w.label, std::min(30.f * scale, b.height() * 0.6f), Color::white(), TextAnchor::MiddleLeft,
                     false);
                break;
            }
            case WidgetBox::Kind::Slider: {
                const auto& s = *static_cast<const Slider*>(w.widget);
                const Color face = times(w.face ? w.face->color : kDefaultFace,
                                         stateTint(s, contains(w.rect, pointer), isPressed(w.widget)));
                // The track is centred vertically and takes 36 percent of the height, but stays at
                // least 4 pixels thick: a slider 50 high gets 18.
                const float cy = (b.min.y + b.max.y) / 2, half = std::max(2.f, b.height() * 0.18f);
                // Where the fill ends and the knob is centred: 0.25 on a 200 pixel track lies 50
                // pixels in.
                const float at = b.min.x + b.width() * s.normalizedValue();
                dl.AddRectFilled(ImVec2(b.min.x, cy - half), ImVec2(b.max.x, cy + half), rgba(kTrack), half);
                dl.AddRectFilled(ImVec2(b.min.x, cy - half), ImVec2(at, cy + half), rgba(face), half);
                // Drawn last, so the knob covers the end of the fill.
                dl.AddCircleFilled(ImVec2(at, cy), std::max(4.f, b.height() * 0.4f), rgba(Color::white()));
                break;
            }
            case WidgetBox::Kind::GuiBox: {
                // A box is a label on a half-transparent black backdrop, so it goes on into the
                // label case for its text.
                dl.AddRectFilled(b.min, b.max, rgba({0, 0, 0, 0.5f}));
                [[fallthrough]];
            }
            case WidgetBox::Kind::GuiLabel: {
                const GuiStyle& st = w.gui->style;
                // Alignments are matched by name, not by number, as text() reads the number as a
                // grid position. UpperLeft stands if no case matches.
                TextAnchor align = TextAnchor::UpperLeft;
                switch (st.alignment) {
                    case GuiStyle::Align::UpperLeft: align = TextAnchor::UpperLeft; break;
                    case GuiStyle::Align::UpperCenter: align = TextAnchor::UpperCenter; break;
                    case GuiStyle::Align::MiddleCenter: align = TextAnchor::MiddleCenter; break;
                    case GuiStyle::Align::MiddleLeft: align = TextAnchor::MiddleLeft; break;
                    case GuiStyle::Align::LowerCenter: align = TextAnchor::LowerCenter; break;
                }
                // Immediate-mode sizes are screen pixels already.
                text(b, w.gui->text, static_cast<float>(st.fontSize) * std::min(k.x, k.y), st.textColor, align, true);
                break;
            }
        }
    }
}

// Must run inside an ImGui frame, after loadFonts. The window sizes itself to its lines and takes
// no input, so clicks over it are not caught by it.
void WidgetPainter::paintOverlay(const std::vector<std::string>& lines) {
    ImGui::SetNextWindowPos(ImVec2(8, 8));
    ImGui::SetNextWindowBgAlpha(0.6f);
    const ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize |
                                   ImGuiWindowFlags_NoInputs | ImGuiWindowFlags_NoSavedSettings |
                                   ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoNav;
    if (ImGui::Begin("overlay", nullptr, flags)) {
        ImGui::PushFont(mono_);
        // Printed as they are, so a percent sign in a line is not taken as a format.
        for (const std::string& l : lines) ImGui::TextUnformatted(l.c_str());
        ImGui::PopFont();
    }
    // ImGui wants End after every Begin, even when Begin returned false.
    ImGui::End();
}

}  // namespace zandori::view
