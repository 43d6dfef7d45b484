#include "game/behaviours/ParticlesPlayer.hpp"

#include "engine/Physics.hpp"

namespace zandori::game {

// Only the collider's own object counts: a tagged parent does not.
void ParticlesPlayer::OnTriggerEnter(Collider& other) {
    if (other.gameObject().CompareTag("Player")) objectToEnable->SetActive(true);
}

void ParticlesPlayer::reflect(Reflect<ParticlesPlayer>& r) {
    r.field("objectToEnable", &ParticlesPlayer::objectToEnable);
}

}  // namespace zandori::game
