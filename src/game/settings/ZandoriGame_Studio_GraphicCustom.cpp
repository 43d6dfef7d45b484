/*
 * Hands the click clip to the manager's one-shot method, and stays silent while no manager exists.
 */
#include "game/settings/ZandoriGame_Studio_GraphicCustom.hpp"

#include "game/settings/ZandoriGame_Studio_MangeMusic.hpp"

namespace zandori::game {

void ZandoriGame_Studio_GraphicCustom::playClick() {
    if (auto* m = ZandoriGame_Studio_MangeMusic::instance.get()) m->btnclicksound_Onshot(m->btnMusic);
}

}  // namespace zandori::game
