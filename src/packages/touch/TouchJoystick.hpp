#pragma once
#include "engine/Component.hpp"
#include "engine/Math.hpp"
#include "engine/Ref.hpp"

namespace zandori {
class RectTransform;
}

namespace zandori::touch {

/// An on-screen stick. A drag that starts inside the object's rectangle moves
/// the stick: the input vector is the pointer's offset from the rectangle's
/// centre over half its shorter side, kept inside the unit circle; letting go
/// puts it back to (0, 0).
class TouchJoystick : public Component {
public:
    Vec2 inputVector{0};
    float deadZone = 0;       // offsets shorter than this share of the radius read as 0
    Ref<RectTransform> knob;  // optional: moved with the stick

    float Horizontal() const { return inputVector.x; }
    float Vertical() const { return inputVector.y; }
    bool dragging() const { return dragging_; }

    void Update() override;
    void OnDisable() override;
    static void reflect(Reflect<TouchJoystick>& r);

    /// The pointer key: held while a finger (or the mouse button) is down.
    static constexpr const char* kPointerKey = "Mouse0";

private:
    void release();
    bool dragging_ = false;
    Vec4 knobRest_{0};
    bool knobTaken_ = false;
};

}  // namespace zandori::touch
