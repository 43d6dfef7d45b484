#pragma once
#include <array>

#include "engine/Component.hpp"
#include "engine/Math.hpp"

namespace zandori {

/// Mixed into a component that wants to hear when the pointer moves onto or off
/// its object's screen rectangle (the object needs a RectTransform).
struct PointerHandler {
    virtual ~PointerHandler() = default;
    virtual void OnPointerEnter() {}
    virtual void OnPointerExit() {}
};

/// A widget's rectangle on the screen, in pixels from the bottom-left corner.
///
/// Two ways to place one. Fixed: `rect` is written as it is, in screen pixels.
/// Anchored: `anchorMin`/`anchorMax` pick a box in the parent's rectangle (the
/// nearest ancestor with a RectTransform, else the screen) as fractions 0..1,
/// `sizeDelta` grows that box and `anchoredPosition` moves the `pivot`, both in
/// units of the 1920x1080 layout the screens are designed at, scaled to the
/// real screen. A widget is anchored when its anchors are apart or its
/// `sizeDelta` is not zero; its `rect` then follows the layout every frame.
///
/// It also tracks the pointer: once per crossing of its edge, the object's
/// pointer handlers hear of it.
class RectTransform : public Component {
public:
    static constexpr float kReferenceWidth = 1920;
    static constexpr float kReferenceHeight = 1080;

    Vec4 rect{0};  // x, y, width, height
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{0, 0};

    float x() const { return rect.x; }
    float y() const { return rect.y; }
    float width() const { return rect.z; }
    float height() const { return rect.w; }
    bool anchored() const;
    /// Where the widget is on the screen right now: `rect` for a fixed one,
    /// the layout worked out against its parent and the screen for an
    /// anchored one.
    Vec4 screenRect() const;
    /// Layout units to screen pixels: the 1920x1080 layout fitted inside the
    /// screen, so a screen designed for it never spills off a smaller one.
    static float layoutScale(Vec2 screen);
    /// Inside the left and bottom edges, outside the right and top ones, so
    /// two rectangles side by side never both hold the pointer.
    bool Contains(Vec2 point) const;
    /// Bottom-left, top-left, top-right, bottom-right, in screen pixels.
    std::array<Vec3, 4> GetWorldCorners() const;
    bool pointerInside() const { return inside_; }

    void Update() override;
    /// A hidden widget lets go of the pointer without telling anyone, so it
    /// hears an enter again when it comes back under the pointer.
    void OnDisable() override { inside_ = false; }

    static void reflect(Reflect<RectTransform>& r);

private:
    void notify(bool enter);
    bool inside_ = false;
};

}  // namespace zandori
