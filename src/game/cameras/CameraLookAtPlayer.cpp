/*
 * Start finds the tagged object and records the time scale; LateUpdate then sets the slowed scale
 * and aims at the object each frame, or does nothing if it is gone.
 */
#include "game/cameras/CameraLookAtPlayer.hpp"

namespace zandori::game {

void CameraLookAtPlayer::Start() {
    player = world().FindWithTag(playerTag);
    originalTimeScale = Time::timeScale();
    watching_ = player.get() != nullptr;
    if (!watching_)
        world().log().warning("CameraLookAtPlayer: player object not found (no active object tagged \"" + playerTag +
                              "\")");
}

void CameraLookAtPlayer::LateUpdate() {
    GameObject* p = player.get();
    if (!p) return;
    // From a recorded scale of 1 this gives 0.5 for any slowMoAmount; from 0.5, with the default
    // amount, it gives 0.25.
    Time::setTimeScale(0.5f - slowMoAmount + slowMoAmount * originalTimeScale);
    transform().LookAt(p->transform());
}

void CameraLookAtPlayer::OnDisable() {
    if (watching_) Time::setTimeScale(originalTimeScale);
}

void CameraLookAtPlayer::reflect(Reflect<CameraLookAtPlayer>& r) {
    r.field("playerTag", &CameraLookAtPlayer::playerTag)
        .field("slowMoAmount", &CameraLookAtPlayer::slowMoAmount)
        .field("player", &CameraLookAtPlayer::player)
        .field("originalTimeScale", &CameraLookAtPlayer::originalTimeScale);
}

}  // namespace zandori::game
