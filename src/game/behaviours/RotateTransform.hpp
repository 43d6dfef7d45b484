#pragma once
#include "engine/World.hpp"

namespace zandori::game {

/// Spins its object's local rotation by Euler rates.
class RotateTransform : public Component {
public:
    Vec3 Speed{0, 20, 0};  // degrees per second

    void Awake() override;
    void Update() override;

    static void reflect(Reflect<RotateTransform>& r);

private:
    Ref<Transform> thisTransform;
};

}  // namespace zandori::game
