#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/BlockPool.hpp"
#include "engine/Math.hpp"
#include "engine/ObjectHeap.hpp"
#include "engine/Physics.hpp"
#include "engine/Ref.hpp"
#include "engine/physics/PhysicsWorld.hpp"

namespace zandori {

class World;
class GameObject;
class Component;
class Transform;

/// Binds the rigid-body and collider components to the physics world: builds
/// bodies for them, keeps poses and velocities in step both ways, and hands
/// trigger and collision events to the components of both objects.
class PhysicsSystem {
public:
    explicit PhysicsSystem(World& world);
    ~PhysicsSystem();

    // Told by the world, so a step looks only at bodies that move or changed.
    void onComponentAdded(Component& c);
    void onComponentRemoved(Component& c);
    /// A collider or rigid body was enabled, disabled, marked for destruction
    /// or had a setting written: its body is built again before the next step.
    void onComponentChanged(Component& c);
    void onActiveChanged(GameObject& obj);
    /// The transform of `obj` changed: bodies that do not move by themselves
    /// at or below it follow before the next step.
    void onMoved(GameObject& obj);
    void onTeleported(GameObject& obj);
    void step(float dt);

    std::optional<RaycastHit> Raycast(Vec3 origin, Vec3 direction, float maxDistance = 1e6f,
                                      uint32_t layerMask = ~0u, bool hitTriggers = false);
    void setVelocity(Rigidbody& rb, Vec3 v);

    /// Takes over a body's motion: from now on, before every step, it is given
    /// the held velocity (nothing of its own moves it then: no gravity, no
    /// wheels, and it turns only by a held angular velocity), and/or the held
    /// angular velocity (radians per second). It stays solid: what is in its
    /// way stops it, and its collisions are reported with the velocity it was
    /// driven at. An empty value lets that part go; a body let go of its
    /// velocity is simulated again from the velocity it has. Values that are
    /// not finite are refused.
    void holdVelocity(Rigidbody& rb, std::optional<Vec3> velocity);
    void holdAngularVelocity(Rigidbody& rb, std::optional<Vec3> angularVelocity);
    /// Whether a held velocity or angular velocity rules this body.
    bool motionHeld(const Rigidbody& rb) const;

    /// The simulation itself, for engine parts that add to it (ray-cast wheels).
    physics::PhysicsWorld& simulation() { return *sim_; }
    /// The simulation body of an object's rigid body, built now if it is due;
    /// empty while the object is inactive or the body disabled.
    physics::BodyId bodyIdOf(const Rigidbody& rb);
    void setLayerCollision(int a, int b, bool collide);
    Vec3 gravity() const;
    void setGravity(Vec3 g);

    int layer(std::string_view name);  // registers new names
    int findLayer(std::string_view name) const;
    std::string layerName(int layer) const;

private:
    struct Body;
    struct Built;
    /// The collider a simulation event or hit names through its user value.
    static Collider* colliderOf(const Body& b, uint64_t user);
    void markDirty(GameObject& obj);
    void queue(Body& b);
    void doom(Body& b);
    void setMoving(Body& b, bool moving);
    void sweep();
    void rebuild(Body& b);
    void build(Body& b);
    void syncIn(Body& b);
    void syncAll();
    void prefetchAhead(const std::vector<Body*>& bodies, size_t i) const;
    void syncOut(Body& b);
    void applyHold(Body& b);
    void hold(Rigidbody& rb, const std::optional<Vec3>* velocity, const std::optional<Vec3>* angular);
    void deliver();
    void notePairLimit();
    Body* bodyOf(uint64_t user);

    World& world_;
    std::unique_ptr<physics::PhysicsWorld> sim_;
    // Before the map, which hands its bodies back to it. Bodies lie side by
    // side: every step walks the moving ones.
    BlockPool<Body> bodyPool_;
    // By the object's handle serial; its entries on the object heap, made and
    // freed with the scene's objects.
    using BodyEntry = std::pair<const uint64_t, BlockPool<Body>::Ptr>;
    std::unordered_map<uint64_t, BlockPool<Body>::Ptr, std::hash<uint64_t>, std::equal_to<uint64_t>,
                       ObjectHeapAllocator<BodyEntry>>
        bodies_;
    uint64_t nextSeq_ = 1;
    // Bodies are synced in creation order, and only these: the ones the
    // simulation moves, and the ones told of since the last sync.
    std::vector<Body*> moving_;      // in creation order
    std::vector<Body*> pending_;     // in the order they were told of
    std::vector<Body*> candidates_;  // one sync's walk
    std::vector<Body*> doomed_;      // objects gone: removed once their last events are out
    std::vector<std::string> layers_;
    bool refusingPairs_ = false;  // the pair limit was reached and has not eased since
    std::vector<Transform*> walk_;    // onMoved's
    const Transform* carrying_ = nullptr;  // set by the simulation in syncOut, not by the game
};

}  // namespace zandori
