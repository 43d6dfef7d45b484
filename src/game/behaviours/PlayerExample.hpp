#pragma once
#include "engine/World.hpp"
#include "packages/touch/TouchJoystick.hpp"

namespace zandori::game {

/// Moves its object with an on-screen stick: sideways along its own right
/// axis, ahead along its own forward axis, at `moveSpeed` whatever the stick's
/// travel.
class PlayerExample : public Component {
public:
    float moveSpeed = 0;
    Ref<touch::TouchJoystick> joystick;

    void Update() override;

    static void reflect(Reflect<PlayerExample>& r);
};

}  // namespace zandori::game
