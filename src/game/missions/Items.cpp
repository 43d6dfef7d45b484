#include "game/missions/Items.hpp"

#include "engine/Physics.hpp"
#include "engine/World.hpp"
#include "engine/scene/Camera.hpp"
#include "engine/scene/ParticleSystem.hpp"
#include "game/data/CoinBarController.hpp"
#include "game/data/HiddenData.hpp"
#include "game/data/Balance.hpp"

namespace zandori::game {

namespace {
constexpr int32_t kPickupCoins = 30;
}

void Items::Start() {
    // The effect lives on the main camera, so every pickup shares it.
    if (Camera* cam = Camera::main()) particleSystem = cam->gameObject().GetComponentInChildren<ParticleSystem>();
    if (auto* ps = particleSystem.get()) ps->Stop();
}

void Items::OnTriggerEnter(Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    PlayParticleEffect();
    HiddenData& data = HiddenData::Instance();
    data.Coins(addToBalance(data.Coins(), kPickupCoins));
    CoinBarController::instance->CollectItem();
    gameObject().SetActive(false);
    // The scheduled stop falls due in the same frame; delayed calls run before
    // the frame's destroys, so the shared effect is always stopped.
    world().Destroy(gameObject(), particleDuration);
}

void Items::PlayParticleEffect() {
    auto* ps = particleSystem.get();
    if (!ps || isParticlePlaying) return;
    ps->Play();
    isParticlePlaying = true;
    Invoke("StopParticleEffect", particleDuration);
}

void Items::StopParticleEffect() {
    auto* ps = particleSystem.get();
    if (!ps || !isParticlePlaying) return;
    ps->Stop();
    isParticlePlaying = false;
}

void Items::reflect(Reflect<Items>& r) {
    r.field("particleDuration", &Items::particleDuration)
        .method("PlayParticleEffect", &Items::PlayParticleEffect)
        .method("StopParticleEffect", &Items::StopParticleEffect);
}

}  // namespace zandori::game
