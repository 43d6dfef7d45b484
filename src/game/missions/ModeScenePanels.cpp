/*
 * Button actions shared by the play scenes: each shows the loading panel and schedules a scene
 * load, so the panel stays up for the delay before the scene changes.
 */
#include "game/missions/ModeScenePanels.hpp"

#include "engine/World.hpp"
#include "game/missions/ModeHandlerSupport.hpp"
#include "game/settings/ZandoriGame_Studio_MangeMusic.hpp"

namespace zandori::game {

namespace {
constexpr float kLoadDelay = 5;
}

void ModeScenePanels::hidePanels() {
    Level_Complete->SetActive(false);
    Level_Failed->SetActive(false);
    Pasue_Pannel->SetActive(false);
    LoadingScreen->SetActive(false);
}

void ModeScenePanels::SetPlayerPosition(GameObject& player, Transform& spawnPoint) { modes::placeAt(player, spawnPoint); }

void ModeScenePanels::Next() {
    // The mission changes now, before the delay; the reloaded scene then finds the new number in
    // HiddenData.
    modes::advanceMission(MissionCanPlay);
    LoadingScreen->SetActive(true);
    Invoke("Win", kLoadDelay);
}

void ModeScenePanels::restart() {
    LoadingScreen->SetActive(true);
    Invoke("Win", kLoadDelay);
}

void ModeScenePanels::Go_GameMenu() {
    Invoke("lose", kLoadDelay);
    LoadingScreen->SetActive(true);
}

void ModeScenePanels::playBtnSound() { ZandoriGame_Studio_MangeMusic::PlayClickSound(); }

// Serves restart as well as Next; the only difference is whether the mission was advanced first.
void ModeScenePanels::Win() { LoadScene(ThisScene); }

void ModeScenePanels::lose() { LoadScene(Main); }

}  // namespace zandori::game
