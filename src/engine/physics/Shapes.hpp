#pragma once
// Colliders as Bullet shapes: spheres and boxes shared by size, triangle
// meshes with their placement baked in, compounds of several.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <vector>

#include <btBulletCollisionCommon.h>

#include "engine/physics/BulletVersion.hpp"
#include "engine/physics/PhysicsWorld.hpp"

namespace zandori::physics {

struct MeshStore {
    std::vector<btVector3> vertices;  // centre and scale baked in
    std::vector<int> indices;
    std::unique_ptr<btTriangleIndexVertexArray> array;
};

/// One body's colliders as built, and what its shapes point into.
struct BuiltShape {
    std::shared_ptr<btCollisionShape> root;  // shared among bodies of one size (see ConvexShapes)
    std::vector<std::unique_ptr<btCollisionShape>> children;
    std::vector<std::unique_ptr<MeshStore>> meshes;  // what mesh shapes point into
};

/// A sphere or box as it is scaled: its radius, or its half extents.
struct ConvexSize {
    bool sphere = false;
    glm::vec3 size{0.0f};
    // By the bits, so every size, even one that is not a number, has one place.
    std::array<uint32_t, 4> key() const;
};

/// Spheres and boxes of one size are one shape. Bullet reads a shape and never
/// writes it, so thousands of bodies of a few sizes (cars, coins, props) share
/// a handful of shapes that stay in cache, where each would read its own.
class ConvexShapes {
public:
    std::shared_ptr<btCollisionShape> get(const Shape& s, glm::vec3 scale);

private:
    std::map<std::array<uint32_t, 4>, std::weak_ptr<btCollisionShape>> shapes_;
    size_t forgetAt_ = 64;
};

BuiltShape buildShape(std::span<const Shape> shapes, glm::vec3 scale, ConvexShapes& convexShapes);

/// The radius of a ball that fits inside the shape about its origin: a
/// sphere's own, a box's smallest half size, a compound's smallest part's;
/// 0 for shapes without an inside (meshes, nothing).
btScalar innerRadius(const btCollisionShape& shape);

// Whether an object's shape is a single box, kept on the object itself so the
// broadphase's many pairs are sorted without a look at their shapes.
inline void noteShape(btCollisionObject& o) {
    o.setUserIndex3(o.getCollisionShape()->getShapeType() == BOX_SHAPE_PROXYTYPE);
}
inline bool isBox(const btCollisionObject* o) { return o->getUserIndex3() == 1; }

}  // namespace zandori::physics
