/*
 * Exposes a flare's brightness, color and fade speed to reflection under their member names.
 */
#include "engine/scene/LensFlare.hpp"

namespace zandori {

void LensFlare::reflect(Reflect<LensFlare>& r) {
    r.field("brightness", &LensFlare::brightness)
        .field("color", &LensFlare::color)
        .field("fadeSpeed", &LensFlare::fadeSpeed);
}

}  // namespace zandori
