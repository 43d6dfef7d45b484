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

void Renderer::reflect(Reflect<Renderer>& r) { r.field("materials", &Renderer::materials); }

}  // namespace zandori
