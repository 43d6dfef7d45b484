/*
 * Holds a light's settings as plain data; nothing here computes or draws lighting.
 */
#pragma once
#include "engine/Component.hpp"
#include "engine/Math.hpp"

namespace zandori {

class Light : public Component {
public:
    float intensity = 1;
    Color color = Color::white();
    float range = 10;

    static void reflect(Reflect<Light>& r);
};

}  // namespace zandori
