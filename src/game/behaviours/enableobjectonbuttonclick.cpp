/*
 * Two reflected methods change the active flag of one object, which the scene has to set because
 * neither checks the reference.
 */
#include "game/behaviours/enableobjectonbuttonclick.hpp"

namespace zandori::game {

// Reads the object's own flag, so two calls restore the starting state.
void enableobjectonbuttonclick::ToggleObject() { objectToToggle->SetActive(!objectToToggle->activeSelf()); }

void enableobjectonbuttonclick::DisableObject() { objectToToggle->SetActive(false); }

void enableobjectonbuttonclick::reflect(Reflect<enableobjectonbuttonclick>& r) {
    r.field("objectToToggle", &enableobjectonbuttonclick::objectToToggle)
        .method("ToggleObject", &enableobjectonbuttonclick::ToggleObject)
        .method("DisableObject", &enableobjectonbuttonclick::DisableObject);
}

}  // namespace zandori::game
