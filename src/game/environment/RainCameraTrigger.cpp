#include "game/environment/RainCameraTrigger.hpp"

#include "engine/Physics.hpp"

namespace zandori::game {

namespace {
// A car is many colliders on child objects; the tag sits on its root. Scenes
// that keep their cars in a folder object tag the car itself, which is the
// object carrying the car's rigid body.
bool isPlayersCar(Collider& c) {
    if (c.transform().root().gameObject().CompareTag("Player")) return true;
    const Rigidbody* body = c.attachedRigidbody();
    return body && body->gameObject().CompareTag("Player");
}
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
