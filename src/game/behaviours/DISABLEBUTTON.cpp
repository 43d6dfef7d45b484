/*
 * Looks the panel up by name at each click and does nothing when none is found.
 */
#include "game/behaviours/DISABLEBUTTON.hpp"

namespace zandori::game {

void DISABLEBUTTON::OnButtonClicked() {
    if (GameObject* panel = world().Find("QUIT PANEL")) panel->SetActive(false);
}

void DISABLEBUTTON::reflect(Reflect<DISABLEBUTTON>& r) { r.method("OnButtonClicked", &DISABLEBUTTON::OnButtonClicked); }

}  // namespace zandori::game
