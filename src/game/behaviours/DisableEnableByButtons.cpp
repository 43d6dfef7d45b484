/*
 * Switches two independent lists of objects, one on and one off, each by its own method. An empty
 * list does nothing, and an object in both lists keeps the state set by the last call.
 */
#include "game/behaviours/DisableEnableByButtons.hpp"

namespace zandori::game {

void DisableEnableByButtons::EnableObjects() {
    for (const Ref<GameObject>& o : objectsToEnable) o->SetActive(true);
}

void DisableEnableByButtons::DisableObjects() {
    for (const Ref<GameObject>& o : objectsToDisable) o->SetActive(false);
}

void DisableEnableByButtons::reflect(Reflect<DisableEnableByButtons>& r) {
    r.field("objectsToEnable", &DisableEnableByButtons::objectsToEnable)
        .field("objectsToDisable", &DisableEnableByButtons::objectsToDisable)
        .method("EnableObjects", &DisableEnableByButtons::EnableObjects)
        .method("DisableObjects", &DisableEnableByButtons::DisableObjects);
}

}  // namespace zandori::game
