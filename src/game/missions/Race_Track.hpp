#pragma once
#include <cstdint>
#include <vector>

#include "engine/GameObject.hpp"
#include "game/core/Scenes.hpp"

namespace zandori::game {

/// The race-track scene's handler: puts the chosen car (with its camera) on
/// its own start position and serves the result and pause panels.
class Race_Track : public Component {
public:
    std::vector<Ref<GameObject>> players;  // index = the saved chosen car
    std::vector<Ref<GameObject>> Cam;      // camera rig per car
    std::vector<Ref<Transform>> pos;       // start position per car
    int32_t MissionCanPlay = 0;            // levels Next cycles through
    Scenes ThisScene = Scenes::Loading;    // reloaded by Next and restart
    Scenes Main = Scenes::Loading;         // the menu
    Ref<GameObject> Level_Complete;
    Ref<GameObject> Level_Failed;
    Ref<GameObject> Pasue_Pannel;
    Ref<GameObject> LoadingScreen;

    void Start() override;

    // Panel buttons.
    void Next();
    void restart();
    void Go_GameMenu();
    void playBtnSound();

    void Win();   // loads ThisScene
    void lose();  // loads Main
    void SetPlayerPosition(GameObject& player, Transform& spawnPoint);

    static void reflect(Reflect<Race_Track>& r);
};

}  // namespace zandori::game
