#pragma once
#include "engine/World.hpp"

namespace zandori::game {

/// The look-around view from inside the cabin: the look input turns the parent
/// left and right and tilts this pivot up and down, within limits, and the main
/// camera sits on the pivot.
class CameraCabin : public Component {
public:
    Vec2 mouseLook{0, 0};  // degrees: x yaw, y pitch
    Vec2 smoothV{0, 0};
    float sensiticity = 1;
    float smoothing = 3;
    float maxY = 15, minY = -5;
    float maxX = 60, minX = -60;

    void Update() override;

    static void reflect(Reflect<CameraCabin>& r);
};

}  // namespace zandori::game
