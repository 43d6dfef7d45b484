/*
 * Sets the scene's objects for free driving when enabled; Start then picks the saved car and
 * places it.
 */
#include "game/missions/Free_Mode.hpp"

#include "game/missions/ModeHandlerSupport.hpp"

namespace zandori::game {

void Free_Mode::OnEnable() {
    Point_Off->SetActive(false);
    S->SetActive(false);
    S1->SetActive(false);
    S2->SetActive(true);
}

void Free_Mode::Start() {
    // `pos` is indexed by the car here, not by the mission: saved car 2 starts at `pos[2]`, so the
    // list needs an entry for each car that can be chosen.
    modes::activateChosenCar(players, Cam, [this](GameObject& car, long long j) { SetPlayerPosition(car, *at(pos, j)); });
}

void Free_Mode::SetPlayerPosition(GameObject& player, Transform& spawnPoint) { modes::placeAt(player, spawnPoint); }

void Free_Mode::reflect(Reflect<Free_Mode>& r) {
    using M = Free_Mode;
    r.field("S", &M::S)
        .field("S1", &M::S1)
        .field("S2", &M::S2)
        .field("Point_Off", &M::Point_Off)
        .field("Spawner", &M::Spawner)
        .field("players", &M::players)
        .field("Cam", &M::Cam)
        .field("pos", &M::pos);
}

}  // namespace zandori::game
