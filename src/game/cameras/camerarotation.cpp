/*
 * Reacts only to colliders whose object is tagged as the player, switching an object and the
 * global time scale together.
 */
#include "game/cameras/camerarotation.hpp"

#include "engine/Physics.hpp"

namespace zandori::game {

void camerarotation::OnTriggerEnter(Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    enableObject->SetActive(true);
    Time::setTimeScale(0.5f);
}

void camerarotation::OnTriggerExit(Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    enableObject->SetActive(false);
    // Sets normal speed outright, not the scale found on entry.
    Time::setTimeScale(1);
}

void camerarotation::reflect(Reflect<camerarotation>& r) { r.field("enableObject", &camerarotation::enableObject); }

}  // namespace zandori::game
