#include "game/behaviours/HideTime.hpp"

namespace zandori::game {

// Switching the object off ends the wait, so each activation starts afresh.
void HideTime::OnEnable() { StartCoroutine(HideLater()); }

TimedRoutine HideTime::HideLater() {
    co_await Seconds{time};
    gameObject().SetActive(false);
}

void HideTime::reflect(Reflect<HideTime>& r) { r.field("time", &HideTime::time); }

}  // namespace zandori::game
