#pragma once
#include "engine/World.hpp"
#include "engine/scene/Light.hpp"

namespace zandori::game {

/// A light that flashes like lightning every 20.9 seconds of game time:
/// a long calm, then a flicker, a dark beat and one bright strike.
class ThunderLight : public Component {
public:
    Ref<Light> _light;  // the light on this object, found when created

    void Awake() override;

    static void reflect(Reflect<ThunderLight>& r);

private:
    TimedRoutine Thunder();
};

}  // namespace zandori::game
