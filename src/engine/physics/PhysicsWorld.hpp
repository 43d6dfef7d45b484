#pragma once
// The physics world: rigid bodies, trigger volumes, contacts and ray casts.
// It knows nothing of game objects; the engine's Rigidbody and collider
// components wrap it and find their object again through each body's `user`
// value. Bullet does the work behind a pimpl, so this header stays light.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

class btDiscreteDynamicsWorld;

namespace zandori::physics {

/// A value handle: slot index plus the generation of that slot. The default
/// value (generation 0) is empty; a removed body's id never becomes valid again.
struct BodyId {
    uint32_t index = 0;
    uint32_t generation = 0;
    explicit operator bool() const { return generation != 0; }
    friend bool operator==(BodyId, BodyId) = default;
};

enum class ShapeKind { Box, Sphere, Mesh };

/// Triangles for a ground or track surface: three indices per triangle.
struct TriangleMesh {
    std::vector<glm::vec3> vertices;
    std::vector<uint32_t> indices;
};

/// One collider in the body's own space, before the body's scale is applied.
struct Shape {
    ShapeKind kind = ShapeKind::Box;
    glm::vec3 halfExtents{0.5f};  // Box
    float radius = 0.5f;          // Sphere
    glm::vec3 center{0.0f};       // offset from the body's origin
    /// Mesh: for static and kinematic bodies (a dynamic body with a mesh
    /// touches nothing). Indices past the vertices drop their triangle.
    std::shared_ptr<const TriangleMesh> mesh;
};

struct Pose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

enum class Motion { Static, Dynamic, Kinematic };

struct BodyDesc {
    /// The solid colliders of one object; several make a compound. Empty is a
    /// rigid body without colliders: it still moves, but touches nothing and
    /// no ray hits it.
    std::vector<Shape> shapes;
    Motion motion = Motion::Static;
    float mass = 1.0f;  // Dynamic only
    bool useGravity = true;
    glm::vec3 scale{1.0f};  // the object's world scale, applied to every shape
    int layer = 0;          // 0..31
    uint64_t user = 0;      // handed back in events and ray hits
};

struct TriggerDesc {
    Shape shape;
    glm::vec3 scale{1.0f};
    int layer = 0;
    uint64_t user = 0;
};

struct ContactPoint {
    glm::vec3 point{0.0f};   // midway between the two surfaces
    glm::vec3 normal{0.0f};  // unit, pointing from b towards a
    float separation = 0;    // negative when the shapes overlap
};

struct TriggerEvent {
    enum Kind { Enter, Leave };
    Kind kind = Enter;
    BodyId trigger;
    BodyId other;
    uint64_t triggerUser = 0;
    uint64_t otherUser = 0;
};

/// A pair of solid bodies that started (or stopped) touching. `a` has the lower
/// slot index. In an exit caused by removal the removed id is no longer valid;
/// the user values still name what it was. The same holds for trigger Leaves.
struct CollisionEvent {
    BodyId a;
    BodyId b;
    uint64_t userA = 0;
    uint64_t userB = 0;
    /// velocity(a) - velocity(b) as they were when the step began, that is at
    /// the moment of impact, before the contact stopped them.
    glm::vec3 relativeVelocity{0.0f};
    /// Every contact of the pair; empty in exit events.
    std::vector<ContactPoint> contacts;
};

/// A ray-cast vehicle: a dynamic body carried on wheels whose suspension rays
/// find the ground. Same value-handle rules as BodyId.
struct VehicleId {
    uint32_t index = 0;
    uint32_t generation = 0;
    explicit operator bool() const { return generation != 0; }
    friend bool operator==(VehicleId, VehicleId) = default;
};

/// One wheel, in the chassis body's own space. The suspension hangs from
/// `mount` straight down the body's -y.
struct WheelDesc {
    glm::vec3 mount{0.0f};
    float radius = 0.35f;
    float restLength = 0.3f;
    float travel = 0.2f;              // how far it may compress or stretch from rest
    float stiffness = 30.0f;          // spring per kilogram of chassis
    float dampingCompression = 3.0f;  // damper per kilogram, compressing
    float dampingRelaxation = 4.0f;   // damper per kilogram, stretching
    float frictionSlip = 1.1f;        // grip as a share of the wheel's load
    float corneringStiffness = 20.0f;  // sideways force per radian of slip, per newton of load
    float rollInfluence = 0.1f;       // 0: side forces act at the body's centre height; 1: at the ground
    bool front = false;
};

/// What the wheel does this step, as newtons at the tread (a torque over the
/// wheel's radius), and the steering angle in radians about the body's up
/// axis (positive turns the wheel toward the body's +x).
struct WheelControl {
    float engineForce = 0;  // the engine's turn of the wheel, forward positive
    float brakeForce = 0;   // the most the brake holds the wheel's turn back with
    float steering = 0;
    float frictionSlip = -1;  // below 0: the wheel's own grip
};

struct WheelState {
    Pose pose;                      // the wheel's hub, steer and spin included
    bool grounded = false;
    float suspensionLength = 0;
    float skid = 1;                 // 1: the tyre grips; toward 0 it slides
    float spin = 0;                 // the wheel's turn about its axle, radians
    float spinRate = 0;             // radians per second, positive rolling forward
    float load = 0;                 // newtons the spring pushes with
    float slipRatio = 0;            // how much faster the tread runs than the ground
    float slipAngle = 0;            // radians between the wheel and its path, positive toward its right
    glm::vec3 contactPoint{0.0f};
    glm::vec3 contactNormal{0.0f};
};

struct RayHit {
    BodyId body;
    uint64_t user = 0;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0;
};

/// Rules:
/// - Solid bodies collide only when at least one of the two is Dynamic: static
///   and kinematic bodies never collide with each other.
/// - A trigger reports bodies of every motion whose shapes really overlap it
///   (not just their bounding boxes). Triggers never report each other.
/// - The layer matrix filters both contacts and trigger overlaps.
/// - Calls with an id that is not valid do nothing; getters then return
///   zeros, the identity pose or false.
/// - Poses, velocities and angular velocities that are not finite are refused
///   (the call does nothing and returns false), so a bad value never reaches
///   the solver.
class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void setGravity(glm::vec3 gravity);
    glm::vec3 gravity() const;

