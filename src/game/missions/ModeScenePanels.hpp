#pragma once
#include <cstdint>
#include <vector>

#include "engine/GameObject.hpp"
#include "game/core/Scenes.hpp"

namespace zandori::game {

/// What the race-track and free-driving handlers share: the cars and their
/// cameras, and the result, pause and loading panels with their buttons.
class ModeScenePanels : public Component {
public:
    std::vector<Ref<GameObject>> players;  // index = the saved chosen car
    std::vector<Ref<GameObject>> Cam;      // camera rig per car
    int32_t MissionCanPlay = 0;            // levels Next cycles through
    Scenes ThisScene = Scenes::Loading;    // reloaded by Next and restart
    Scenes Main = Scenes::Loading;         // the menu
    Ref<GameObject> Level_Complete;
    Ref<GameObject> Level_Failed;
    Ref<GameObject> Pasue_Pannel;
    Ref<GameObject> LoadingScreen;

    // Panel buttons.
    void Next();
    void restart();
    void Go_GameMenu();
    void playBtnSound();

    void Win();   // loads ThisScene
    void lose();  // loads Main
    void SetPlayerPosition(GameObject& player, Transform& spawnPoint);

protected:
    /// The panels come up from the scene's own wiring.
    void hidePanels();

    template <class T>
    static void reflectPanels(Reflect<T>& r) {
        using M = ModeScenePanels;
        r.field("players", &M::players)
            .field("Cam", &M::Cam)
            .field("MissionCanPlay", &M::MissionCanPlay)
            .field("ThisScene", &M::ThisScene)
            .field("Main", &M::Main)
            .field("Level_Complete", &M::Level_Complete)
            .field("Level_Failed", &M::Level_Failed)
            .field("Pasue_Pannel", &M::Pasue_Pannel)
            .field("LoadingScreen", &M::LoadingScreen)
            .method("Next", &M::Next)
            .method("restart", &M::restart)
            .method("Go_GameMenu", &M::Go_GameMenu)
            .method("playBtnSound", &M::playBtnSound)
            .method("Win", &M::Win)
            .method("lose", &M::lose);
    }
};

}  // namespace zandori::game
