#pragma once
#include <cstdint>
#include <vector>

#include "engine/GameObject.hpp"
#include "game/core/Scenes.hpp"

namespace zandori::game {

/// A play scene's handler with one start position for whichever car was
/// chosen: switches that car and its camera on, applies the saved touch-control
/// layout and serves the result and pause panels.
class UI_Handler : public Component {
public:
    std::vector<Ref<GameObject>> players;  // index = the saved chosen car
    std::vector<Ref<GameObject>> Cam;      // camera rig per car
    Ref<Transform> pos;                    // the start position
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
    /// 1: touch-screen buttons, 0: steering wheel (saved under "Game"); other values change nothing.
    void GameController(int32_t index);

    void Win();   // loads ThisScene
    void lose();  // loads Main
    void SetPlayerPosition(GameObject& player, Transform& spawnPoint);

    static void reflect(Reflect<UI_Handler>& r);
};

}  // namespace zandori::game
