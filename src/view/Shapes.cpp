/*
 * Builds the triangle meshes of the simple shapes and breaks cars and wheels down into boxes and
 * cylinders. unitMesh() chooses a builder and turns the detail level into ring and segment counts.
 * Meshes are one unit across, so the size of a ShapePart works directly as its scale. carParts()
 * lays out the body and cabin, then moves a copy of wheelParts() to each corner. Nothing is kept
 * between calls.
 */
#include "view/Shapes.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zandori::view {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Appends four vertices of its own and the triangles a-b-c and a-c-d. The corners must run
// counter-clockwise seen from the side `n` points to. `base` is taken before the push, so the
// indices stay right when the mesh already holds other faces.
void quad(MeshData& m, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 n) {
    const auto base = static_cast<uint32_t>(m.vertices.size());
    for (Vec3 p : {a, b, c, d}) m.vertices.push_back({p, n});
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) m.indices.push_back(base + i);
}

MeshData box() {
    MeshData m;
    const float h = 0.5f;
    // Each face counter-clockwise seen from outside, its own normal so edges stay sharp.
    quad(m, {h, -h, -h}, {h, h, -h}, {h, h, h}, {h, -h, h}, {1, 0, 0});
    quad(m, {-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-h, -h, -h}, {-1, 0, 0});
    quad(m, {-h, h, -h}, {-h, h, h}, {h, h, h}, {h, h, -h}, {0, 1, 0});
    quad(m, {-h, -h, h}, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {0, -1, 0});
    quad(m, {h, -h, h}, {h, h, h}, {-h, h, h}, {-h, -h, h}, {0, 0, 1});
    quad(m, {-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {h, -h, -h}, {0, 0, -1});
    return m;
}

MeshData plane() {
    MeshData m;
    quad(m, {-0.5f, 0, -0.5f}, {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f}, {0, 1, 0});
    return m;
}

// The ring has segments + 1 columns: the last repeats the first position, so no index has to wrap
// around. With 12 segments the side takes 26 vertices and 24 triangles.
MeshData cylinder(int segments) {
    MeshData m;
    const float r = 0.5f, h = 0.5f;
    // The side: a ring of quads with smooth normals.
    for (int i = 0; i <= segments; ++i) {
        const float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
        const Vec3 n{std::cos(a), 0, std::sin(a)};
        m.vertices.push_back({{r * n.x, -h, r * n.z}, n});
        m.vertices.push_back({{r * n.x, h, r * n.z}, n});
    }
    for (int i = 0; i < segments; ++i) {
        const auto b = static_cast<uint32_t>(2 * i);
        for (uint32_t k : {0u, 1u, 3u, 0u, 3u, 2u}) m.indices.push_back(b + k);
    }
    // The two caps, fans around their centres.
    for (float side : {1.f, -1.f}) {
        // Each cap gets vertices of its own because its normal points along y, while the side's
        // normals point outwards; shared ones would smear the light over the rim.
        const auto centre = static_cast<uint32_t>(m.vertices.size());
        const Vec3 n{0, side, 0};
        m.vertices.push_back({{0, side * h, 0}, n});
        for (int i = 0; i <= segments; ++i) {
            const float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
            m.vertices.push_back({{r * std::cos(a), side * h, r * std::sin(a)}, n});
        }
        for (int i = 0; i < segments; ++i) {
            // The angle grows from +x towards +z, which is clockwise seen from above, so the upper
            // cap takes its rim backwards and the lower one forwards to face outwards.
            const auto a = centre + 1 + static_cast<uint32_t>(i);
            if (side > 0)
                m.indices.insert(m.indices.end(), {centre, a + 1, a});
            else
                m.indices.insert(m.indices.end(), {centre, a, a + 1});
        }
    }
    return m;
}

// Rows run from the top pole (y = 0) to the bottom one, segments + 1 vertices each, with the seam
// column doubled. At the poles a whole row falls on one point, so one triangle of each quad there
// has no area.
MeshData sphere(int rings, int segments) {
    MeshData m;
    for (int y = 0; y <= rings; ++y) {
        const float v = kPi * static_cast<float>(y) / static_cast<float>(rings);
        for (int x = 0; x <= segments; ++x) {
            const float u = 2 * kPi * static_cast<float>(x) / static_cast<float>(segments);
            const Vec3 n{std::sin(v) * std::cos(u), std::cos(v), std::sin(v) * std::sin(u)};
            m.vertices.push_back({n * 0.5f, n});
        }
    }
    const auto row = static_cast<uint32_t>(segments + 1);
    for (int y = 0; y < rings; ++y)
        for (int x = 0; x < segments; ++x) {
            // `a` is a corner in this row and `b` the one below it. With 12 segments a row holds
            // 13 vertices, so y = 1, x = 2 gives a = 15 and b = 28.
            const auto a = static_cast<uint32_t>(y) * row + static_cast<uint32_t>(x), b = a + row;
            m.indices.insert(m.indices.end(), {a, a + 1, b + 1, a, b + 1, b});
        }
    return m;
}

}  // namespace

