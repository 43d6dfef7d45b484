#pragma once
#include "engine/Component.hpp"
#include "engine/Math.hpp"

namespace zandori {

/// Anything drawn on the screen canvas with a tint: texts and images share it,
/// so a field that only recolours a widget can take either.
class Graphic : public Component {
public:
    Color color = Color::white();

    static void reflect(Reflect<Graphic>& r);
};

}  // namespace zandori
