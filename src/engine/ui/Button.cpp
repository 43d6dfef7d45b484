#include "engine/ui/Button.hpp"

namespace zandori {

bool Button::Click() {
    if (!IsInteractable()) return false;
    onClick.Invoke();
    return true;
}

void Button::reflect(Reflect<Button>& r) { r.field("onClick", &Button::onClick); }

}  // namespace zandori
