#pragma once
#include <vector>

#include "engine/Component.hpp"
#include "engine/Rendering.hpp"

namespace zandori {

/// Draws its object with the world's materials. Materials are shared by name:
/// recolouring one recolours every renderer that uses it. Whether it draws is
/// the component's own enabled flag.
class Renderer : public Component {
public:
    std::vector<Material*> materials;

    /// The first material; a renderer without one is bad scene data.
    Material& material() const;
    Material& sharedMaterial() const { return material(); }
    /// Puts `m` in the first slot (adding one when there is none).
    void setSharedMaterial(Material& m);

    static void reflect(Reflect<Renderer>& r);
};

}  // namespace zandori
