#include "game/drift/RaceClockDisplay.hpp"

#include <cmath>
#include <limits>

#include "game/drift/GameplayManager.hpp"

namespace zandori::game {

int32_t RaceClockDisplay::secondsLeft(float timer) {
    if (!(timer > 0)) return 0;  // run out, or NaN
    const double up = std::ceil(static_cast<double>(timer));
    constexpr double top = std::numeric_limits<int32_t>::max();
    return up >= top ? std::numeric_limits<int32_t>::max() : static_cast<int32_t>(up);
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
