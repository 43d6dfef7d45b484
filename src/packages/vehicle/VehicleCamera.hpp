#pragma once
#include "engine/Component.hpp"
#include "engine/Math.hpp"
#include "engine/Ref.hpp"

namespace zandori::vehicle {

/// The player camera, on the camera's own object. It follows its target in
/// one of four views:
///   0 behind the car at TPSHeight over the ground and TPSDistance back, gliding
///     after it (TPSSmoothing per second; 0 sticks to it rigidly),
///   1 high above it, looking down,
///   2 on its bonnet, looking ahead,
///   3 fixed: stays where it is and keeps looking at the target.
class VehicleCamera : public Component {
public:
    static constexpr int kThirdPerson = 0, kTop = 1, kHood = 2, kFixed = 3;

    Ref<GameObject> target;
    /// With no target (or one that is no longer shown), follow the player's
    /// car: the package's active player vehicle, else the first car shown
    /// whose object is tagged "Player".
    bool followPlayer = false;
    int cameraMode = kThirdPerson;
    float TPSHeight = 2.5f;
    float TPSDistance = 6;
    float TPSSmoothing = 6;
    float TPSLookHeight = 1;  // how far above the car's origin the camera looks
    float topHeight = 25;
    Vec3 hoodOffset{0, 1.3f, 0.6f};  // in the car's own space

    /// Follows this object from now on; the camera jumps to its place behind it.
    void SetTarget(GameObject& newTarget);
    /// For scene wiring: an object path, or null to follow nothing.
    void SetTarget(GameObject* newTarget);
    /// One of the modes above; any other number is refused with a warning.
    void ChangeCamera(int mode);

    void LateUpdate() override;
    static void reflect(Reflect<VehicleCamera>& r);

private:
    void place(float blend);
    void findPlayer();
    Vec3 heading_{0, 0, 1};
};

}  // namespace zandori::vehicle
