#pragma once
#include "engine/Component.hpp"
#include "engine/Math.hpp"

namespace zandori {

class Camera : public Component {
public:
    float fieldOfView = 60;  // vertical, degrees
    float depth = 0;         // cameras draw in ascending depth
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    /// The sky: what the window shows where nothing is drawn (and the fog's colour).
    Color backgroundColor{0.55f, 0.72f, 0.9f, 1};

    /// The first active and enabled camera on an object tagged "MainCamera", in
    /// creation order; null when there is none (or no world is running).
    static Camera* main();

    static void reflect(Reflect<Camera>& r);
};

}  // namespace zandori
