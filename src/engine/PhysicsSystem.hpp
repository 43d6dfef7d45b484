#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/Math.hpp"
#include "engine/Physics.hpp"
#include "engine/Ref.hpp"

namespace zandori {

class World;
class GameObject;
class Component;
namespace physics {
class PhysicsWorld;
}

/// Binds the rigid-body and collider components to the physics world: builds
/// bodies for them, keeps poses and velocities in step both ways, and hands
/// trigger and collision events to the components of both objects.
class PhysicsSystem {
public:
    explicit PhysicsSystem(World& world);
    ~PhysicsSystem();

    // Told by the world.
    void onComponentAdded(Component& c);
    void onComponentRemoved(Component& c);
    void onActiveChanged(GameObject& obj);
    void onTeleported(GameObject& obj);
    void step(float dt);

    std::optional<RaycastHit> Raycast(Vec3 origin, Vec3 direction, float maxDistance = 1e6f,
                                      uint32_t layerMask = ~0u, bool hitTriggers = false);
    void setVelocity(Rigidbody& rb, Vec3 v);
    void setLayerCollision(int a, int b, bool collide);
    Vec3 gravity() const;
    void setGravity(Vec3 g);

    int layer(std::string_view name);  // registers new names
    int findLayer(std::string_view name) const;
    std::string layerName(int layer) const;

private:
    struct Body;
    struct Built;
    void markDirty(GameObject& obj);
    void rebuild(Body& b);
    void syncIn(Body& b);
    void syncAll();
    void syncOut(Body& b);
    void deliver();
    Body* bodyOf(uint64_t user);

    World& world_;
    std::unique_ptr<physics::PhysicsWorld> sim_;
    std::unordered_map<uint64_t, std::unique_ptr<Body>> bodies_;  // by the object's handle serial
    std::vector<Body*> order_;                                     // the same bodies, in creation order
    std::vector<std::string> layers_;
};

}  // namespace zandori
