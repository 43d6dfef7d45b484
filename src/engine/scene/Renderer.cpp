/*
 * Gives access to a renderer's material slots, where the list may be empty and a slot may be null.
 * material() is strict and throws if the first slot is missing, while colorOf() falls back to
 * another color.
 */
#include "engine/scene/Renderer.hpp"

#include "engine/SceneDataError.hpp"

namespace zandori {

Material& Renderer::material() const {
    if (materials.empty() || !materials.front()) throw SceneDataError("the renderer has no material");
    return *materials.front();
}

void Renderer::setSharedMaterial(Material& m) {
    if (materials.empty())
        materials.push_back(&m);
    else
        materials.front() = &m;
}

Color Renderer::colorOf(size_t i) const {
    // With two slots, index 5 takes the color of slot 0, and so does index 1 if that slot is null.
    if (i < materials.size() && materials[i]) return materials[i]->color;
    if (!materials.empty() && materials.front()) return materials.front()->color;
    return Color::white();
}

void Renderer::reflect(Reflect<Renderer>& r) {
    r.field("materials", &Renderer::materials)
     .field("mesh", &Renderer::mesh)
     .field("meshSize", &Renderer::meshSize)
     .field("meshCenter", &Renderer::meshCenter);
}

}  // namespace zandori
