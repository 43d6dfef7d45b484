/*
 * Turns a body's list of colliders and its scale into Bullet shapes, plus the memory those shapes
 * point into. buildShape ends in an empty shape, a lone mesh, a shared sphere or box, or a
 * compound of parts. A convex collider is first reduced to its scaled size, whose key finds a live
 * shape in ConvexShapes; that map holds weak pointers, so a shape lives as long as its users do.
 * The BuiltShape has to outlive every use of its root, since compounds and meshes keep raw
 * pointers into it.
 */
#include "engine/physics/Shapes.hpp"

#include <algorithm>
#include <cstring>

#include "engine/physics/Convert.hpp"

namespace zandori::physics {
namespace {

// A static triangle mesh with its centre and scale baked into the vertices, so
// it needs no transform of its own in a compound.
std::unique_ptr<btCollisionShape> makeMesh(const Shape& s, glm::vec3 scale, BuiltShape& out) {
    auto store = std::make_unique<MeshStore>();
    if (s.mesh) {
        const auto& m = *s.mesh;
        store->vertices.reserve(m.vertices.size());
        for (const glm::vec3& v : m.vertices) store->vertices.push_back(toBt((v + s.center) * scale));
        // One or two indices left over at the end make no triangle and are ignored.
        for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
            const uint32_t a = m.indices[i], b = m.indices[i + 1], c = m.indices[i + 2];
            // A bad triangle is dropped alone; its vertices stay in the store, so the other
            // indices still match.
            if (a >= m.vertices.size() || b >= m.vertices.size() || c >= m.vertices.size()) continue;
            if (!allFinite(m.vertices[a]) || !allFinite(m.vertices[b]) || !allFinite(m.vertices[c])) continue;
            store->indices.insert(store->indices.end(), {static_cast<int>(a), static_cast<int>(b), static_cast<int>(c)});
        }
    }
    // With no triangle left the store is freed here, and the empty shape points at nothing.
    if (store->indices.empty()) return std::make_unique<btEmptyShape>();
    // The array keeps pointers into both vectors, so neither may grow from here on. Moving the
    // store's unique_ptr into the result leaves those addresses as they are.
    store->array = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(store->indices.size() / 3), store->indices.data(), static_cast<int>(3 * sizeof(int)),
        static_cast<int>(store->vertices.size()), &store->vertices[0][0], static_cast<int>(sizeof(btVector3)));
    auto shape = std::make_unique<btBvhTriangleMeshShape>(store->array.get(), true);
    out.meshes.push_back(std::move(store));
    return shape;
}

ConvexSize convexSize(const Shape& s, glm::vec3 scale) {
    const glm::vec3 sc = glm::abs(scale);
    if (s.kind == ShapeKind::Sphere)
        return {true, glm::vec3(std::max(std::abs(s.radius) * std::max({sc.x, sc.y, sc.z}), kMinSize))};
    return {false, glm::max(glm::abs(s.halfExtents) * sc, glm::vec3(kMinSize))};
}

std::unique_ptr<btCollisionShape> makeConvex(const ConvexSize& c) {
    if (c.sphere) return std::make_unique<btSphereShape>(c.size.x);
    const glm::vec3 h = c.size;
    auto box = std::make_unique<btBoxShape>(toBt(h));
    // The margin lives inside the box; thin boxes need a thinner one.
    box->setMargin(std::min(kDefaultMargin, 0.2f * std::min({h.x, h.y, h.z})));
    return box;
}

std::unique_ptr<btCollisionShape> makeConvex(const Shape& s, glm::vec3 scale) { return makeConvex(convexSize(s, scale)); }

}  // namespace

std::array<uint32_t, 4> ConvexSize::key() const {
    std::array<uint32_t, 4> out{sphere, 0, 0, 0};
    std::memcpy(&out[1], &size.x, sizeof(float));
    std::memcpy(&out[2], &size.y, sizeof(float));
    std::memcpy(&out[3], &size.z, sizeof(float));
    return out;
}

std::shared_ptr<btCollisionShape> ConvexShapes::get(const Shape& s, glm::vec3 scale) {
    const ConvexSize size = convexSize(s, scale);
    // An unknown size gets an empty weak pointer here, so it fails the lock below just as an
    // expired one does.
    std::weak_ptr<btCollisionShape>& known = shapes_[size.key()];
    if (auto shape = known.lock()) return shape;
    std::shared_ptr<btCollisionShape> shape = makeConvex(size);
    // Stored before the sweep: an entry still empty would count as expired and be erased at once.
    known = shape;
    // Sizes no body has any more are forgotten now and then (a body
    // scaled every frame makes a new size every frame).
    if (shapes_.size() >= forgetAt_) {
        std::erase_if(shapes_, [](const auto& entry) { return entry.second.expired(); });
        // The limit follows what survived, so sweeps stay rare as the map grows: 100 live sizes
        // put the next sweep at 200 entries.
        forgetAt_ = std::max<size_t>(64, 2 * shapes_.size());
    }
    return shape;
}

btScalar innerRadius(const btCollisionShape& shape) {
    switch (shape.getShapeType()) {
        case SPHERE_SHAPE_PROXYTYPE: return static_cast<const btSphereShape&>(shape).getRadius();
        case BOX_SHAPE_PROXYTYPE: {
            const btVector3 h = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
            return std::min({h.x(), h.y(), h.z()});
        }
        case COMPOUND_SHAPE_PROXYTYPE: {
            const auto& compound = static_cast<const btCompoundShape&>(shape);
            btScalar smallest = 0;
            for (int i = 0; i < compound.getNumChildShapes(); ++i) {
                const btScalar r = innerRadius(*compound.getChildShape(i));
                // Parts without an inside give 0 and are passed over, and a smallest of 0 means
                // none found yet: parts of 0, 0.5 and 0.2 give 0.2.
                if (r > 0 && (smallest == 0 || r < smallest)) smallest = r;
            }
            return smallest;
        }
        default: return 0;
    }
}

BuiltShape buildShape(std::span<const Shape> shapes, glm::vec3 scale, ConvexShapes& convexShapes) {
    BuiltShape out;
    if (shapes.empty()) {
        out.root = std::make_unique<btEmptyShape>();
        return out;
    }
    if (shapes.size() == 1 && shapes[0].kind == ShapeKind::Mesh) {
        out.root = makeMesh(shapes[0], scale, out);
        return out;
    }
    // Only a centred sphere or box can be shared as a root; one off its body's origin needs a
    // compound to carry the offset.
    if (shapes.size() == 1 && shapes[0].center == glm::vec3(0.0f)) {
        out.root = convexShapes.get(shapes[0], scale);
        return out;
    }
    // The compound is built without its own bounding tree, with room reserved for all its parts.
    auto compound = std::make_unique<btCompoundShape>(false, static_cast<int>(shapes.size()));
    for (const Shape& s : shapes) {
        const bool mesh = s.kind == ShapeKind::Mesh;
        out.children.push_back(mesh ? makeMesh(s, scale, out) : makeConvex(s, scale));
        btTransform local;
        local.setIdentity();
        // A mesh already has its centre in its vertices, so an offset here would move it twice.
        if (!mesh) local.setOrigin(toBt(s.center * scale));
        compound->addChildShape(local, out.children.back().get());
    }
    out.root = std::move(compound);
    return out;
}

}  // namespace zandori::physics
