#pragma once
#include <optional>
#include <span>
#include <string_view>

#include "engine/Component.hpp"
#include "engine/Input.hpp"
#include "engine/Math.hpp"
#include "engine/Ref.hpp"

namespace zandori {
class RectTransform;
}

namespace zandori::touch {

/// The press holding an on-screen control this frame. While `finger` holds
/// it, that finger's press (none once it lifted), wherever it has slid to;
/// otherwise the first press that went down on `area` this frame. A touch that
/// lands elsewhere and slides over the control never takes it, nor does any
/// other finger while one holds it.
const Touch* holdingPress(std::span<const Touch> presses, std::optional<int> finger, const RectTransform& area);

/// An on-screen stick. A finger that goes down inside the object's rectangle
/// moves the stick until it lifts: the input vector is the finger's offset
/// from the rectangle's centre over half its shorter side, kept inside the
/// unit circle; letting go puts it back to (0, 0). Other fingers (the
/// pedals, another stick) leave it alone. The mouse counts as a finger while
/// no finger touches the screen.
class TouchJoystick : public Component {
public:
    Vec2 inputVector{0};
    float deadZone = 0;       // offsets shorter than this share of the radius read as 0
    Ref<RectTransform> knob;  // optional: moved with the stick

    float Horizontal() const { return inputVector.x; }
    float Vertical() const { return inputVector.y; }
    bool dragging() const { return finger_.has_value(); }

    void Update() override;
    void OnDisable() override;
    static void reflect(Reflect<TouchJoystick>& r);

    /// The pointer key: held while the mouse button (or the first finger) is down.
    static constexpr std::string_view kPointerKey = kPointerButton;

private:
    void release();
    std::optional<int> finger_;  // the finger holding the stick
    Vec4 knobRest_{0};
    bool knobTaken_ = false;
};

}  // namespace zandori::touch