    BodyId addBody(const BodyDesc& desc, const Pose& pose);
    /// A volume that only reports overlaps; nothing collides with it.
    BodyId addTrigger(const TriggerDesc& desc, const Pose& pose);
    /// The id is invalid at once. Overlaps and contacts it had end in the next
    /// step's events.
    void remove(BodyId id);
    bool valid(BodyId id) const;
    bool isTrigger(BodyId id) const;
    uint64_t user(BodyId id) const;

    /// A disabled body or trigger takes no part at all (no simulation, no
    /// contacts, no overlaps, no ray hits) but keeps its settings and pose.
    void setEnabled(BodyId id, bool enabled);
    bool enabled(BodyId id) const;

    /// Teleport; works for every kind of body and for triggers.
    bool setPose(BodyId id, const Pose& pose);
    Pose pose(BodyId id) const;

    /// Replace the colliders; a trigger may be given several too.
    void setShapes(BodyId id, const std::vector<Shape>& shapes);
    void setScale(BodyId id, glm::vec3 scale);
    void setLayer(BodyId id, int layer);
    int layer(BodyId id) const;

    /// Kinematic bodies keep the velocity they are given and move by it; they
    /// are not moved by gravity or contacts. Static bodies have none.
    bool setVelocity(BodyId id, glm::vec3 velocity);
    glm::vec3 velocity(BodyId id) const;
    /// Radians per second, world axes.
    bool setAngularVelocity(BodyId id, glm::vec3 velocity);
    glm::vec3 angularVelocity(BodyId id) const;

