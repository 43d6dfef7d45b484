/*
 * Runs an endless lightning cycle on the object's light, from a coroutine started in Awake.
 */
#include "game/environment/ThunderLight.hpp"

namespace zandori::game {

void ThunderLight::Awake() {
    _light = gameObject().GetComponent<Light>();
    StartCoroutine(Thunder());
}

TimedRoutine ThunderLight::Thunder() {
    co_await Seconds{20};
    // The flicker of one strike: intensity, then how long it holds.
    static constexpr struct {
        float intensity;
        double hold;
    } kFlash[] = {{0.8f, 0.1}, {0.5f, 0.1}, {0.3f, 0.1}, {0.8f, 0.1}, {0.3f, 0.1}, {0.5f, 0.1}, {0.f, 0.2}, {1.5f, 0.1}};
    for (const auto& step : kFlash) {
        _light->intensity = step.intensity;
        co_await Seconds{step.hold};
    }
    _light->intensity = 0;
    // Each cycle ends by starting the next, which opens with the 20 second wait. The eight holds
    // add 0.9 seconds: seven of 0.1 and one of 0.2.
    StartCoroutine(Thunder());
}

void ThunderLight::reflect(Reflect<ThunderLight>& r) { r.field("_light", &ThunderLight::_light); }

}  // namespace zandori::game
