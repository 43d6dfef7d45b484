/*
 * Turns a pose into a Bullet transform; a rotation of NaN or infinite length becomes identity too.
 */
#include "engine/physics/Convert.hpp"

namespace zandori::physics {

btTransform toBt(const Pose& p) {
    glm::quat q = p.rotation;
    const float len = glm::length(q);
    q = (len > 0.0f && std::isfinite(len)) ? q / len : glm::quat(1, 0, 0, 0);
    return btTransform(toBt(q), toBt(p.position));
}

}  // namespace zandori::physics
