#pragma once
// Between the engine's glm values and Bullet's, and the limits every room of
// the physics layer shares. Only the physics layer includes Bullet.
#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

#include "engine/physics/BulletVersion.hpp"
#include "engine/physics/PhysicsWorld.hpp"

namespace zandori::physics {

// Boxes and spheres are never allowed to collapse to nothing: Bullet's
// narrowphase needs some volume to find a separating direction.
constexpr float kMinSize = 1e-4f;
constexpr float kDefaultMargin = 0.04f;
// Bullet reports contacts a little before the shapes meet and keeps them a
// little after they part. A solid pair starts touching when a point is closer
// than kTouchEnter and stays touching while the manifold keeps any point, so a
// body at rest does not flicker in and out of contact.
constexpr float kTouchEnter = 0.005f;
// Trigger overlaps need real interpenetration to begin, and end once the
// shapes are apart by more than a few millimetres (a car resting on a flat
// zone that lies in the road surface would otherwise enter and leave forever).
constexpr float kOverlapEnter = 0.0f;
constexpr float kOverlapStay = 0.005f;
constexpr float kMinMass = 1e-7f;
constexpr float kMaxRayLength = 1e6f;
constexpr float kFriction = 0.6f;

inline btVector3 toBt(glm::vec3 v) { return {v.x, v.y, v.z}; }
inline glm::vec3 toGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion toBt(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
inline glm::quat toGlm(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }

/// The pose as Bullet takes it, its rotation made a unit (identity when it
/// has no length to make one of).
btTransform toBt(const Pose& p);

inline bool allFinite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

inline int clampLayer(int layer) { return std::clamp(layer, 0, 31); }

}  // namespace zandori::physics
