#include "game/missions/UI_Handler.hpp"

#include "engine/World.hpp"
#include "engine/prefs/PreferencesStore.hpp"
#include "game/missions/ModeHandlerSupport.hpp"
#include "game/settings/ZandoriGame_Studio_MangeMusic.hpp"

namespace zandori::game {

namespace {
constexpr float kLoadDelay = 5;
}

void UI_Handler::Start() {
    modes::activateChosenCar(players, Cam, [this](GameObject& car, long long) { SetPlayerPosition(car, *pos); });
    // A fresh install reads 0: the steering wheel.
    GameController(world().prefs().GetInt("Game", 0));
    // The panels come up from the scene's own wiring.
    Level_Complete->SetActive(false);
    Level_Failed->SetActive(false);
    Pasue_Pannel->SetActive(false);
    LoadingScreen->SetActive(false);
}

void UI_Handler::GameController(int32_t index) { modes::applyControlLayout(index); }

void UI_Handler::SetPlayerPosition(GameObject& player, Transform& spawnPoint) { modes::placeAt(player, spawnPoint); }

void UI_Handler::Next() {
    modes::advanceMission(MissionCanPlay);
    LoadingScreen->SetActive(true);
    Invoke("Win", kLoadDelay);
}

void UI_Handler::restart() {
    LoadingScreen->SetActive(true);
    Invoke("Win", kLoadDelay);
}

void UI_Handler::Go_GameMenu() {
    Invoke("lose", kLoadDelay);
    LoadingScreen->SetActive(true);
}

void UI_Handler::playBtnSound() { ZandoriGame_Studio_MangeMusic::PlayClickSound(); }

void UI_Handler::Win() { LoadScene(ThisScene); }

void UI_Handler::lose() { LoadScene(Main); }

void UI_Handler::reflect(Reflect<UI_Handler>& r) {
    using M = UI_Handler;
    r.field("players", &M::players)
        .field("Cam", &M::Cam)
        .field("pos", &M::pos)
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
        .method("GameController", &M::GameController)
        .method("Win", &M::Win)
        .method("lose", &M::lose);
}

}  // namespace zandori::game
