/*
 * Finds the light and flare on one object, then derives the flare from the light each frame.
 */
#include "game/environment/LensFlareBrightness.hpp"

namespace zandori::game {

void LensFlareBrightness::Start() {
    _light = gameObject().GetComponent<Light>();
    lensflare = gameObject().GetComponent<LensFlare>();
}

void LensFlareBrightness::Update() {
    const Light& light = *_light;
    LensFlare& flare = *lensflare;
    // Intensity 1.5 with multiplier 2 gives 3. The colour channels, alpha included, are scaled by
    // it too, without clamping.
    const float k = light.intensity * multiplier;
    flare.brightness = k;
    flare.color = {light.color.r * k, light.color.g * k, light.color.b * k, light.color.a * k};
}

void LensFlareBrightness::reflect(Reflect<LensFlareBrightness>& r) {
    r.field("_light", &LensFlareBrightness::_light)
        .field("lensflare", &LensFlareBrightness::lensflare)
        .field("multiplier", &LensFlareBrightness::multiplier);
}

}  // namespace zandori::game
