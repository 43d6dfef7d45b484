#pragma once
// Physics components: rigid bodies and box and sphere colliders, simulated by
// the world's PhysicsSystem.
#include <vector>

#include "engine/Component.hpp"
#include "engine/Math.hpp"

namespace zandori {

class Rigidbody;

/// A collider's settings change through its setters, which tell the physics
/// system: a collider nobody changes costs nothing from one step to the next.
class Collider : public Component {
public:
    enum class Shape : uint8_t { Box, Sphere };
    bool isTrigger() const { return isTrigger_; }
    void setIsTrigger(bool on);
    Vec3 center() const { return center_; }
    void setCenter(Vec3 c);
    Rigidbody* attachedRigidbody() const;
    /// Which shape this is, so the physics system needs no type tests.
    Shape shape() const { return shape_; }
    static void reflect(Reflect<Collider>& r);

protected:
    explicit Collider(Shape s = Shape::Box) : shape_(s) {}
    /// The shape changed: the body is built again before the next step.
    void changed();
    /// Sets a setting and, if that changed it, says so.
    template <class T>
    void change(T& setting, const T& value) {
        if (setting == value) return;
        setting = value;
        changed();
    }

private:
    bool isTrigger_ = false;
    Vec3 center_{0};
    Shape shape_;
};

class BoxCollider : public Collider {
public:
    BoxCollider() : Collider(Shape::Box) {}
    Vec3 size() const { return size_; }
    void setSize(Vec3 s);
    static void reflect(Reflect<BoxCollider>& r);

private:
    Vec3 size_{1, 1, 1};
};

class SphereCollider : public Collider {
public:
    SphereCollider() : Collider(Shape::Sphere) {}
    float radius() const { return radius_; }
    void setRadius(float r);
    static void reflect(Reflect<SphereCollider>& r);

private:
    float radius_ = 0.5f;
};

class Rigidbody : public Component {
public:
    float mass = 1;
    bool useGravity = true;
    bool isKinematic = false;
    Vec3 velocity{0};
    Vec3 angularVelocity{0};  // radians per second
    enum class Interpolation { None, Interpolate, Extrapolate } interpolation = Interpolation::None;

    /// Teleports the body and its object.
    void MovePosition(Vec3 p);
    void MoveRotation(Quat q);
    void AddForce(Vec3 force);  // an impulse-free push: changes velocity by force / mass * step
    static void reflect(Reflect<Rigidbody>& r);
};

struct ContactPoint {
    Vec3 point{0};
    Vec3 normal{0};  // points from the other collider to this one
    float separation = 0;
};

/// A collision as one of its two objects sees it.
struct Collision {
    GameObject* gameObject = nullptr;  // the other object
    Collider* collider = nullptr;      // the other collider
    Rigidbody* rigidbody = nullptr;    // the other rigid body, if any
    Vec3 relativeVelocity{0};          // this body's velocity minus the other's, at first contact
    std::vector<ContactPoint> contacts;
    int layer() const;
};

struct RaycastHit {
    Vec3 point{0};
    Vec3 normal{0};
    float distance = 0;
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr;
};

/// Layers by name: the built-in ones, and every name a scene uses gets the
/// next free number.
struct LayerMask {
    static int NameToLayer(std::string_view name);  // -1 when unknown
    static std::string LayerToName(int layer);
    static uint32_t GetMask(std::initializer_list<std::string_view> names);
};

void registerPhysicsTypes();

}  // namespace zandori
