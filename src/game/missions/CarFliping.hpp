#pragma once
#include "engine/Component.hpp"
#include "engine/GameObject.hpp"

namespace zandori {
class Button;
}

namespace zandori::game {

/// The flip button: stands the car upright at a spawn point, then keeps the
/// button disabled for a cool-down.
class CarFliping : public Component {
public:
    Ref<Transform> objectToTransform;  // normally the player's car
    Ref<Transform> spawnPoint;
    Ref<Button> teleportButton;
    float teleportDelay = 3;  // cool-down, seconds of game time

    void Start() override;
    void TeleportButtonClicked();
    TimedRoutine TeleportRoutine();

    bool teleporting() const { return isTeleporting; }
    static void reflect(Reflect<CarFliping>& r);

private:
    bool isTeleporting = false;
};

}  // namespace zandori::game
