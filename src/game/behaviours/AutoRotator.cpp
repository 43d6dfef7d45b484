/*
 * Scales the turn by frame time, so 30 degrees per second holds at any frame rate.
 */
#include "game/behaviours/AutoRotator.hpp"

namespace zandori::game {

void AutoRotator::Update() { transform().Rotate(rotationAxis, rotationSpeed * Time::deltaTime(), Space::Self); }

void AutoRotator::reflect(Reflect<AutoRotator>& r) {
    r.field("rotationAxis", &AutoRotator::rotationAxis).field("rotationSpeed", &AutoRotator::rotationSpeed);
}

}  // namespace zandori::game
