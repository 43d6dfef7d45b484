/*
 * Start stores the world rotation and LateUpdate writes it back each frame, undoing turns
 * inherited from a parent.
 */
#include "game/cameras/FreezeCameraRotation.hpp"

namespace zandori::game {

void FreezeCameraRotation::Start() { originalRotation = transform().rotation(); }

void FreezeCameraRotation::LateUpdate() { transform().setRotation(originalRotation); }

void FreezeCameraRotation::reflect(Reflect<FreezeCameraRotation>& r) {
    r.field("originalRotation", &FreezeCameraRotation::originalRotation);
}

}  // namespace zandori::game
