#pragma once
#include "engine/World.hpp"

namespace zandori::game {

/// Holds the game in slow motion while it is active (a pause included) and
/// gives back the time scale it found when it is switched off.
class SlowMo : public Component {
public:
    float slowMotionSpeed = 0.5f;

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

    static void reflect(Reflect<SlowMo>& r);

private:
    float originalTimeScale = 1;
};

}  // namespace zandori::game