MeshData unitMesh(MeshShape shape, int detail) {
    // Out-of-range levels are pulled into 0..2: a detail of 5 gives a cylinder of 28 segments, the
    // same as 2. Shapes made of parts end in an empty mesh.
    detail = std::clamp(detail, 0, 2);
    switch (shape) {
        case MeshShape::Box: return box();
        case MeshShape::Plane: return plane();
        case MeshShape::Cylinder: return cylinder(12 + 8 * detail);
        case MeshShape::Sphere: return sphere(8 + 4 * detail, 12 + 8 * detail);
        case MeshShape::Car:
        case MeshShape::CarBody:
        case MeshShape::Wheel:
        case MeshShape::None: break;
    }
    return {};
}

std::array<ShapePart, 3> wheelParts(float radius, float width) {
    // The cylinder stands along y; a quarter turn about z lays its axis along x.
    const Quat axle = math::angleAxis(90, {0, 0, 1});
    // The bars are boxes already sized in the wheel's space, so they need no turn. At width 0.2 a
    // bar spans x from 0.095 to 0.115: sunk slightly into the tyre and standing 0.015 proud of its
    // face.
    const float d = 2 * radius;
    const auto bar = [&](float face) {
        return ShapePart{MeshShape::Box, {face * (width * 0.5f + 0.005f), 0, 0}, {0.02f, d * 0.8f, d * 0.22f},
                         {1, 0, 0, 0}, ShapePart::Paint::Rim};
    };
    return {{{MeshShape::Cylinder, {0, 0, 0}, {d, width, d}, axle, ShapePart::Paint::Tyre}, bar(-1), bar(1)}};
}

std::vector<ShapePart> carParts(Vec3 size, bool withWheels) {
    const float w = size.x, h = size.y, l = size.z;
    // Wheels as big as the car allows while staying round whatever the box.
    const float radius = std::min(0.2f * h * 1.6f, 0.12f * l);
    // The gap is at most 0.192 of the height, well under the 0.58 where the body ends, so the body
    // keeps a positive height. For h = 1.2 and l = 4 the radius is 0.384, the gap 0.2304, and the
    // body runs from -0.3696 to 0.096, where the cabin starts.
    const float groundGap = radius * 0.6f;
    const float bottom = -h / 2;
    const float bodyLow = bottom + groundGap, bodyHigh = bottom + h * 0.58f;
    std::vector<ShapePart> parts{
        {MeshShape::Box, {0, (bodyLow + bodyHigh) / 2, 0}, {w, bodyHigh - bodyLow, l}, {1, 0, 0, 0},
         ShapePart::Paint::Body},
        {MeshShape::Box, {0, (bodyHigh + h / 2) / 2, -0.06f * l}, {w * 0.84f, h / 2 - bodyHigh, l * 0.5f},
         {1, 0, 0, 0}, ShapePart::Paint::Cabin},
    };
    if (!withWheels) return parts;
    parts.reserve(parts.size() + 4 * 3);
    const float wheelWidth = std::min(0.16f * w, radius * 0.9f);
    for (float side : {-1.f, 1.f})
        for (float end : {-1.f, 1.f}) {
            // The tyre's outer face is flush with the body's side and its lowest point touches the
            // bottom of the box.
            const Vec3 at{side * (w / 2 - wheelWidth / 2), bottom + radius, end * l * 0.32f};
            for (ShapePart p : wheelParts(radius, wheelWidth)) {
                p.center += at;
                parts.push_back(p);
            }
        }
    return parts;
}

}  // namespace zandori::view
