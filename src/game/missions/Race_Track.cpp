#include "game/missions/Race_Track.hpp"

#include "engine/World.hpp"
#include "game/missions/ModeHandlerSupport.hpp"
#include "game/settings/ZandoriGame_Studio_MangeMusic.hpp"

namespace zandori::game {

namespace {
constexpr float kLoadDelay = 5;
}

void Race_Track::Start() {
    modes::activateChosenCar(players, Cam, [this](GameObject& car, long long j) { SetPlayerPosition(car, *at(pos, j)); });
    // The panels come up from the scene's own wiring.
    Level_Complete->SetActive(false);
    Level_Failed->SetActive(false);
    Pasue_Pannel->SetActive(false);
    LoadingScreen->SetActive(false);
}

void Race_Track::SetPlayerPosition(GameObject& player, Transform& spawnPoint) { modes::placeAt(player, spawnPoint); }

void Race_Track::Next() {
    modes::advanceMission(MissionCanPlay);
    LoadingScreen->SetActive(true);
    Invoke("Win", kLoadDelay);
}

void Race_Track::restart() {
    LoadingScreen->SetActive(true);
    Invoke("Win", kLoadDelay);
}

void Race_Track::Go_GameMenu() {
    Invoke("lose", kLoadDelay);
    LoadingScreen->SetActive(true);
}

void Race_Track::playBtnSound() { ZandoriGame_Studio_MangeMusic::PlayClickSound(); }

void Race_Track::Win() { LoadScene(ThisScene); }

void Race_Track::lose() { LoadScene(Main); }

void Race_Track::reflect(Reflect<Race_Track>& r) {
    using M = Race_Track;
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
        .method("Win", &M::Win)
        .method("lose", &M::lose);
}

}  // namespace zandori::game
