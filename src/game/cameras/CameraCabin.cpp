/*
 * Each frame the mouse movement is smoothed, added to the accumulated look angles and clamped; the
 * angles then turn this pivot and its parent, and the main camera is placed on the result.
 */
#include "game/cameras/CameraCabin.hpp"

#include <algorithm>

#include "engine/scene/Camera.hpp"

namespace zandori::game {

void CameraCabin::Update() {
    Camera* cam = Camera::main();
    // Without a main camera the look angles stay as they are, and the message repeats each frame.
    if (!cam) {
        world().log().debug("CameraCabin: no main camera in the scene; tag a camera \"MainCamera\" for the cabin view");
        return;
    }
    const Input& input = world().input();
    const Vec2 d{input.GetAxisRaw("Mouse X"), input.GetAxisRaw("Mouse Y")};
    const float s = smoothing;
    // With smoothing 3, a steady input of 1 aims for 3 and closes a third of the gap per frame: 1,
    // then about 1.67. Smoothing between 0 and 1 clamps to a full step.
    const float t = std::clamp(1.f / s, 0.f, 1.f);
    smoothV.x += (d.x * sensiticity * s - smoothV.x) * t;
    smoothV.y += (d.y * sensiticity * s - smoothV.y) * t;
    mouseLook += smoothV;
    // Bad limits (min above max) pin the angle to the min rather than fail.
    mouseLook.y = std::min(std::max(mouseLook.y, minY), std::max(minY, maxY));
    mouseLook.x = std::min(std::max(mouseLook.x, minX), std::max(minX, maxX));

    transform().setLocalRotation(math::angleAxis(-mouseLook.y, math::right));
    Transform* rig = transform().parent();
    if (!rig) throw SceneDataError("the cabin pivot needs a parent to turn");
    rig->setLocalRotation(math::angleAxis(mouseLook.x, math::up));

    Vec3 p;
    Quat q;
    // Read after both rotations are set, so the camera gets this frame's pose.
    transform().worldPose(&p, &q, nullptr);
    cam->transform().setPositionAndRotation(p, q);
}

void CameraCabin::reflect(Reflect<CameraCabin>& r) {
    r.field("mouseLook", &CameraCabin::mouseLook)
        .field("smoothV", &CameraCabin::smoothV)
        .field("sensiticity", &CameraCabin::sensiticity)
        .field("smoothing", &CameraCabin::smoothing)
        .field("maxY", &CameraCabin::maxY)
        .field("minY", &CameraCabin::minY)
        .field("maxX", &CameraCabin::maxX)
        .field("minX", &CameraCabin::minX);
}

}  // namespace zandori::game
