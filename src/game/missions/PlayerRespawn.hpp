#pragma once
#include "engine/Component.hpp"
#include "engine/GameObject.hpp"

namespace zandori {
class Button;
}

namespace zandori::game {

class CheckpointManager;

/// Puts the player's car back at its last checkpoint when it falls below the
/// checkpoint manager's threshold, or when the respawn button is pressed.
class PlayerRespawn : public Component {
public:
    Ref<Button> respawnButton;

    void Start() override;
    void Update() override;
    void RespawnButtonClick();
    static void reflect(Reflect<PlayerRespawn>& r);

private:
    Ref<CheckpointManager> checkpointManager;
};

}  // namespace zandori::game
