#include "game/traffic/SimpleTrafficCar.hpp"

#include <cmath>

namespace zandori::game {

void SimpleTrafficCar::Update() {
    const float step = speed * Time::deltaTime();
    Transform& t = transform();
    // A street holds dozens of these, so the parent's pose is taken once and
    // the move is done in the parent's space; one turn serves every wheel.
    Vec3 parentPos{0}, parentScale{1};
    Quat parentRot{1, 0, 0, 0};
    if (Transform* parent = t.parent()) parent->worldPose(&parentPos, &parentRot, &parentScale);
    const Quat rot = parentRot * t.localRotation();
    Vec3 p = parentPos + parentRot * (parentScale * t.localPosition()) + rot * (math::forward * step);
    if (p.x > kRoadEndX) p.x = kRoadEndX;
    const Vec3 local = glm::inverse(parentRot) * (p - parentPos);
    auto safe = [](float v) { return std::abs(v) < 1e-12f ? 1.f : v; };
    t.setLocalPosition({local.x / safe(parentScale.x), local.y / safe(parentScale.y), local.z / safe(parentScale.z)});

    const Quat spin = math::angleAxis(step * 50, math::right);
    for (const Ref<Transform>& wheel : wheels) {
        Transform& w = *wheel;
        w.setLocalRotation(w.localRotation() * spin);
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
