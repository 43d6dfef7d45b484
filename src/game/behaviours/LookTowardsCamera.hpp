#pragma once
#include "engine/World.hpp"

namespace zandori::game {

/// Keeps its object facing the camera (the object tagged "CAM"), upright.
class LookTowardsCamera : public Component {
public:
    static constexpr const char* CameraTag = "CAM";

    Ref<Transform> Targt;  // found by tag when left empty

    void OnEnable() override;
    void Update() override;

    static void reflect(Reflect<LookTowardsCamera>& r);
};

}  // namespace zandori::game
