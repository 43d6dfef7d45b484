/*
 * Turns laid-out widget boxes into ImGui draw-list rectangles, circles and text, and shows the
 * overlay's lines in an ImGui window. paint() packs the pixel mappings and pointer state into a
 * Frame, then walks the layout's boxes and paints each by its kind, mapping it to window pixels on
 * the way. Text goes through paintText(), which picks a face with faceFor(), breaks the string
 * into lines and places them one by one. loadFonts() has to run first, since faceFor() and the
 * overlay use the fonts it stores.
 */
#include "view/window/WidgetPainter.hpp"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <filesystem>

#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Toggle.hpp"
#include "view/GameFont.hpp"
#include "view/Overlay.hpp"
#include "view/WidgetLayout.hpp"

namespace zandori::view {

namespace {

// A button or toggle with no image of its own gets this face, so a bare
// button in a scene still reads as a button.
constexpr Color kDefaultFace{0.16f, 0.42f, 0.78f, 1};
constexpr Color kTrack{0.12f, 0.13f, 0.16f, 0.85f};

// Clamps each channel and rounds to the nearest byte: 0.5 becomes 128, 1.2 becomes 255.
ImU32 rgba(Color c) {
    const auto ch = [](float v) { return static_cast<int>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
    return IM_COL32(ch(c.r), ch(c.g), ch(c.b), ch(c.a));
}

Color times(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Weighted by how bright the eye finds each channel. kDefaultFace comes to about 0.39, under
// labelColor's 0.6, so its label is white.
float luminance(Color c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

// Dark on a light face, white on a dark one.
Color labelColor(Color face) { return luminance(face) > 0.6f ? Color{0.08f, 0.08f, 0.1f, 1} : Color::white(); }

// Disabled wins over pressed, and pressed over hovered. The multiplier can push a channel past 1,
// so it is capped here, before the tint is multiplied into a face: 0.8 * 1.5 gives 1, not 1.2.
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

// Copies ImGui's advance table, which is indexed by character code and measured at the font's own
// size; `fallback` is the advance for characters without an entry.
GlyphWidths widthsOf(const ImFont& font) {
    GlyphWidths g;
    g.size = font.FontSize;
    g.advance.assign(font.IndexAdvanceX.begin(), font.IndexAdvanceX.end());
    g.fallback = font.FallbackAdvanceX;
    return g;
}

}  // namespace

// A rectangle in window pixels with y growing downwards, so `min` is the top left corner.
struct WidgetPainter::Box {
    ImVec2 min, max;
    float width() const { return max.x - min.x; }
    float height() const { return max.y - min.y; }
};

// What every widget of one frame is painted with.
struct WidgetPainter::Frame {
    ImDrawList& list;
    Vec2 k;  // game-screen pixels to window pixels
    float windowHeight;
    // In game-screen pixels, like WidgetBox::rect, so face() compares the two without mapping
    // either.
    Vec2 pointer;
    const std::vector<const Component*>& pressed;
    float scale;  // layout units to window pixels

    // Game pixels from the bottom-left to window pixels from the top-left.
    Box box(const Vec4& r) const {
        // The y axis flips, so the rect's upper edge (y + height) becomes min.y. With k = (2, 2)
        // and a window 600 high, {10, 20, 100, 50} becomes (20, 460) to (220, 560).
        return {{r.x * k.x, windowHeight - (r.y + r.w) * k.y}, {(r.x + r.z) * k.x, windowHeight - r.y * k.y}};
    }
    bool isPressed(const Component* c) const { return std::find(pressed.begin(), pressed.end(), c) != pressed.end(); }
    // At most a quarter of the shorter side, so small boxes keep their shape: a 40 by 20 box at
    // scale 1 gets 5, not 10.
    float rounding(const Box& b) const { return std::min(10.f * scale, std::min(b.width(), b.height()) * 0.25f); }
    // A selectable's face in its state's colours over its own image's, or the plain blue.
    Color face(const WidgetBox& w, const Selectable& s, bool pressedNow) const {
        return times(w.face ? w.face->color : kDefaultFace, stateTint(s, contains(w.rect, pointer), pressedNow));
    }
};

// Must run before the font atlas is built. The faces start with empty widths, which faceFor()
// fills in later.
void WidgetPainter::loadFonts(std::string& warning) {
    ImGuiIO& io = ImGui::GetIO();
    const std::string text = gameFontPath();
    const std::string mono = std::string(kFontDir) + "DejaVuSansMono.ttf";
    if (std::filesystem::exists(text)) {
        // Pushed in the order of kFontSizes, because faceFor() uses an index into that list to
        // pick from faces_.
        for (float size : kFontSizes) faces_.push_back({io.Fonts->AddFontFromFileTTF(text.c_str(), size), {}});
    }
    if (std::filesystem::exists(mono)) mono_ = io.Fonts->AddFontFromFileTTF(mono.c_str(), 15);
    // Either file may be missing by itself; only the font that failed to appear is replaced by
    // ImGui's default.
    if (faces_.empty() || !mono_) {
        warning = "the DejaVu fonts are not in " + std::string(kFontDir) + "; texts use a plain stand-in";
        ImFont* plain = io.Fonts->AddFontDefault();
        if (faces_.empty()) faces_.push_back({plain, {}});
        if (!mono_) mono_ = plain;
    }
}

const WidgetPainter::Face& WidgetPainter::faceFor(float pixels) {
    Face& face = faces_.size() == kFontSizes.size() ? faces_[fontSizeFor(pixels)] : faces_.back();
    // The widths are there once the atlas is built, before the first frame is drawn.
    if (face.widths.advance.empty()) face.widths = widthsOf(*face.font);
    return face;
}

void WidgetPainter::paintText(const Frame& f, const Box& b, const std::string& s, float pixels, Color color,
                              TextAnchor align, bool wrap) {
    if (s.empty() || pixels <= 0) return;
    const Face& face = faceFor(pixels);
    // Each line is placed on its own: a centred text centres every line, not
    // the block as a whole.
    setLines(s, face.widths, pixels, wrap && b.width() > 0 ? b.width() : 0, lines_);
    const float lineHeight = pixels;
    // The line height equals the font size, with no extra leading.
    const float total = lineHeight * static_cast<float>(lines_.size());
    // Reads the anchor as row * 3 + column, so the enum's order matters: value 4 is row 1, column
    // 1, the middle.
    const int col = static_cast<int>(align) % 3, row = static_cast<int>(align) / 3;
    // Row 0, 1 or 2 takes none, half or all of the spare height: 40 pixels of text in a box 100
    // high start 0, 30 or 60 down. Text taller than its box makes the spare height negative and
    // spills out.
    float y = b.min.y + (b.height() - total) * 0.5f * static_cast<float>(row);
    for (const TextLine& line : lines_) {
        const float x = b.min.x + (b.width() - line.width) * 0.5f * static_cast<float>(col);
        // Lines are byte offsets into `s`, so the text is drawn straight from it without copying.
        f.list.AddText(face.font, pixels, ImVec2(x, y), rgba(color), s.data() + line.begin, s.data() + line.end);
        y += lineHeight;
    }
}

void WidgetPainter::paintButton(const Frame& f, const WidgetBox& w) {
    const Box b = f.box(w.rect);
    const float rounding = f.rounding(b);
    // The tinted face also decides the label and tick colours below, so they stay readable when
    // the state changes it.
    const Color face = f.face(w, *static_cast<const Button*>(w.widget), f.isPressed(w.widget));
    f.list.AddRectFilled(b.min, b.max, rgba(face), rounding);
    // The outline's alpha follows the face's, so a faded button does not keep a strong border.
    f.list.AddRect(b.min, b.max, rgba({0, 0, 0, 0.35f * face.a}), rounding, 0, std::max(1.f, 2 * f.scale));
    Box labelBox = b;
    if (w.tick) {
        // The toggle's tick box at the left end, the label beside it.
        const float side = tickBoxSide({b.min.x, b.min.y, b.width(), b.height()}), pad = side * 0.5f;
        const ImVec2 lo(b.min.x + pad, (b.min.y + b.max.y - side) / 2), hi(lo.x + side, lo.y + side);
        const Color mark = labelColor(face);
        f.list.AddRect(lo, hi, rgba(mark), side * 0.15f, 0, std::max(1.f, 3 * f.scale));
        if (w.tick->isOn) {
            // A 22% margin on each side leaves a mark 56% as wide as the tick box.
            const float m = side * 0.22f;
            f.list.AddRectFilled(ImVec2(lo.x + m, lo.y + m), ImVec2(hi.x - m, hi.y - m), rgba(mark), side * 0.1f);
        }
        // The label is centred in what is left beside the tick box, not across the whole button.
        labelBox.min.x = hi.x;
    }
    // Capped at half the button's height: at scale 1, a button 50 high gets 25-pixel text rather
    // than 34.
    paintText(f, labelBox, w.label, std::min(34.f * f.scale, b.height() * 0.5f), labelColor(face),
              TextAnchor::MiddleCenter, false);
}

// Draws a square check box at the top left of the rect and the label to its right. The face is
// asked for with `pressed` false, so holding the toggle down shows only its hover or normal tint.
void WidgetPainter::paintToggle(const Frame& f, const WidgetBox& w) {
    const Box b = f.box(w.rect);
    const float rounding = f.rounding(b);
    const auto& t = *static_cast<const Toggle*>(w.widget);
    const Color face = f.face(w, t, false);
    const float side = std::min(b.height(), b.width());
    const Box check{b.min, ImVec2(b.min.x + side, b.min.y + side)};
    f.list.AddRectFilled(check.min, check.max, rgba(face), rounding);
    if (t.isOn) {
        // A quarter off each side leaves a mark half as wide as the check box.
        const float m = side * 0.25f;
        f.list.AddRectFilled(ImVec2(check.min.x + m, check.min.y + m), ImVec2(check.max.x - m, check.max.y - m),
                             rgba(labelColor(face)), rounding * 0.5f);
    }
    // The gap before the label scales with the check box: 12 pixels beside one 40 wide.
    const Box rest{ImVec2(check.max.x + side * 0.3f, b.min.y), b.max};
    paintText(f, rest, w.label, std::min(30.f * f.scale, b.height() * 0.6f), Color::white(), TextAnchor::MiddleLeft,
              false);
}

// Paints both immediate-mode kinds: a box gets a half-transparent black backing, a label only its
// text. w.gui must be set for both, as it is read without a check.
void WidgetPainter::paintGui(const Frame& f, const WidgetBox& w) {
    const Box b = f.box(w.rect);
    if (w.kind == WidgetBox::Kind::GuiBox) f.list.AddRectFilled(b.min, b.max, rgba({0, 0, 0, 0.5f}));
    const GuiStyle& st = w.gui->style;
    TextAnchor align = TextAnchor::UpperLeft;
    switch (st.alignment) {
        case GuiStyle::Align::UpperLeft: align = TextAnchor::UpperLeft; break;
        case GuiStyle::Align::UpperCenter: align = TextAnchor::UpperCenter; break;
        case GuiStyle::Align::MiddleCenter: align = TextAnchor::MiddleCenter; break;
        case GuiStyle::Align::MiddleLeft: align = TextAnchor::MiddleLeft; break;
        case GuiStyle::Align::LowerCenter: align = TextAnchor::LowerCenter; break;
    }
    // Immediate-mode sizes are screen pixels already.
    paintText(f, b, w.gui->text, static_cast<float>(st.fontSize) * std::min(f.k.x, f.k.y), st.textColor, align, true);
}

namespace {

void paintImage(ImDrawList& list, const ImVec2& min, const ImVec2& max, const Image& img) {
    const float fill = std::clamp(img.fillAmount, 0.f, 1.f);
    // Fills from the left: a fillAmount of 0.25 on an image 200 wide paints its first 50 pixels.
    // An empty one adds nothing to the list.
    if (fill > 0) list.AddRectFilled(min, ImVec2(min.x + (max.x - min.x) * fill, max.y), rgba(img.color));
}

// A slider that can be dragged is a thin track with a handle; one that
// cannot is a display (a statistic, a loading bar): a full-height bar of its
// own colour, nothing to grab.
void paintSlider(ImDrawList& list, const ImVec2& min, const ImVec2& max, const Slider& s, Color face) {
    const float height = max.y - min.y;
    const float cy = (min.y + max.y) / 2;
    // Half the bar's thickness. A draggable track takes 36% of the height, and at least 4 pixels;
    // a display takes it all.
    const float half = s.interactable ? std::max(2.f, height * 0.18f) : height / 2;
    const float at = min.x + (max.x - min.x) * s.normalizedValue();
    const float rounding = std::min(half, 8.f);
    list.AddRectFilled(ImVec2(min.x, cy - half), ImVec2(max.x, cy + half), rgba(kTrack), rounding);
    list.AddRectFilled(ImVec2(min.x, cy - half), ImVec2(at, cy + half), rgba(face), rounding);
    // Drawn last so the handle covers the seam between the filled and the empty track. Its radius
    // is 40% of the height, so 8 for a slider 20 high.
    if (s.interactable) list.AddCircleFilled(ImVec2(at, cy), std::max(4.f, height * 0.4f), rgba(Color::white()));
}

}  // namespace

void WidgetPainter::paint(ImDrawList& dl, const WidgetLayout& layout, Vec2 k, float windowHeight, Vec2 pointer,
                          const std::vector<const Component*>& pressed) {
    // The smaller of the two factors sizes text and rounding, so a stretched window does not make
    // them outgrow their boxes: layout scale 0.5 with k = (2, 3) gives 1. The Frame only refers to
    // `dl` and `pressed`, so it must not outlive this call.
    const Frame f{dl, k, windowHeight, pointer, pressed, layout.scale() * std::min(k.x, k.y)};
    // Layout order is paint order: a later box covers an earlier one.
    for (const WidgetBox& w : layout.boxes()) {
        switch (w.kind) {
            case WidgetBox::Kind::Image: {
                const Box b = f.box(w.rect);
                // The cast is unchecked here and in the cases below; it relies on the layout
                // giving each kind a widget of the matching type.
                paintImage(dl, b.min, b.max, *static_cast<const Image*>(w.widget));
                break;
            }
            case WidgetBox::Kind::Text: {
                const auto& t = *static_cast<const Text*>(w.widget);
                paintText(f, f.box(w.rect), t.text, static_cast<float>(t.fontSize) * f.scale, t.color, t.alignment,
                          true);
                break;
            }
            case WidgetBox::Kind::Button: paintButton(f, w); break;
            case WidgetBox::Kind::Toggle: paintToggle(f, w); break;
            case WidgetBox::Kind::Slider: {
                const auto& s = *static_cast<const Slider*>(w.widget);
                const Box b = f.box(w.rect);
                // A display keeps its own colour: it is not a control waiting to be used.
                const Color face = s.interactable ? f.face(w, s, f.isPressed(w.widget))
                                                  : (w.face ? w.face->color : kDefaultFace);
                paintSlider(dl, b.min, b.max, s, face);
                break;
            }
            case WidgetBox::Kind::GuiBox:
            case WidgetBox::Kind::GuiLabel: paintGui(f, w); break;
        }
    }
}

// Belongs between ImGui's NewFrame and Render, as it opens a window of its own. The size is worked
// out by hand because the position must be set before Begin, when ImGui has not yet laid out this
// frame's lines.
void WidgetPainter::paintOverlay(const std::vector<std::string>& lines, const WidgetLayout& layout, Vec2 toWindow,
                                 Vec2 window) {
    // Measured as ImGui will lay the window out: the lines one under the other
    // inside the window's padding.
    const ImGuiStyle& style = ImGui::GetStyle();
    float width = 0;
    for (const std::string& l : lines) width = std::max(width, mono_->CalcTextSizeA(mono_->FontSize, FLT_MAX, 0, l.c_str()).x);
    const float rows = static_cast<float>(lines.size());
    // Spacing falls only between lines, hence rows - 1, held at 0 for an empty list. Three lines
    // of a 15-pixel font with spacing 4 and padding 8 stand 45 + 8 + 16 = 69 high.
    const Vec2 size{width + 2 * style.WindowPadding.x,
                    rows * mono_->FontSize + std::max(0.f, rows - 1) * style.ItemSpacing.y + 2 * style.WindowPadding.y};
    const Vec2 at = overlayPlace(layout, toWindow, window, size);
    ImGui::SetNextWindowPos(ImVec2(at.x, at.y));
    ImGui::SetNextWindowBgAlpha(0.6f);
    // AlwaysAutoResize fits the window to its lines, as measured above, and NoInputs lets clicks
    // pass through to the game.
    const ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize |
                                   ImGuiWindowFlags_NoInputs | ImGuiWindowFlags_NoSavedSettings |
                                   ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoNav;
    if (ImGui::Begin("overlay", nullptr, flags)) {
        // The same font as in the measurement; another would make the window differ from the size
        // it was placed for.
        ImGui::PushFont(mono_);
        for (const std::string& l : lines) ImGui::TextUnformatted(l.c_str());
        ImGui::PopFont();
    }
    // ImGui wants End for each Begin, even when Begin returns false, so it stays outside the if.
    ImGui::End();
}

}  // namespace zandori::view
