#include "game/missions/PlayerRespawn.hpp"

#include "engine/Events.hpp"
#include "engine/World.hpp"
#include "engine/ui/Button.hpp"
#include "game/missions/CheckpointManager.hpp"

namespace zandori::game {

void PlayerRespawn::Start() {
    checkpointManager = world().FindObjectOfType<CheckpointManager>();
    // Wired like an editor call, so a failure is reported the way the engine
    // reports every other scene-data error, and the button holds only a weak
    // handle on this object.
    PersistentCall call;
    call.target = &gameObject();
    call.component = type();
    call.method = type() ? type()->findMethod("RespawnButtonClick") : nullptr;
    if (!call.method) throw SceneDataError("PlayerRespawn is not registered");
    respawnButton->onClick.calls.push_back(std::move(call));
}

void PlayerRespawn::Update() {
    if (transform().position().y < checkpointManager->fallThreshold) checkpointManager->RespawnPlayer(&gameObject());
}

void PlayerRespawn::RespawnButtonClick() { checkpointManager->RespawnPlayer(&gameObject()); }

void PlayerRespawn::reflect(Reflect<PlayerRespawn>& r) {
    r.field("respawnButton", &PlayerRespawn::respawnButton)
        .method("RespawnButtonClick", &PlayerRespawn::RespawnButtonClick);
}

}  // namespace zandori::game
