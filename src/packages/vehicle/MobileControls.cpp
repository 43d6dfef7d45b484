/*
 * Turns fingers, tilt or the on-screen joystick into throttle, steering and handbrake values that
 * the cars read through Instance(). Update runs the whole path each frame: it shows the layout for
 * the chosen mode, takes one snapshot of the presses, and then computes the outputs for that mode.
 * The button tests and the steering wheel share that snapshot. The steering wheel also carries
 * state between frames: its angle, the finger holding it and that finger's last angle.
 */
#include "packages/vehicle/MobileControls.hpp"

#include <algorithm>
#include <cmath>

#include "engine/World.hpp"
#include "engine/ui/RectTransform.hpp"
#include "packages/touch/TouchJoystick.hpp"
#include "packages/vehicle/VehicleSettings.hpp"

namespace zandori::vehicle {

InstanceSlot<MobileControls> MobileControls::instance;

MobileControls* MobileControls::Instance() { return instance.get(); }

void MobileControls::OnEnable() {
    if (!instance.get()) instance = this;
}

void MobileControls::reflect(Reflect<MobileControls>& r) {
    r.field("gasButton", &MobileControls::gasButton)
        .field("brakeButton", &MobileControls::brakeButton)
        .field("handbrakeButton", &MobileControls::handbrakeButton)
        .field("leftButton", &MobileControls::leftButton)
        .field("rightButton", &MobileControls::rightButton)
        .field("tiltAngle", &MobileControls::tiltAngle)
        .field("steeringWheel", &MobileControls::steeringWheel)
        .field("steeringWheelMaxAngle", &MobileControls::steeringWheelMaxAngle)
        .field("steeringWheelReturnSpeed", &MobileControls::steeringWheelReturnSpeed)
        .field("joystick", &MobileControls::joystick)
        .field("touchLayout", &MobileControls::touchLayout)
        .field("tiltLayout", &MobileControls::tiltLayout)
        .field("steeringWheelLayout", &MobileControls::steeringWheelLayout)
        .field("joystickLayout", &MobileControls::joystickLayout)
        .field("throttleInput", &MobileControls::throttleInput)
        .field("steerInput", &MobileControls::steerInput)
        .field("handbrakeInput", &MobileControls::handbrakeInput)
        .field("steeringWheelAngle", &MobileControls::steeringWheelAngle);
}

bool MobileControls::pressed(const Ref<RectTransform>& button) const {
    const RectTransform* r = button.get();
    // A button in a hidden layout does not count, even with a finger over its place.
    if (!r || !r->isActiveAndEnabled()) return false;
    // Any finger on it presses it: one thumb on the gas, the other steering.
    for (const Touch& t : presses_)
        if (r->Contains(t.position)) return true;
    return false;
}

void MobileControls::showLayout(int mode) {
    // Objects are switched on a change of mode, not every frame. shownMode_ starts at -1, so the
    // first mode from 0 to 3 gets applied; a number outside that range hides all four layouts.
    if (mode == shownMode_) return;
    shownMode_ = mode;
    const Ref<GameObject>* layouts[] = {&touchLayout, &tiltLayout, &steeringWheelLayout, &joystickLayout};
    for (int i = 0; i < 4; ++i)
        if (GameObject* o = layouts[i]->get()) o->SetActive(i == mode);
}

float MobileControls::wheelSteer() {
    const RectTransform* wheel = steeringWheel.get();
    // The floor of 1 keeps the divisions below away from zero.
    const float maxAngle = std::max(1.f, steeringWheelMaxAngle);
    // Only a finger that lands on the wheel takes it; the wheel then follows
    // that finger wherever it goes, whatever the others do.
    const Touch* holding =
        wheel && wheel->isActiveAndEnabled() ? touch::holdingPress(presses_, wheelFinger_, *wheel) : nullptr;
    if (!holding) {
        wheelFinger_.reset();
        // At 540 degrees per second a wheel at 270 is straight again after half a second. Steering
        // follows the returning wheel instead of dropping to 0 at once.
        steeringWheelAngle =
            math::moveTowards(steeringWheelAngle, 0.f, std::max(0.f, steeringWheelReturnSpeed) * Time::deltaTime());
        return steeringWheelAngle / maxAngle;
    }
    // The rectangle is x, y, width, height.
    const Vec4 r = wheel->screenRect();
    const Vec2 centre{r.x + 0.5f * r.z, r.y + 0.5f * r.w};
    const Vec2 d = holding->position - centre;
    const float angle = glm::degrees(std::atan2(d.y, d.x));
    // The first frame of a hold records the finger's angle without turning anything, so the wheel
    // does not jump to where it was touched.
    if (!wheelFinger_) {
        wheelFinger_ = holding->fingerId;
        lastPointerAngle_ = angle;
    } else if (std::isfinite(angle)) {
        // Screen angles grow anticlockwise; the wheel counts clockwise, as a right turn.
        float delta = lastPointerAngle_ - angle;
        // Takes the short way round where atan2 wraps. From 179 to -179 degrees the raw difference
        // is 358; less 360 it is -2, a small anticlockwise turn.
        if (delta > 180) delta -= 360;
        if (delta < -180) delta += 360;
        // Clamping the running sum means a finger that went past the stop turns the wheel back as
        // soon as it reverses.
        steeringWheelAngle = std::clamp(steeringWheelAngle + delta, -maxAngle, maxAngle);
        lastPointerAngle_ = angle;
    }
    return steeringWheelAngle / maxAngle;
}

void MobileControls::Update() {
    const int mode = static_cast<int>(VehicleSettings::Instance().mobileControllerType);
    showLayout(mode);
    // Has to come before pressed() and wheelSteer(), which read this copy.
    presses_ = world().input().presses();
    // Gas and brake together cancel out to 0.
    const float pedal = (pressed(gasButton) ? 1.f : 0.f) - (pressed(brakeButton) ? 1.f : 0.f);
    // Read ahead of the switch, so this button counts in the joystick layout too.
    handbrakeInput = pressed(handbrakeButton);
    switch (mode) {
        case 0:
            throttleInput = pedal;
            steerInput = (pressed(rightButton) ? 1.f : 0.f) - (pressed(leftButton) ? 1.f : 0.f);
            break;
        case 1: {
            throttleInput = pedal;
            const Vec3 g = world().input().acceleration();
            const float len = glm::length(g);
            // Dividing by the length leaves the direction alone, whatever the strength of the
            // reading. A ratio of 0.5 is 30 degrees, full steering at the default tiltAngle; 15
            // degrees gives half. A near-zero reading has no direction and steers straight.
            const float sideways = len > 1e-6f ? glm::degrees(std::asin(std::clamp(g.x / len, -1.f, 1.f))) : 0.f;
            steerInput = std::isfinite(sideways) ? std::clamp(sideways / std::max(1.f, tiltAngle), -1.f, 1.f) : 0.f;
            break;
        }
        case 2:
            throttleInput = pedal;
            steerInput = wheelSteer();
            break;
        case 3:
            if (const touch::TouchJoystick* j = joystick.get(); j && j->isActiveAndEnabled()) {
                throttleInput = std::clamp(j->Vertical(), -1.f, 1.f);
                steerInput = std::clamp(j->Horizontal(), -1.f, 1.f);
            } else {
                throttleInput = steerInput = 0;
            }
            break;
        default:
            throttleInput = steerInput = 0;
            handbrakeInput = false;
            break;
    }
    // Leaving the steering wheel mode drops the finger and the angle, so coming back to it starts
    // straight.
    if (mode != 2) wheelFinger_.reset(), steeringWheelAngle = 0;
}

void MobileControls::OnDisable() {
    // Hand over to another active one, if there is one.
    if (instance == this) instance = world().FindObjectOfType<MobileControls>();
    // The outputs are public and would otherwise keep their last values while Update no longer
    // runs.
    throttleInput = steerInput = 0;
    handbrakeInput = false;
    wheelFinger_.reset();
    steeringWheelAngle = 0;
}

}  // namespace zandori::vehicle
