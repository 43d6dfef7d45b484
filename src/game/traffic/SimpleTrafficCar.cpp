#include "game/traffic/SimpleTrafficCar.hpp"

namespace zandori::game {

void SimpleTrafficCar::Update() {
    const float step = speed * Time::deltaTime();
    Transform& t = transform();
    t.Translate(math::forward * step, Space::Self);
    for (const Ref<Transform>& wheel : wheels) wheel->Rotate(math::right, step * 50, Space::Self);
    Vec3 p = t.position();
    if (p.x > kRoadEndX) {
        p.x = kRoadEndX;
        t.setPosition(p);
    }
}

void SimpleTrafficCar::OnTriggerEnter(Collider&) {
    Transform& t = transform();
    const float back = world().random().Range(kMinJumpBack, kMaxJumpBack);
    t.setPosition(t.position() + t.rotation() * (-math::forward) * back);
}

void SimpleTrafficCar::reflect(Reflect<SimpleTrafficCar>& r) {
    r.field("speed", &SimpleTrafficCar::speed).field("wheels", &SimpleTrafficCar::wheels);
}

}  // namespace zandori::game
