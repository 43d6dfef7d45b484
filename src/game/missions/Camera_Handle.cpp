#include "game/missions/Camera_Handle.hpp"

#include "game/data/HiddenData.hpp"
#include "game/missions/ModeHandlerSupport.hpp"

namespace zandori::game {

void Camera_Handle::Start() {
    modes::activateChosenCar(players, Cam, [this](GameObject& car, long long) { CurrentPlyaer = &car; });
    // The race-track counter bounds the missions that have a start position
    // here; any other current mission leaves the car where the scene put it.
    const HiddenData& data = HiddenData::Instance();
    if (data.CurrentMission >= 0 && data.CurrentMission < data.Race_Track_Mission)
        SetPlayerPosition(*CurrentPlyaer, *at(pos, data.CurrentMission));
}

void Camera_Handle::SetPlayerPosition(GameObject& player, Transform& spawn) { modes::placeAt(player, spawn); }

void Camera_Handle::reflect(Reflect<Camera_Handle>& r) {
    using M = Camera_Handle;
    r.field("players", &M::players)
        .field("Cam", &M::Cam)
        .field("pos", &M::pos)
        .field("CurrentPlyaer", &M::CurrentPlyaer)
        .field("pos_current", &M::pos_current);
}

}  // namespace zandori::game
