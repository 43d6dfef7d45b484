/*
 * Start launches a coroutine that waits minimumTime and then activates the object, so changing
 * minimumTime after that has no effect.
 */
#include "game/behaviours/EnableAfterTime.hpp"

namespace zandori::game {

void EnableAfterTime::Start() { StartCoroutine(EnableLater()); }

TimedRoutine EnableAfterTime::EnableLater() {
    co_await Seconds{minimumTime};
    objectToEnable->SetActive(true);
}

void EnableAfterTime::reflect(Reflect<EnableAfterTime>& r) {
    r.field("objectToEnable", &EnableAfterTime::objectToEnable).field("minimumTime", &EnableAfterTime::minimumTime);
}

}  // namespace zandori::game
