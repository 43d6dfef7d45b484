#include "game/behaviours/PlayerExample.hpp"

namespace zandori::game {

void PlayerExample::Update() {
    const touch::TouchJoystick& stick = *joystick;
    // The stick's axes are the object's own: the move is made in its own space,
    // so it turns with the object exactly once.
    const Vec3 direction = math::normalized(math::right * stick.Horizontal() + math::forward * stick.Vertical());
    transform().Translate(direction * moveSpeed * Time::deltaTime(), Space::Self);
}

void PlayerExample::reflect(Reflect<PlayerExample>& r) {
    r.field("moveSpeed", &PlayerExample::moveSpeed).field("joystick", &PlayerExample::joystick);
}

}  // namespace zandori::game
