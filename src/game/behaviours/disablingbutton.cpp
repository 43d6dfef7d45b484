/*
 * Start wires three buttons to the methods below, which set the active state of the listed objects
 * and decide when the back button can be used. The enable and back buttons must be set in the
 * scene, while entries of the object list may be empty.
 */
#include "game/behaviours/disablingbutton.hpp"

namespace zandori::game {

void disablingbutton::Start() {
    // The buttons may outlive this component: the listeners hold it weakly.
    const Ref<disablingbutton> self(this);
    // Builds a listener from a member function; a click after this component is gone finds no
    // object and does nothing.
    auto on = [self](void (disablingbutton::*op)()) {
        return [self, op] {
            if (auto* c = self.get()) (c->*op)();
        };
    };
    Button* own = gameObject().GetComponent<Button>();
    if (!own) throw SceneDataError("disablingbutton needs a Button on its own object");
    own->onClick.AddListener(on(&disablingbutton::DisableObjects));
    enableButton->onClick.AddListener(on(&disablingbutton::EnableObjects));
    backButton->onClick.AddListener(on(&disablingbutton::EnableButton));
    // The back button starts unusable until one of the methods below releases it.
    backButton->interactable = false;
}

void disablingbutton::DisableObjects() {
    for (const Ref<GameObject>& ref : objectsToToggle)
        if (GameObject* o = ref.get()) o->SetActive(false);
    backButton->interactable = true;
}

void disablingbutton::EnableObjects() {
    bool anyHidden = false;
    for (const Ref<GameObject>& ref : objectsToToggle)
        if (GameObject* o = ref.get()) {
            // The flag has to be read before SetActive(true), which would hide the evidence.
            anyHidden = anyHidden || !o->activeSelf();
            o->SetActive(true);
        }
    // An empty list also counts as nothing hidden, so the back button is released.
    if (!anyHidden) backButton->interactable = true;
}

void disablingbutton::EnableButton() { backButton->interactable = true; }

void disablingbutton::reflect(Reflect<disablingbutton>& r) {
    r.field("objectsToToggle", &disablingbutton::objectsToToggle)
        .field("enableButton", &disablingbutton::enableButton)
        .field("backButton", &disablingbutton::backButton)
        .method("DisableObjects", &disablingbutton::DisableObjects)
        .method("EnableObjects", &disablingbutton::EnableObjects)
        .method("EnableButton", &disablingbutton::EnableButton);
}

}  // namespace zandori::game
