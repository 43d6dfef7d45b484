#pragma once
#include "engine/World.hpp"

namespace zandori::game {

/// Puts one temporary copy of a template into the scene, under this object,
/// and removes it again after a while.
class SpawnManager : public Component {
public:
    Ref<GameObject> templateToSpawn;  // "prefab:NAME"
    Vec3 spawnPosition{0};            // world position of the copy
    float destroyDelay = 8;           // seconds until the copy is removed

    void Start() override;

    static void reflect(Reflect<SpawnManager>& r);
};

}  // namespace zandori::game
