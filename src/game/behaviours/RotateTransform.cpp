/*
 * Turns the object step by step each frame, through the transform reference that Awake has to
 * store before Update runs.
 */
#include "game/behaviours/RotateTransform.hpp"

namespace zandori::game {

void RotateTransform::Awake() { thisTransform = transform(); }

void RotateTransform::Update() {
    Transform& t = *thisTransform;
    // Scaled by frame time: 20 degrees per second over 0.05 s adds 1 degree.
    t.setLocalRotation(t.localRotation() * math::fromEuler(Speed * Time::deltaTime()));
}

void RotateTransform::reflect(Reflect<RotateTransform>& r) { r.field("Speed", &RotateTransform::Speed); }

}  // namespace zandori::game
