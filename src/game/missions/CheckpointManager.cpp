#include "game/missions/CheckpointManager.hpp"

#include "engine/Physics.hpp"
#include "engine/SceneDataError.hpp"

namespace zandori::game {

void CheckpointManager::OnTriggerEnter(Collider& other) {
    if (!other.gameObject().CompareTag("respawn")) return;
    // The pose is copied now: a checkpoint moved later still respawns where it was passed.
    Transform& t = other.gameObject().transform();
    latestCheckpoint = &t;
    respawnPosition = t.position();
    respawnRotation = t.rotation();
}

void CheckpointManager::RespawnPlayer(GameObject* player) {
    if (!player) throw SceneDataError("RespawnPlayer needs the player's object");
    Transform& t = player->transform();
    if (!latestCheckpoint) {
        // Nothing passed yet (or the checkpoint is gone): back to the origin,
        // and the car keeps whatever speed it had.
        t.setPosition(Vec3{0});
        t.setRotation(Quat{1, 0, 0, 0});
        return;
    }
    t.setPosition(respawnPosition);
    t.setRotation(respawnRotation);
    if (auto* rb = player->GetComponent<Rigidbody>()) {
        rb->velocity = Vec3{0};
        rb->angularVelocity = Vec3{0};
    }
}

void CheckpointManager::reflect(Reflect<CheckpointManager>& r) {
    r.field("fallThreshold", &CheckpointManager::fallThreshold)
        .method("RespawnPlayer", &CheckpointManager::RespawnPlayer);
}

}  // namespace zandori::game
