#pragma once
#include "engine/World.hpp"

namespace zandori::game {

/// Turns its object steadily about an axis of its own.
class AutoRotator : public Component {
public:
    Vec3 rotationAxis{0, 1, 0};  // in the object's own space
    float rotationSpeed = 30;    // degrees per second

    void Update() override;

    static void reflect(Reflect<AutoRotator>& r);
};

}  // namespace zandori::game
