#pragma once
#include <vector>

#include "engine/GameObject.hpp"

namespace zandori::game {

/// The free-driving scene's handler: switches the scene's objects for free
/// driving and puts the chosen car (with its camera) on its start position.
class Free_Mode : public Component {
public:
    Ref<GameObject> S;          // off in free driving
    Ref<GameObject> S1;         // off in free driving
    Ref<GameObject> S2;         // on in free driving
    Ref<GameObject> Point_Off;  // off in free driving
    Ref<Transform> Spawner;     // kept for the scene; no operation uses it
    std::vector<Ref<GameObject>> players;  // index = the saved chosen car
    std::vector<Ref<GameObject>> Cam;      // camera rig per car
    std::vector<Ref<Transform>> pos;       // start position per car

    void OnEnable() override;
    void Start() override;

    void SetPlayerPosition(GameObject& player, Transform& spawnPoint);

    static void reflect(Reflect<Free_Mode>& r);
};

}  // namespace zandori::game
