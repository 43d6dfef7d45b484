#pragma once
#include "engine/World.hpp"

namespace zandori::game {

/// Holds its object at the world rotation it had before its first frame,
/// whatever its parent does (a camera riding on a car that rolls).
class FreezeCameraRotation : public Component {
public:
    Quat originalRotation{1, 0, 0, 0};

    void Start() override;
    void LateUpdate() override;

    static void reflect(Reflect<FreezeCameraRotation>& r);
};

}  // namespace zandori::game
