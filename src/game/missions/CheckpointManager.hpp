#pragma once
#include "engine/Component.hpp"
#include "engine/GameObject.hpp"

namespace zandori::game {

/// Rides on the player's car and remembers the last checkpoint it drove
/// through, so a fallen car can be put back on the road.
class CheckpointManager : public Component {
public:
    float fallThreshold = -10;  // below this height the car counts as fallen

    void OnTriggerEnter(Collider& other) override;
    /// Puts `player` at the last checkpoint, standing still; at the world
    /// origin when there is none.
    void RespawnPlayer(GameObject* player);

    Transform* latestCheckpointTransform() const { return latestCheckpoint.get(); }
    Vec3 savedPosition() const { return respawnPosition; }
    Quat savedRotation() const { return respawnRotation; }
    static void reflect(Reflect<CheckpointManager>& r);

private:
    Ref<Transform> latestCheckpoint;
    Vec3 respawnPosition{0};
    Quat respawnRotation{1, 0, 0, 0};
};

}  // namespace zandori::game
