#pragma once
#include "engine/Component.hpp"

namespace zandori {
class ParticleSystem;
}

namespace zandori::game {

/// A coin pickup: pays 30 coins, counts on the coin bar, flashes the camera's
/// effect and goes away.
class Items : public Component {
public:
    float particleDuration = 2;  // how long the effect plays, and when the pickup is destroyed

    void Start() override;
    void OnTriggerEnter(Collider& other) override;
    void PlayParticleEffect();
    void StopParticleEffect();

    bool particlePlaying() const { return isParticlePlaying; }
    static void reflect(Reflect<Items>& r);

private:
    Ref<ParticleSystem> particleSystem;
    bool isParticlePlaying = false;
};

}  // namespace zandori::game
