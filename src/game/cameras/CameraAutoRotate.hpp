#pragma once
#include "engine/World.hpp"

namespace zandori::game {

/// The showcase camera: it swings its offset from the target about the
/// vertical through the target and keeps looking at it.
class CameraAutoRotate : public Component {
public:
    Ref<Transform> target;
    float rotationSpeed = 20;  // degrees per game second
    float minRotationAngle = 0;
    float maxRotationAngle = 360;

    void Update() override;

    /// Brings an angle below 0 or above 360 back by one turn, then clamps it to
    /// min..max (min wins when the limits are crossed).
    static float ClampAngle(float angle, float min, float max);

    static void reflect(Reflect<CameraAutoRotate>& r);
};

}  // namespace zandori::game
