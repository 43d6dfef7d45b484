/*
 * Sends the click clip directly to the manager's source; with no live manager the preset still
 * changes, silently.
 */
#include "game/settings/PM_GraphicCustom.hpp"

#include "game/settings/ZandoriGame_Studio_MangeMusic.hpp"

namespace zandori::game {

void PM_GraphicCustom::playClick() {
    if (auto* m = ZandoriGame_Studio_MangeMusic::instance.get()) m->musicSource->PlayOneShot(m->btnMusic);
}

}  // namespace zandori::game
