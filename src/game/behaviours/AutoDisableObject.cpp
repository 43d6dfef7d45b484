/*
 * Runs a one-way sequence of waiting, shown and finished, driven by two countdowns in Update.
 */
#include "game/behaviours/AutoDisableObject.hpp"

namespace zandori::game {

void AutoDisableObject::Start() { enableTimer = enableInterval; }

void AutoDisableObject::Update() {
    if (hasOccurred) return;
    const float dt = Time::deltaTime();
    if (!isEnabled) {
        enableTimer -= dt;
        if (enableTimer <= 0) {
            objectToToggle->SetActive(true);
            isEnabled = true;
            // The second countdown starts full here and first shrinks on the next frame. With the
            // defaults the object appears at about 3 seconds and hides at about 5.
            disableTimer = disableAfter;
        }
    } else {
        disableTimer -= dt;
        if (disableTimer <= 0) {
            objectToToggle->SetActive(false);
            isEnabled = false;
            hasOccurred = true;
        }
    }
}

void AutoDisableObject::reflect(Reflect<AutoDisableObject>& r) {
    r.field("objectToToggle", &AutoDisableObject::objectToToggle)
        .field("enableInterval", &AutoDisableObject::enableInterval)
        .field("disableAfter", &AutoDisableObject::disableAfter);
}

}  // namespace zandori::game
