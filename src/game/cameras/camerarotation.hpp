#pragma once
#include "engine/World.hpp"

namespace zandori::game {

/// A volume that switches a camera object on and slows time while the
/// player's car is inside it.
class camerarotation : public Component {
public:
    Ref<GameObject> enableObject;

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    static void reflect(Reflect<camerarotation>& r);
};

}  // namespace zandori::game
