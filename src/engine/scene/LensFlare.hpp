#pragma once
#include "engine/Component.hpp"
#include "engine/Math.hpp"

namespace zandori {

/// The glare around a bright light, seen only by cameras with a FlareLayer.
class LensFlare : public Component {
public:
    float brightness = 1;
    Color color = Color::white();
    float fadeSpeed = 3;

    static void reflect(Reflect<LensFlare>& r);
};

}  // namespace zandori
