/*
 * Starts a race by handing activateChosenCar a callback that moves the car to the entry of pos at
 * its index.
 */
#include "game/missions/Race_Track.hpp"

#include "engine/World.hpp"
#include "game/missions/ModeHandlerSupport.hpp"

namespace zandori::game {

void Race_Track::Start() {
    modes::activateChosenCar(players, Cam, [this](GameObject& car, long long j) { SetPlayerPosition(car, *at(pos, j)); });
    hidePanels();
}

void Race_Track::reflect(Reflect<Race_Track>& r) {
    reflectPanels(r);
    r.field("pos", &Race_Track::pos);
}

}  // namespace zandori::game
