#pragma once
// The geometry of the shapes a Renderer can draw, made once per shape and
// level of detail, and the parts a car is built from.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/Math.hpp"
#include "engine/scene/Renderer.hpp"

namespace zandori::view {

struct MeshVertex {
    Vec3 position;
    Vec3 normal;
};

/// Triangles, counter-clockwise seen from outside.
struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;
};

/// A shape filling the unit box around the origin (-0.5..0.5 on each axis);
/// the plane lies at y = 0 facing up, the cylinder stands along y. `detail`
/// 0..2 sets how round the round ones are. Cars and wheels have no mesh of
/// their own: they are made of parts.
MeshData unitMesh(MeshShape shape, int detail);

/// One piece of a shape made of others, in the renderer's own space.
struct ShapePart {
    enum class Paint { Body, Cabin, Tyre, Rim };
    MeshShape shape;
    Vec3 center;
    Vec3 size;
    Quat rotation{1, 0, 0, 0};
    Paint paint;
};

/// A car filling a box of `size` (width, height, length) centred on the
/// origin, nose towards +z. `withWheels` false leaves the wheels out (a car
/// body whose wheels are objects of their own, or drawn where its vehicle
/// puts them).
std::vector<ShapePart> carParts(Vec3 size, bool withWheels);

/// A wheel of `radius` and `width` whose axle is its x axis, with a bar across
/// each face so a turning wheel is seen to turn. Always the tyre and its two
/// bars: every wheel of every car asks for these each frame.
std::array<ShapePart, 3> wheelParts(float radius, float width);

}  // namespace zandori::view
