#pragma once
#include "engine/World.hpp"

namespace zandori::game {

/// Switches its own object off `time` seconds after each activation.
class HideTime : public Component {
public:
    float time = 0;

    void OnEnable() override;

    static void reflect(Reflect<HideTime>& r);

private:
    TimedRoutine HideLater();
};

}  // namespace zandori::game
