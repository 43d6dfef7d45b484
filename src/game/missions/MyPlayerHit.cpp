/*
 * Destroys the whole object, not just this component, when a collider tagged "Player" enters.
 */
#include "game/missions/MyPlayerHit.hpp"

#include "engine/Physics.hpp"
#include "engine/World.hpp"

namespace zandori::game {

void MyPlayerHit::OnTriggerEnter(Collider& other) {
    if (other.gameObject().CompareTag("Player")) world().Destroy(gameObject());
}

}  // namespace zandori::game