    /// pose(), velocity() and angularVelocity() in one look-up: what carrying
    /// an object along after a step reads.
    struct State {
        Pose pose;
        glm::vec3 velocity{0.0f}, angularVelocity{0.0f};
    };
    State state(BodyId id) const;
    /// Asks for the memory state(id) of a moving body reads, ahead of a walk
    /// that reads it for many bodies.
    void prefetchState(BodyId id) const;

    void setMotion(BodyId id, Motion motion);
    Motion motion(BodyId id) const;
    /// Dynamic <-> Kinematic; a static body stays static.
    void setKinematic(BodyId id, bool kinematic);
    void setUseGravity(BodyId id, bool useGravity);
    /// A driven body is moved by the velocities the game gives it before every
    /// step and by nothing of its own: no gravity and no wheels act on it, and
    /// contacts stop it without turning it. It still collides with what it
    /// meets and reports it. Meant for dynamic bodies.
    void setDriven(BodyId id, bool driven);
    void setMass(BodyId id, float mass);
    float mass(BodyId id) const;

    /// Symmetric; every pair of layers collides until told otherwise.
    void setLayerCollision(int layerA, int layerB, bool collide);
    bool layerCollision(int layerA, int layerB) const;

    /// One fixed step of dt seconds. The event lists below are cleared first
    /// and then hold what changed in this step. A step of dt <= 0 only clears
    /// them.
    void step(float dt);

    /// Pairs of bodies or volumes whose bounding boxes overlap are what the
    /// world tests for contact, and each holds contact data (about 2.6 KB): at
    /// most this many are kept. Past the limit a new pair is refused, so its
    /// two pass through each other, until pairs part again; those kept stay.
    static constexpr size_t kPairLimit = 100000;
    void setPairLimit(size_t pairs);
    size_t pairLimit() const;
    size_t pairCount() const;
    /// New pairs refused since the last step began (0 while under the limit).
    size_t refusedPairs() const;

    /// Enter and Leave, sorted by (trigger index, other index).
    const std::vector<TriggerEvent>& triggerEvents() const;
    /// Pairs that started touching in the last step, sorted by (a index, b index).
    const std::vector<CollisionEvent>& collisionEvents() const;
    /// Pairs that stopped touching in the last step, same order.
    const std::vector<CollisionEvent>& collisionExitEvents() const;

    // ---- ray-cast vehicles ----
    /// Puts `chassis` (a body of this world) on wheels. The wheels' rays skip
    /// triggers and the chassis itself and see only what the chassis' layer
    /// collides with. The vehicle goes when the chassis is removed; while the
    /// chassis is not dynamic (or disabled) its wheels do nothing.
    VehicleId addVehicle(BodyId chassis, const std::vector<WheelDesc>& wheels);
    void removeVehicle(VehicleId id);
    bool valid(VehicleId id) const;
    BodyId chassisOf(VehicleId id) const;
    size_t wheelCount(VehicleId id) const;
    void setWheelControl(VehicleId id, size_t wheel, const WheelControl& control);
    WheelState wheelState(VehicleId id, size_t wheel) const;
    /// Wheels back to rest: suspension at its rest length, not spinning.
    void resetVehicle(VehicleId id);

    /// The nearest hit along the ray within maxDistance, among bodies whose
    /// layer bit is set in layerMask. Triggers are hit only when asked.
    std::optional<RayHit> raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                  uint32_t layerMask = ~0u, bool hitTriggers = false) const;

private:
    friend btDiscreteDynamicsWorld& bulletWorldOf(PhysicsWorld& world);

    struct Impl;
    std::unique_ptr<Impl> impl_;
};

/// The Bullet world behind a PhysicsWorld, for the tests that hold it against
/// a plain Bullet world (engine/physics/ headers only; the game never needs it).
btDiscreteDynamicsWorld& bulletWorldOf(PhysicsWorld& world);

}  // namespace zandori::physics
