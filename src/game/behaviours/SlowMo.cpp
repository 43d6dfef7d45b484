/*
 * Takes over the global time scale between OnEnable and OnDisable, reapplying it in Update if
 * other code changes it.
 */
#include "game/behaviours/SlowMo.hpp"

namespace zandori::game {

void SlowMo::OnEnable() {
    // Read before the next line overwrites it.
    originalTimeScale = Time::timeScale();
    Time::setTimeScale(slowMotionSpeed);
}

void SlowMo::Update() {
    if (Time::timeScale() != slowMotionSpeed) Time::setTimeScale(slowMotionSpeed);
}

void SlowMo::OnDisable() { Time::setTimeScale(originalTimeScale); }

void SlowMo::reflect(Reflect<SlowMo>& r) { r.field("slowMotionSpeed", &SlowMo::slowMotionSpeed); }

}  // namespace zandori::game
