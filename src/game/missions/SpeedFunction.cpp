/*
 * Fetches the rigid body once in Start, then lets Update compare its speed with the threshold
 * every frame.
 */
#include "game/missions/SpeedFunction.hpp"

#include "engine/Physics.hpp"
#include "engine/World.hpp"

namespace zandori::game {

void SpeedFunction::Start() { rigidbody = gameObject().GetComponent<Rigidbody>(); }

void SpeedFunction::Update() {
    // Strictly greater: with the default threshold, a speed of exactly 5 hides the object.
    if (auto* o = objectToEnable.get()) o->SetActive(math::length(rigidbody->velocity) > speedThreshold);
}

void SpeedFunction::reflect(Reflect<SpeedFunction>& r) {
    r.field("speedThreshold", &SpeedFunction::speedThreshold).field("objectToEnable", &SpeedFunction::objectToEnable);
}

}  // namespace zandori::game
