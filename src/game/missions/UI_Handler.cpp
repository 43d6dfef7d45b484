/*
 * Sets the scene up in Start: the chosen car goes to pos, the layout saved under "Game" is
 * applied, and the panels are hidden.
 */
#include "game/missions/UI_Handler.hpp"

#include "engine/World.hpp"
#include "engine/prefs/PreferencesStore.hpp"
#include "game/missions/ModeHandlerSupport.hpp"

namespace zandori::game {

void UI_Handler::Start() {
    // The callback ignores the car index, since pos serves whichever car was chosen.
    modes::activateChosenCar(players, Cam, [this](GameObject& car, long long) { SetPlayerPosition(car, *pos); });
    // A fresh install reads 0: the steering wheel.
    GameController(world().prefs().GetInt("Game", 0));
    hidePanels();
}

void UI_Handler::GameController(int32_t index) { modes::applyControlLayout(index); }

void UI_Handler::reflect(Reflect<UI_Handler>& r) {
    reflectPanels(r);
    r.field("pos", &UI_Handler::pos).method("GameController", &UI_Handler::GameController);
}

}  // namespace zandori::game
