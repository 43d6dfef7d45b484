#pragma once
#include <vector>

#include "engine/GameObject.hpp"

namespace zandori::game {

/// A race scene's start-position handler: switches the chosen car and its
/// camera on and puts it at the start position of the current mission.
class Camera_Handle : public Component {
public:
    std::vector<Ref<GameObject>> players;  // index = the saved chosen car
    std::vector<Ref<GameObject>> Cam;      // camera rig per car
    std::vector<Ref<Transform>> pos;       // start position per current mission
    Ref<GameObject> CurrentPlyaer;         // the chosen car, once switched on
    Ref<GameObject> pos_current;           // kept for the scene; no operation uses it

    void Start() override;

    void SetPlayerPosition(GameObject& player, Transform& spawn);

    static void reflect(Reflect<Camera_Handle>& r);
};

}  // namespace zandori::game
