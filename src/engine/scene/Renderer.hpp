#pragma once
#include <array>
#include <vector>

#include "engine/Component.hpp"
#include "engine/Rendering.hpp"

namespace zandori {

/// The shapes a renderer can draw without any art: each fills the box of the
/// renderer's `meshSize` around `meshCenter`, in its object's space. A Car is
/// a CarBody with four Wheels; a Wheel turns about its x axis.
enum class MeshShape { Box, Cylinder, Sphere, Plane, Car, None, CarBody, Wheel };

/// Draws its object with the world's materials. Materials are shared by name:
/// recolouring one recolours every renderer that uses it. Whether it draws is
/// the component's own enabled flag.
class Renderer : public Component {
public:
    std::vector<Material*> materials;
    /// Box unless the scene says otherwise, so an object with a renderer and
    /// no shape of its own still shows where it is.
    MeshShape mesh = MeshShape::Box;
    /// Width, height and length of the shape (x, y, z) before the object's scale.
    Vec3 meshSize{1, 1, 1};
    Vec3 meshCenter{0, 0, 0};

    /// The first material; a renderer without one is bad scene data.
    Material& material() const;
    Material& sharedMaterial() const { return material(); }
    /// Puts `m` in the first slot (adding one when there is none).
    void setSharedMaterial(Material& m);
    /// The colour of material slot `i`, falling back to the first slot, then
    /// to white: drawing never fails on a renderer short of materials.
    Color colorOf(size_t i) const;

    static void reflect(Reflect<Renderer>& r);
};

}  // namespace zandori

template <>
struct zandori::EnumNames<zandori::MeshShape> {
    static constexpr std::array names{"Box", "Cylinder", "Sphere", "Plane", "Car", "None", "CarBody", "Wheel"};
};
