#include "view/SceneFrame.hpp"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/World.hpp"
#include "engine/scene/Camera.hpp"
#include "engine/scene/Light.hpp"
#include "view/Shapes.hpp"
#include "view/VehicleLink.hpp"

namespace zandori::view {

namespace {

struct Quality {
    int detail;
    float viewDistance;
};

// The quality levels the settings screens pick: low ones see less far and
// round their wheels with fewer sides.
Quality qualityOf(int level) {
    if (level <= 1) return {0, 180};
    if (level <= 3) return {1, 350};
    return {2, 600};
}

glm::mat4 pose(Vec3 position, Quat rotation, Vec3 scale) {
    return glm::translate(glm::mat4(1), position) * glm::mat4_cast(rotation) * glm::scale(glm::mat4(1), scale);
}

glm::mat4 partMatrix(const ShapePart& p) {
    return glm::translate(glm::mat4(1), p.center) * glm::mat4_cast(p.rotation) * glm::scale(glm::mat4(1), p.size);
}

// A car's paints come from its materials; a wheel of its own takes its tyre
// and rim from its materials when it has them. A see-through car (a ghost) is
// see-through wheels and all.
Color paintOf(const Renderer& r, ShapePart::Paint paint, bool ownWheel) {
    const bool has0 = !r.materials.empty() && r.materials[0];
    const bool has1 = r.materials.size() > 1 && r.materials[1];
    const auto asBody = [&r](Color c) {
        c.a = std::min(c.a, r.colorOf(0).a);
        return c;
    };
    switch (paint) {
        case ShapePart::Paint::Body: return r.colorOf(0);
        case ShapePart::Paint::Cabin: return r.colorOf(1);
        case ShapePart::Paint::Tyre: return ownWheel && has0 ? r.colorOf(0) : asBody(tyreColor());
        case ShapePart::Paint::Rim: return ownWheel && has1 ? r.colorOf(1) : asBody(rimColor());
    }
    return Color::white();
}

// The brightest light shining now lights the scene; a light turned down to
// nothing (a thunder flash between flashes) leaves it to the default sun.
Light* sun(World& world) {
    Light* best = nullptr;
    for (Light* l : world.FindObjectsOfType<Light>())
        if (l->enabled() && l->intensity > 0 && (!best || l->intensity > best->intensity)) best = l;
    return best;
}

Camera* viewCamera() {
    if (Camera* c = Camera::main()) return c;
    World* w = World::tryCurrent();
    if (!w) return nullptr;
    Camera* best = nullptr;
    for (Camera* c : w->FindObjectsOfType<Camera>())
        if (c->enabled() && (!best || c->depth > best->depth)) best = c;
    return best;
}

}  // namespace

Color tyreColor() { return {0.08f, 0.08f, 0.09f, 1}; }
Color rimColor() { return {0.75f, 0.76f, 0.78f, 1}; }

SceneFrame buildSceneFrame(World& world, float aspect) {
    SceneFrame f;
    const Quality q = qualityOf(world.render().qualityLevel);
    f.detail = q.detail;
    f.shadows = world.render().shadows != ShadowQuality::Disable;

    if (Light* l = sun(world)) {
        f.lightDirection = glm::normalize(l->transform().forward());
        f.lightColor = {l->color.r * l->intensity, l->color.g * l->intensity, l->color.b * l->intensity, 1};
    } else {
        // A late-morning sun from behind the left shoulder of a camera looking along +z.
        f.lightDirection = glm::normalize(math::fromEuler({50, -30, 0}) * math::forward);
    }

    Camera* cam = viewCamera();
    if (!cam) return f;
    f.hasCamera = true;
    f.sky = cam->backgroundColor;
    Vec3 eye;
    Quat turn;
    cam->transform().worldPose(&eye, &turn, nullptr);
    f.eye = eye;
    const float far = std::max(1.f, std::min(cam->farClipPlane, q.viewDistance));
    const float near = std::clamp(cam->nearClipPlane, 0.01f, far * 0.5f);
    f.fogEnd = far;
    f.fogStart = far * 0.35f;
    // The camera looks along its +z with +y up and +x to the right of the
    // screen: a left-handed view, like the scene's own coordinates.
    f.view = glm::inverse(pose(eye, turn, Vec3(1)));
    f.projection = glm::perspectiveLH_NO(glm::radians(std::clamp(cam->fieldOfView, 1.f, 179.f)),
                                         std::max(aspect, 0.01f), near, far);

    for (Renderer* r : world.FindObjectsOfType<Renderer>()) {
        if (!r->enabled() || r->mesh == MeshShape::None) continue;
        Vec3 position, scale;
        Quat rotation;
        r->transform().worldPose(&position, &rotation, &scale);
        // Nothing past the fog is seen: leave it out before it costs a draw.
        const float reach = glm::length(r->meshSize * scale) * 0.5f + glm::length(r->meshCenter * scale);
        if (glm::length(position - eye) - reach > far) continue;
        // The object's pose with the mesh's centre offset, once for all its parts.
        const glm::mat4 placed = pose(position, rotation, scale) * glm::translate(glm::mat4(1), r->meshCenter);

        switch (r->mesh) {
            case MeshShape::Car:
            case MeshShape::CarBody: {
                const auto wheels = r->mesh == MeshShape::Car ? vehicleWheels(r->gameObject()) : std::nullopt;
                const bool ownWheels = r->mesh == MeshShape::Car && !wheels;
                for (const ShapePart& p : carParts(r->meshSize, ownWheels))
                    f.items.push_back({p.shape, placed * partMatrix(p), paintOf(*r, p.paint, false)});
                if (wheels)
                    for (const WheelView& w : *wheels) {
                        const glm::mat4 at = pose(w.position, w.rotation, Vec3(1));
                        const float width = std::min(0.16f * r->meshSize.x, w.radius * 0.9f);
                        for (const ShapePart& p : wheelParts(w.radius, width))
                            f.items.push_back({p.shape, at * partMatrix(p), paintOf(*r, p.paint, false)});
                    }
                break;
            }
            case MeshShape::Wheel: {
                const Vec3 s = r->meshSize;
                for (const ShapePart& p : wheelParts(std::min(s.y, s.z) / 2, s.x))
                    f.items.push_back({p.shape, placed * partMatrix(p), paintOf(*r, p.paint, true)});
                continue;
            }
            default: {
                const Vec3 size = r->mesh == MeshShape::Plane ? Vec3(r->meshSize.x, 1, r->meshSize.z) : r->meshSize;
                f.items.push_back({r->mesh, placed * glm::scale(glm::mat4(1), size), r->colorOf(0)});
                continue;
            }
        }
        if (f.shadows && r->colorOf(0).a >= 0.999f) {
            // A soft dark patch just under a solid car, as long and wide as the car.
            const Vec3 size = r->meshSize * scale;
            const Vec3 under = position + rotation * (r->meshCenter * scale) - Vec3(0, size.y * 0.5f - 0.03f, 0);
            const Vec3 fwd = rotation * math::forward;
            const float yaw = std::atan2(fwd.x, fwd.z);
            f.blobs.push_back(glm::translate(glm::mat4(1), under) * glm::rotate(glm::mat4(1), yaw, Vec3(0, 1, 0)) *
                              glm::scale(glm::mat4(1), Vec3(size.x * 1.25f, 1, size.z * 1.15f)));
        }
    }
    return f;
}

}  // namespace zandori::view
