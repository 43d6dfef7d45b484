/*
 * A touching collider is traced to the top of its hierarchy, and a root tagged "Player" earns the
 * achievement and, with `reposition` on, goes back to the spawn point held by GameplayManager.
 */
#include "game/missions/CheckOutOfBounds.hpp"

#include "game/drift/DriftSupport.hpp"
#include "game/drift/GameplayManager.hpp"

namespace zandori::game {

void CheckOutOfBounds::OnTriggerEnter(Collider& other) {
    GameObject& root = other.transform().root().gameObject();
    if (!root.CompareTag("Player")) return;
    UnlockDriftAchievement("Congrats, You Broke The Game!");
    // The achievement has been requested by now, so a volume with `reposition` off still grants
    // it.
    if (!reposition) return;
    Rigidbody* body = root.GetComponent<Rigidbody>();
    if (!body) throw SceneDataError("the car " + root.name() + " has no Rigidbody to stop");
    // Moving the transform does not cancel momentum; without this the car would arrive still
    // falling.
    body->velocity = Vec3(0);
    body->angularVelocity = Vec3(0);
    GameplayManager* race = GameplayManager::Instance();
    if (!race) throw SceneDataError("no GameplayManager in the scene to take the spawn point from");
    const Transform& spawn = race->spawnPoint->transform();
    root.transform().setPosition(spawn.position());
    root.transform().setRotation(spawn.rotation());
}

void CheckOutOfBounds::reflect(Reflect<CheckOutOfBounds>& r) { r.field("reposition", &CheckOutOfBounds::reposition); }

}  // namespace zandori::game
