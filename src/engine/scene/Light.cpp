/*
 * Exposes a light's intensity, color and range to reflection by name.
 */
#include "engine/scene/Light.hpp"

namespace zandori {

void Light::reflect(Reflect<Light>& r) {
    r.field("intensity", &Light::intensity).field("color", &Light::color).field("range", &Light::range);
}

}  // namespace zandori
