#include "game/missions/Mode3.hpp"

#include "game/data/HiddenData.hpp"
#include "game/menus/ZandoriGame_MissionSelectionData.hpp"

namespace zandori::game {

void Mode3::PlayLevel(int32_t Mission) {
    HiddenData::Instance().CurrentMission = Mission;
    // Without the selection screen there is nothing to load into: bad scene data.
    ZandoriGame_MissionSelectionData::instance->LoadingScreen->SetActive(true);
    Invoke("R", 5);
}

void Mode3::R() { LoadScene(ZandoriGame_MissionSelectionData::instance->MODE_4); }

void Mode3::reflect(Reflect<Mode3>& r) { r.method("PlayLevel", &Mode3::PlayLevel).method("R", &Mode3::R); }

}  // namespace zandori::game
