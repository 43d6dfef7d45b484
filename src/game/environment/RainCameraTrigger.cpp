#include "game/environment/RainCameraTrigger.hpp"

#include "engine/Physics.hpp"

namespace zandori::game {

namespace {
// A car is many colliders on child objects; the tag sits on the root of its
// hierarchy, and only there (a car kept in an untagged folder is not the player's).
bool isPlayersCar(Collider& c) { return c.transform().root().gameObject().CompareTag("Player"); }
}  // namespace

void RainCameraTrigger::OnTriggerEnter(Collider& other) {
    if (isPlayersCar(other)) setRain(false);
}

void RainCameraTrigger::OnTriggerExit(Collider& other) {
    if (isPlayersCar(other)) setRain(true);
}

void RainCameraTrigger::setRain(bool on) {
    for (const Ref<GameObject>& o : objects) o->SetActive(on);
}

void RainCameraTrigger::reflect(Reflect<RainCameraTrigger>& r) { r.field("objects", &RainCameraTrigger::objects); }

}  // namespace zandori::game
