/*
 * Places the camera relative to a target object once per frame. LateUpdate first looks for the
 * player's car if asked to, then place() computes the view for the current mode from the target's
 * world pose. SetTarget goes through place() as well, with a full blend, so a new target is framed
 * at once. heading_ remembers the last usable ground direction between calls and steers the
 * third-person and top views.
 */
#include "packages/vehicle/VehicleCamera.hpp"

#include <cmath>

#include "engine/World.hpp"
#include "packages/vehicle/VehicleController.hpp"
#include "packages/vehicle/VehicleSceneManager.hpp"

namespace zandori::vehicle {

void VehicleCamera::reflect(Reflect<VehicleCamera>& r) {
    r.field("target", &VehicleCamera::target)
        .field("followPlayer", &VehicleCamera::followPlayer)
        .field("cameraMode", &VehicleCamera::cameraMode)
        .field("TPSHeight", &VehicleCamera::TPSHeight)
        .field("TPSDistance", &VehicleCamera::TPSDistance)
        .field("TPSSmoothing", &VehicleCamera::TPSSmoothing)
        .field("TPSLookHeight", &VehicleCamera::TPSLookHeight)
        .field("topHeight", &VehicleCamera::topHeight)
        .field("hoodOffset", &VehicleCamera::hoodOffset)
        .method("SetTarget", static_cast<void (VehicleCamera::*)(GameObject*)>(&VehicleCamera::SetTarget))
        .method("ChangeCamera", &VehicleCamera::ChangeCamera);
}

void VehicleCamera::SetTarget(GameObject& newTarget) {
    target = Ref<GameObject>(newTarget);
    // A blend of 1 skips the smoothing, so the third-person view does not glide over from the old
    // target.
    place(1);
}

void VehicleCamera::SetTarget(GameObject* newTarget) {
    if (newTarget)
        SetTarget(*newTarget);
    else
        target = Ref<GameObject>();
}

void VehicleCamera::ChangeCamera(int mode) {
    // Refusing the number here leaves the current mode in force.
    if (mode < kThirdPerson || mode > kFixed) {
        world().log().warning(gameObject().path() + " (VehicleCamera): there is no camera mode " + std::to_string(mode));
        return;
    }
    cameraMode = mode;
}

void VehicleCamera::findPlayer() {
    GameObject* t = target.get();
    // A target that is still shown is kept, even if another car has become the active player
    // vehicle.
    if (t && t->activeInHierarchy()) return;
    GameObject* found = nullptr;
    if (VehicleController* car = VehicleSceneManager::activePlayerVehicle.get(); car && car->gameObject().activeInHierarchy())
        found = &car->gameObject();
    if (!found)
        for (VehicleController* car : world().FindObjectsOfType<VehicleController>())
            if (car->gameObject().CompareTag("Player")) {
                found = &car->gameObject();
                break;
            }
    // With no car found the old target stays. Skipping the same object avoids a needless jump.
    if (found && found != t) SetTarget(*found);
}

void VehicleCamera::LateUpdate() {
    if (followPlayer) findPlayer();
    const float dt = Time::deltaTime();
    // The exponential makes the glide independent of the frame rate: two half-length frames close
    // the same share of the gap as one whole one. At a smoothing of 6 and 1/60 s the share is
    // about 0.095.
    place(TPSSmoothing > 0 ? 1 - std::exp(-TPSSmoothing * dt) : 1.f);
}

void VehicleCamera::place(float blend) {
    GameObject* t = target.get();
    if (!t) return;
    Transform& cam = transform();
    Vec3 at;
    Quat turn;
    t->transform().worldPose(&at, &turn, nullptr);
    // Follow the car's heading on the ground, not its pitch or roll, so a bump
    // does not swing the view.
    const Vec3 f = turn * math::forward;
    // A car pointing almost straight up or down has no usable ground direction, so the last
    // heading is kept.
    if (Vec3 flat{f.x, 0, f.z}; glm::length(flat) > 1e-3f) heading_ = glm::normalize(flat);
    const Vec3 look = at + Vec3{0, TPSLookHeight, 0};
    switch (cameraMode) {
        case kThirdPerson: {
            // With the defaults, a car at the origin heading along +z puts the camera at (0, 2.5,
            // -6).
            const Vec3 wanted = at - heading_ * TPSDistance + Vec3{0, TPSHeight, 0};
            cam.setPosition(math::lerp(cam.position(), wanted, blend));
            cam.LookAt(look);
            break;
        }
        case kTop:
            cam.setPosition(at + Vec3{0, topHeight, 0});
            // The view direction is vertical, so the heading serves as the up direction and the
            // car points to the top of the screen.
            cam.setRotation(math::lookRotation(Vec3{0, -1, 0}, heading_));
            break;
        case kHood:
            // This view takes the full rotation and so pitches and rolls with the car.
            cam.setPosition(at + turn * hoodOffset);
            cam.setRotation(turn);
            break;
        default:
            cam.LookAt(look);
            break;
    }
}

}  // namespace zandori::vehicle
