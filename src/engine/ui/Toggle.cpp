/*
 * Holds an on/off state and tells listeners when it changes; Click() goes through SetIsOn(), so a
 * press notifies as well.
 */
#include "engine/ui/Toggle.hpp"

namespace zandori {

void Toggle::SetIsOn(bool on) {
    if (on == isOn) return;
    // Stored first, so a listener that reads isOn sees the new state.
    isOn = on;
    onValueChanged.Invoke(isOn);
}

bool Toggle::Click() {
    if (!IsInteractable()) return false;
    SetIsOn(!isOn);
    return true;
}

void Toggle::reflect(Reflect<Toggle>& r) {
    r.field("isOn", &Toggle::isOn)
        .field("onValueChanged", &Toggle::onValueChanged)
        .method("SetIsOn", &Toggle::SetIsOn)
        .method("SetIsOnWithoutNotify", &Toggle::SetIsOnWithoutNotify);
}

}  // namespace zandori
