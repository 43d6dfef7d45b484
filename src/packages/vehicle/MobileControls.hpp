#pragma once
#include <optional>
#include <vector>

#include "engine/Component.hpp"
#include "engine/Input.hpp"
#include "engine/Math.hpp"
#include "engine/Ref.hpp"
#include "engine/Slots.hpp"

namespace zandori {
class RectTransform;
}
namespace zandori::touch {
class TouchJoystick;
}

namespace zandori::vehicle {

/// The phone's driving controls. Which layout is shown and read follows
/// VehicleSettings' mobile controller: touch buttons (0), tilt (1), a steering
/// wheel (2) or a joystick (3). Every widget is optional; the cars add what
/// it reads to the keyboard's axes. Every finger on the screen counts (the
/// mouse pointer while none does), so a pedal and the steering work together.
class MobileControls : public Component {
public:
    // Pedals and buttons, read in every layout but the joystick's.
    Ref<RectTransform> gasButton, brakeButton, handbrakeButton;
    // Touch buttons: steering left and right.
    Ref<RectTransform> leftButton, rightButton;
    // Tilt: degrees of sideways tilt that give full steering.
    float tiltAngle = 30;
    // Steering wheel: turned by dragging around its centre, back to straight
    // at steeringWheelReturnSpeed once let go.
    Ref<RectTransform> steeringWheel;
    float steeringWheelMaxAngle = 270;
    float steeringWheelReturnSpeed = 540;
    // Joystick: x steers, y is the pedal.
    Ref<touch::TouchJoystick> joystick;
    // The layouts' root objects; the one in use is shown, the others hidden.
    Ref<GameObject> touchLayout, tiltLayout, steeringWheelLayout, joystickLayout;

    // What the car reads, refreshed every frame.
    float throttleInput = 0;  // -1 (brake, reverse) .. 1
    float steerInput = 0;     // -1 (left) .. 1 (right)
    bool handbrakeInput = false;
    float steeringWheelAngle = 0;  // degrees, clockwise

    /// The active MobileControls: each publishes itself when it is activated
    /// (the first one active wins), so the cars' every step asks no search.
    static MobileControls* Instance();
    static InstanceSlot<MobileControls> instance;

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    static void reflect(Reflect<MobileControls>& r);

private:
    bool pressed(const Ref<RectTransform>& button) const;
    void showLayout(int mode);
    float wheelSteer();
    std::vector<Touch> presses_;     // this frame's fingers (or the mouse)
    std::optional<int> wheelFinger_;  // the finger turning the wheel
    float lastPointerAngle_ = 0;
    int shownMode_ = -1;
};

}  // namespace zandori::vehicle
