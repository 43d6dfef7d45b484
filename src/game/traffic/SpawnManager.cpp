#include "game/traffic/SpawnManager.hpp"

namespace zandori::game {

void SpawnManager::Start() {
    // Made under this object at once, so a copy too deep for the hierarchy is
    // refused as a spawn (a template holding its own spawner ends there).
    GameObject* copy = world().Instantiate(*templateToSpawn, spawnPosition, Quat{1, 0, 0, 0}, &transform());
    if (!copy) return;  // the world has said why
    world().Destroy(*copy, destroyDelay);
}

void SpawnManager::reflect(Reflect<SpawnManager>& r) {
    r.field("templateToSpawn", &SpawnManager::templateToSpawn)
        .spawns()
        .field("spawnPosition", &SpawnManager::spawnPosition)
        .field("destroyDelay", &SpawnManager::destroyDelay);
}

}  // namespace zandori::game
