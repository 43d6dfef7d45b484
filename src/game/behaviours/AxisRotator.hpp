#pragma once
#include "engine/World.hpp"

namespace zandori::game {

/// Turns its object by Euler rates about its own axes.
class AxisRotator : public Component {
public:
    Vec3 Axis{0};      // degrees per second about each local axis
    float smooth = 1;  // scales every rate

    void Update() override;

    static void reflect(Reflect<AxisRotator>& r);
};

}  // namespace zandori::game
