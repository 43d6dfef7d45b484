/*
 * Turns a finger's position into a stick vector and moves the optional knob to match. Each Update
 * asks holdingPress for the press that owns the stick, remembers its finger, and scales its offset
 * from the centre. Without such a press, without a rectangle, or on disable, release clears the
 * finger and vector and puts the knob back.
 */
#include "packages/touch/TouchJoystick.hpp"

#include <algorithm>

#include "engine/World.hpp"
#include "engine/ui/RectTransform.hpp"

namespace zandori::touch {

const Touch* holdingPress(std::span<const Touch> presses, std::optional<int> finger, const RectTransform& area) {
    const Touch* holding = nullptr;
    // A known finger is matched by id alone; if it is missing, the result is null and no other
    // press is considered in its place.
    if (finger) {
        for (const Touch& t : presses)
            if (t.fingerId == *finger) holding = &t;
        return holding;
    }
    for (const Touch& t : presses)
        if (t.phase == TouchPhase::Began && area.Contains(t.position)) return &t;
    return nullptr;
}

void TouchJoystick::reflect(Reflect<TouchJoystick>& r) {
    r.field("inputVector", &TouchJoystick::inputVector)
        .field("deadZone", &TouchJoystick::deadZone)
        .field("knob", &TouchJoystick::knob);
}

void TouchJoystick::Update() {
    const RectTransform* area = gameObject().GetComponent<RectTransform>();
    if (!area) {
        release();
        return;
    }
    const std::vector<Touch> presses = world().input().presses();
    const Touch* holding = holdingPress(presses, finger_, *area);
    if (!holding) {
        release();
        return;
    }
    finger_ = holding->fingerId;
    const Vec2 p = holding->position;
    const Vec4 r = area->screenRect();
    const float radius = 0.5f * std::min(std::abs(r.z), std::abs(r.w));
    // Written as a negation so that a NaN radius is caught along with zero, before the division
    // below.
    if (!(radius > 0)) {
        inputVector = Vec2{0};
        return;
    }
    const Vec2 centre{r.x + 0.5f * r.z, r.y + 0.5f * r.w};
    // In a 200 by 100 rectangle the radius is 50, so a finger 100 to the right gives (2, 0), which
    // is then shortened to (1, 0).
    Vec2 v = (p - centre) / radius;
    const float len = glm::length(v);
    if (!(len == len)) v = Vec2{0};  // a pointer position that is not a number
    else if (len > 1) v /= len;
    if (glm::length(v) < std::clamp(deadZone, 0.f, 1.f)) v = Vec2{0};
    inputVector = v;
    if (RectTransform* k = knob.get()) {
        // The rest position is taken once, before the first move; taking it again later would
        // record an already shifted knob.
        if (!knobTaken_) knobRest_ = k->rect, knobTaken_ = true;
        k->rect.x = knobRest_.x + v.x * radius;
        k->rect.y = knobRest_.y + v.y * radius;
    }
}

void TouchJoystick::OnDisable() { release(); }

void TouchJoystick::release() {
    finger_.reset();
    inputVector = Vec2{0};
    if (RectTransform* k = knob.get(); k && knobTaken_) k->rect = knobRest_;
}

}  // namespace zandori::touch
