/*
 * Offers a single reflected method that changes the active state of up to two objects, skipping a
 * reference that resolves to nothing.
 */
#include "game/behaviours/SceneObjectController.hpp"

namespace zandori::game {

void SceneObjectController::EnableAndDisableObjects() {
    if (GameObject* o = objectToEnable.get()) o->SetActive(true);
    // Hiding comes second, so an object set in both fields ends up hidden.
    if (GameObject* o = objectToDisable.get()) o->SetActive(false);
}

void SceneObjectController::reflect(Reflect<SceneObjectController>& r) {
    r.field("objectToEnable", &SceneObjectController::objectToEnable)
        .field("objectToDisable", &SceneObjectController::objectToDisable)
        .method("EnableAndDisableObjects", &SceneObjectController::EnableAndDisableObjects);
}

}  // namespace zandori::game
