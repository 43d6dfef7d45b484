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
/// It also tracks the pointer: once per crossing of its edge, the object's
/// pointer handlers hear of it.
class RectTransform : public Component {
public:
    Vec4 rect{0};  // x, y, width, height

    float x() const { return rect.x; }
    float y() const { return rect.y; }
    float width() const { return rect.z; }
    float height() const { return rect.w; }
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
