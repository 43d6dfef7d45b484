/*
 * Scales per-axis rates by frame time and smooth: 90 at smooth 0.5 turns 45 degrees per second.
 */
#include "game/behaviours/AxisRotator.hpp"

namespace zandori::game {

void AxisRotator::Update() { transform().Rotate(Axis * Time::deltaTime() * smooth, Space::Self); }

void AxisRotator::reflect(Reflect<AxisRotator>& r) {
    r.field("Axis", &AxisRotator::Axis).field("smooth", &AxisRotator::smooth);
}

}  // namespace zandori::game
