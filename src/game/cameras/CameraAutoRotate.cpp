#include "game/cameras/CameraAutoRotate.hpp"

#include <algorithm>

namespace zandori::game {

float CameraAutoRotate::ClampAngle(float angle, float min, float max) {
    if (angle < 0) angle += 360;
    if (angle > 360) angle -= 360;
    return std::min(std::max(angle, min), std::max(min, max));
}

void CameraAutoRotate::Update() {
    Transform* t = target.get();
    if (!t) {
        world().log().warning("Camera target is not set!");
        return;
    }
    const float a = ClampAngle(transform().eulerAngles().y + rotationSpeed * Time::deltaTime(), minRotationAngle,
                               maxRotationAngle);
    // The offset turns by the whole yaw a, not by this frame's share of it:
    // limits of 0 and 0 hold the camera still wherever it stands.
    const Vec3 centre = t->position();
    transform().setPosition(centre + math::angleAxis(a, math::up) * (transform().position() - centre));
    transform().LookAt(centre);
}

void CameraAutoRotate::reflect(Reflect<CameraAutoRotate>& r) {
    r.field("target", &CameraAutoRotate::target)
        .field("rotationSpeed", &CameraAutoRotate::rotationSpeed)
        .field("minRotationAngle", &CameraAutoRotate::minRotationAngle)
        .field("maxRotationAngle", &CameraAutoRotate::maxRotationAngle);
}

}  // namespace zandori::game
