#pragma once
#include <vector>

#include "engine/GameObject.hpp"

namespace zandori::game {

/// A track scene's start-position handler: switches the chosen car and its
/// camera on and puts it on the scene's start marker (tagged "sp") three times
/// within the first second, so a marker that comes up late still gets the car.
class EnablePlayerOfTrack : public Component {
public:
    std::vector<Ref<GameObject>> players;  // index = the saved chosen car
    std::vector<Ref<GameObject>> Cam;      // camera rig per car
    std::vector<Ref<Transform>> pos;       // kept for the scene; no operation uses it
    Ref<GameObject> CurrentPlyaer;         // the chosen car, once switched on
    Ref<GameObject> pos_current;           // the start marker, once found

    void Start() override;

    /// Puts `player` on the start marker when it is known; otherwise looks the
    /// marker up and leaves the car alone this time.
    void SetPlayerPosition(GameObject* player);
    /// SetPlayerPosition of the chosen car (the delayed placements).
    void SetPlayerPositiona();

    static void reflect(Reflect<EnablePlayerOfTrack>& r);
};

}  // namespace zandori::game
