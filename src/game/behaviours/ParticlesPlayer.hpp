#pragma once
#include "engine/World.hpp"

namespace zandori::game {

/// Switches an effect on when the player's car touches this trigger volume.
class ParticlesPlayer : public Component {
public:
    Ref<GameObject> objectToEnable;

    void OnTriggerEnter(Collider& other) override;

    static void reflect(Reflect<ParticlesPlayer>& r);
};

}  // namespace zandori::game
