/*
 * Switches the chosen car on in Start, then tries to put it on the tagged marker, at once and
 * through three delayed calls. Those calls share `pos_current`: a try that finds it empty only
 * searches, and a later one does the placing.
 */
#include "game/missions/EnablePlayerOfTrack.hpp"

#include "engine/World.hpp"
#include "game/data/HiddenData.hpp"
#include "game/missions/ModeHandlerSupport.hpp"

namespace zandori::game {

namespace {
constexpr const char* kStartMarker = "sp";
}

void EnablePlayerOfTrack::Start() {
    modes::activateChosenCar(players, Cam, [this](GameObject& car, long long) { CurrentPlyaer = &car; });
    const HiddenData& data = HiddenData::Instance();
    if (data.CurrentMission >= 0 && data.CurrentMission < data.Race_Track_Mission) SetPlayerPosition(CurrentPlyaer.get());
    // Runs whatever the current mission is, so the delayed tries work outside the race-track range
    // too.
    pos_current = world().FindWithTag(kStartMarker);
    // The marker may come up a little after the scene; try again a few times.
    Invoke("SetPlayerPositiona", 0.5f);
    // A marker first found by the 0.5 s try gets the car here, and the 0.9 s try places it once
    // more.
    Invoke("SetPlayerPositiona", 0.7f);
    Invoke("SetPlayerPositiona", 0.9f);
}

void EnablePlayerOfTrack::SetPlayerPosition(GameObject* player) {
    if (GameObject* marker = pos_current.get()) {
        // A missing car is an error only once the marker is known; before that the call just
        // searches.
        if (!player) throw SceneDataError("no car was chosen to put on the start marker");
        modes::placeAt(*player, marker->transform());
    } else {
        pos_current = world().FindWithTag(kStartMarker);
    }
}

void EnablePlayerOfTrack::SetPlayerPositiona() { SetPlayerPosition(CurrentPlyaer.get()); }

void EnablePlayerOfTrack::reflect(Reflect<EnablePlayerOfTrack>& r) {
    using M = EnablePlayerOfTrack;
    r.field("players", &M::players)
        .field("Cam", &M::Cam)
        .field("pos", &M::pos)
        .field("CurrentPlyaer", &M::CurrentPlyaer)
        .field("pos_current", &M::pos_current)
        .method("SetPlayerPosition", &M::SetPlayerPosition)
        .method("SetPlayerPositiona", &M::SetPlayerPositiona);
}

}  // namespace zandori::game
