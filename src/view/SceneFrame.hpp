#pragma once
// One frame of the 3D view worked out from the world: the camera, the light,
// the sky and fog, and every shape to draw with its pose and colour. No GL
// here, so it is tested without a display.
#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/Math.hpp"
#include "engine/scene/Renderer.hpp"

namespace zandori {
class World;
}

namespace zandori::view {

struct DrawItem {
    MeshShape shape;
    glm::mat4 model;
    Color color;
};

struct SceneFrame {
    bool hasCamera = false;
    glm::mat4 view{1};
    glm::mat4 projection{1};
    Vec3 eye{0};
    Vec3 lightDirection{0, -1, 0};  // the way the light travels
    Color lightColor = Color::white();
    float ambient = 0.35f;
    Color sky{0.55f, 0.72f, 0.9f, 1};
    float fogStart = 0, fogEnd = 1000;
    int detail = 2;  // how round round shapes are, from the quality level
    bool shadows = true;
    std::vector<DrawItem> items;
    /// Blob shadows: unit discs on the ground (x/z in the plane), drawn dark.
    std::vector<glm::mat4> blobs;
};

/// Everything the main camera sees of `world` on a screen of that aspect
/// (width / height). Shapes beyond the fog are left out.
SceneFrame buildSceneFrame(World& world, float aspect);

/// The colour a shape part is painted: the car's paints from its materials,
/// tyres and rims fixed.
Color tyreColor();
Color rimColor();

}  // namespace zandori::view
