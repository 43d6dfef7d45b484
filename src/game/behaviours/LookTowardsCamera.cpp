#include "game/behaviours/LookTowardsCamera.hpp"

namespace zandori::game {

void LookTowardsCamera::OnEnable() {
    if (GameObject* cam = world().FindWithTag(CameraTag)) Targt = cam->transform();
}

void LookTowardsCamera::Update() {
    if (Transform* t = Targt.get()) {
        transform().LookAt(*t, math::up);
        return;
    }
    // No camera yet (or it went away): look again; the turn starts next frame.
    if (GameObject* cam = world().FindWithTag(CameraTag)) Targt = cam->transform();
}

void LookTowardsCamera::reflect(Reflect<LookTowardsCamera>& r) { r.field("Targt", &LookTowardsCamera::Targt); }

}  // namespace zandori::game
