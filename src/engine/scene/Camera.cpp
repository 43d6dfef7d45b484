/*
 * Looks up the main camera afresh on each call, keeping no pointer that could outlive its object,
 * and registers the camera's fields for reflection.
 */
#include "engine/scene/Camera.hpp"

#include "engine/World.hpp"

namespace zandori {

Camera* Camera::main() {
    World* w = World::tryCurrent();
    if (!w) return nullptr;
    // Through the world's tag list: every coin of a big scene asks for it.
    Camera* found = nullptr;
    w->FindWithTag("MainCamera", [&](const GameObject& o) {
        for (const auto& c : o.components())
            if (auto* cam = dynamic_cast<Camera*>(c.get()); cam && cam->isActiveAndEnabled()) {
                found = cam;
                return true;
            }
        // Rejecting the object lets a later tagged one match, so a disabled main camera does not
        // hide an enabled one.
        return false;
    });
    return found;
}

void Camera::reflect(Reflect<Camera>& r) {
    r.field("fieldOfView", &Camera::fieldOfView)
        .field("depth", &Camera::depth)
        .field("nearClipPlane", &Camera::nearClipPlane)
        .field("farClipPlane", &Camera::farClipPlane)
        .field("backgroundColor", &Camera::backgroundColor);
}

}  // namespace zandori
