#include "game/drift/RaceClockDisplay.hpp"

#include "game/drift/DriftSupport.hpp"
#include "game/drift/GameplayManager.hpp"

namespace zandori::game {

int32_t RaceClockDisplay::secondsLeft(float timer) {
    return timer > 0 ? roundUp(timer) : 0;  // 0 once run out, or for NaN
}

// Late, so the clock shows the time the manager has just counted this frame.
void RaceClockDisplay::LateUpdate() {
    Text* label = timeText.get();
    const GameplayManager* race = manager.get();
    if (!race) race = GameplayManager::Instance();
    if (!label || !race) return;
    shown_.show(*label, secondsLeft(race->timer));
}

void RaceClockDisplay::reflect(Reflect<RaceClockDisplay>& r) {
    r.field("manager", &RaceClockDisplay::manager).field("timeText", &RaceClockDisplay::timeText);
}

}  // namespace zandori::game
