#include "engine/scene/Camera.hpp"

#include "engine/World.hpp"

namespace zandori {

Camera* Camera::main() {
    World* w = World::tryCurrent();
    if (!w) return nullptr;
    for (GameObject* o : w->FindGameObjectsWithTag("MainCamera"))
        for (Camera* c : o->GetComponents<Camera>())
            if (c->isActiveAndEnabled()) return c;
    return nullptr;
}

void Camera::reflect(Reflect<Camera>& r) {
    r.field("fieldOfView", &Camera::fieldOfView)
        .field("depth", &Camera::depth)
        .field("nearClipPlane", &Camera::nearClipPlane)
        .field("farClipPlane", &Camera::farClipPlane);
}

}  // namespace zandori
