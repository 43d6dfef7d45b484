// The physics components themselves: what scene files set and scripts call,
// handed on to the physics system.
#include "engine/Physics.hpp"

#include <string>
#include <string_view>

#include "engine/PhysicsSystem.hpp"
#include "engine/World.hpp"

namespace zandori {

Rigidbody* Collider::attachedRigidbody() const { return gameObject().GetComponentInParent<Rigidbody>(); }

// The transform must be set first: onTeleported reads the pose back from it and hands it to the
// simulation at once, not at the next step.
void Rigidbody::MovePosition(Vec3 p) {
    transform().setPosition(p);
    world().physics().onTeleported(gameObject());
}

void Rigidbody::MoveRotation(Quat q) {
    transform().setRotation(q);
    world().physics().onTeleported(gameObject());
}

void Rigidbody::AddForce(Vec3 force) {
    // A force of 10 on mass 2 with a step of 0.02 adds 0.1 to the velocity. A held velocity
    // overwrites this at the next sync.
    if (mass > 0) world().physics().setVelocity(*this, velocity + force / mass * Time::fixedDeltaTime());
}

// Without an object the answer is 0, the same as for one on the first layer.
int Collision::layer() const { return gameObject ? gameObject->layer() : 0; }

int LayerMask::NameToLayer(std::string_view name) { return World::current().physics().findLayer(name); }
std::string LayerMask::LayerToName(int layer) { return World::current().physics().layerName(layer); }
uint32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    uint32_t m = 0;
    // Unknown names add no bit and are not registered. "Water" (4) and "UI" (5) give 16 + 32 = 48.
    for (auto n : names)
        if (int l = NameToLayer(n); l >= 0) m |= 1u << l;
    return m;
}

// Only marks and queues the body, so several changes before the next step or raycast cost one
// rebuild.
void Collider::changed() { world().physics().onComponentChanged(*this); }

void Collider::setIsTrigger(bool on) { change(isTrigger_, on); }
void Collider::setCenter(Vec3 c) { change(center_, c); }
// A negative size is kept as given; the physics system takes its absolute value when it builds the
// shape.
void BoxCollider::setSize(Vec3 s) { change(size_, s); }
void SphereCollider::setRadius(float r) { change(radius_, r); }

// Binds the fields themselves, not the setters that call changed().
void Collider::reflect(Reflect<Collider>& r) {
    r.field("isTrigger", &Collider::isTrigger_).field("center", &Collider::center_);
}
void BoxCollider::reflect(Reflect<BoxCollider>& r) { r.field("size", &BoxCollider::size_); }
void SphereCollider::reflect(Reflect<SphereCollider>& r) { r.field("radius", &SphereCollider::radius_); }
void Rigidbody::reflect(Reflect<Rigidbody>& r) {
    r.field("mass", &Rigidbody::mass)
        .field("useGravity", &Rigidbody::useGravity)
        .field("isKinematic", &Rigidbody::isKinematic)
        .field("velocity", &Rigidbody::velocity)
        .field("angularVelocity", &Rigidbody::angularVelocity);
}

void registerPhysicsTypes() {
    auto& reg = TypeRegistry::instance();
    reg.add<Collider>("Collider");
    reg.add<BoxCollider>("BoxCollider");
    reg.add<SphereCollider>("SphereCollider");
    // The link is made once both types have been added.
    reg.setBase<BoxCollider, Collider>();
    reg.setBase<SphereCollider, Collider>();
    reg.add<Rigidbody>("Rigidbody");
}

}  // namespace zandori
