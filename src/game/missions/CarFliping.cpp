#include "game/missions/CarFliping.hpp"

#include "engine/Events.hpp"
#include "engine/World.hpp"
#include "engine/ui/Button.hpp"

namespace zandori::game {

void CarFliping::Start() {
    // Wired like an editor call, so a failure is reported the way the engine
    // reports every other scene-data error, and the button holds only a weak
    // handle on this object.
    PersistentCall call;
    call.target = &gameObject();
    call.component = type();
    call.method = type() ? type()->findMethod("TeleportButtonClicked") : nullptr;
    if (!call.method) throw SceneDataError("CarFliping is not registered");
    teleportButton->onClick.calls.push_back(std::move(call));
}

void CarFliping::TeleportButtonClicked() {
    if (!isTeleporting) StartCoroutine(TeleportRoutine());
}

TimedRoutine CarFliping::TeleportRoutine() {
    isTeleporting = true;
    teleportButton->interactable = false;
    Transform& target = *objectToTransform;
    const Transform& spawn = *spawnPoint;
    target.setPosition(spawn.position());
    // Only the heading is kept, so a car lying on its roof ends up on its wheels.
    target.setRotation(math::fromEuler(Vec3{0, spawn.eulerAngles().y, 0}));
    co_await Seconds{teleportDelay};
    teleportButton->interactable = true;
    isTeleporting = false;
}

void CarFliping::reflect(Reflect<CarFliping>& r) {
    r.field("objectToTransform", &CarFliping::objectToTransform)
        .field("spawnPoint", &CarFliping::spawnPoint)
        .field("teleportButton", &CarFliping::teleportButton)
        .field("teleportDelay", &CarFliping::teleportDelay)
        .method("TeleportButtonClicked", &CarFliping::TeleportButtonClicked)
        .method("TeleportRoutine", &CarFliping::TeleportRoutine);
}

}  // namespace zandori::game
