/*
 * Makes one unrotated copy on start, adopts it and books its timed removal.
 */
#include "game/traffic/SpawnManager.hpp"

namespace zandori::game {

void SpawnManager::Start() {
    GameObject* copy = world().Instantiate(*templateToSpawn, spawnPosition, Quat{1, 0, 0, 0});
    if (!copy) return;  // the world has said why
    // Parented only after it has been placed, so spawnPosition is not taken as an offset from this
    // object.
    copy->transform().SetParent(&transform(), true);
    world().Destroy(*copy, destroyDelay);
}

void SpawnManager::reflect(Reflect<SpawnManager>& r) {
    r.field("templateToSpawn", &SpawnManager::templateToSpawn)
        .field("spawnPosition", &SpawnManager::spawnPosition)
        .field("destroyDelay", &SpawnManager::destroyDelay);
}

}  // namespace zandori::game
