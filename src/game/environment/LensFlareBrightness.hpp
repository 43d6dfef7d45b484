#pragma once
#include "engine/World.hpp"
#include "engine/scene/LensFlare.hpp"
#include "engine/scene/Light.hpp"

namespace zandori::game {

/// Keeps a lens flare as bright, and as coloured, as the light it sits on.
class LensFlareBrightness : public Component {
public:
    Ref<Light> _light;         // found before the first frame
    Ref<LensFlare> lensflare;  // found before the first frame
    float multiplier = 2;

    void Start() override;
    void Update() override;

    static void reflect(Reflect<LensFlareBrightness>& r);
};

}  // namespace zandori::game
