/*
 * Turns a press on a usable button into a call of its listeners.
 */
#include "engine/ui/Button.hpp"

#include "engine/World.hpp"

namespace zandori {

bool Button::Click() {
    if (!IsInteractable()) return false;
    // Reported before the listeners run, and only for a press made outside a frame.
    if (!world().inFrame()) world().input().notifyClick(gameObject().path());
    onClick.Invoke();
    return true;
}

void Button::reflect(Reflect<Button>& r) { r.field("onClick", &Button::onClick); }

}  // namespace zandori
