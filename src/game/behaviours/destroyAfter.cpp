/*
 * Adds up frame time and destroys the object once the total reaches destroyTime.
 */
#include "game/behaviours/destroyAfter.hpp"

namespace zandori::game {

void destroyAfter::Update() {
    timer += Time::deltaTime();
    if (destroyTime <= timer) world().Destroy(gameObject());
}

void destroyAfter::reflect(Reflect<destroyAfter>& r) { r.field("destroyTime", &destroyAfter::destroyTime); }

}  // namespace zandori::game
