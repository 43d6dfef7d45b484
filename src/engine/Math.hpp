#pragma once
// The engine's vector and quaternion types. GLM does the arithmetic; game code
// only ever sees these names.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace zandori {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;

/// RGBA, each channel 0..1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(const Color&, const Color&) = default;
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
};

namespace math {

inline constexpr Vec3 up{0, 1, 0};
inline constexpr Vec3 forward{0, 0, 1};
inline constexpr Vec3 right{1, 0, 0};

/// Euler angles in degrees (x, y, z), applied z, then x, then y, like a scene
/// editor's rotation field.
Quat fromEuler(Vec3 degrees);
/// The inverse of fromEuler, each angle in [0, 360).
Vec3 toEuler(const Quat& q);
Quat angleAxis(float degrees, Vec3 axis);
Quat lookRotation(Vec3 forward, Vec3 up = math::up);
float angleBetween(const Quat& a, const Quat& b);  // degrees
Quat rotateTowards(const Quat& from, const Quat& to, float maxDegrees);
Quat slerp(const Quat& a, const Quat& b, float t);
/// Normalised linear blend along the shorter arc (t unclamped, as a per-frame glide wants).
Quat nlerp(Quat a, Quat b, float t);
Vec3 lerp(Vec3 a, Vec3 b, float t);
Vec3 moveTowards(Vec3 current, Vec3 target, float maxDelta);
float moveTowards(float current, float target, float maxDelta);
float lerp(float a, float b, float t);
float clamp01(float v);
float distance(Vec3 a, Vec3 b);
float length(Vec3 v);
Vec3 normalized(Vec3 v);  // zero stays zero
Color lerp(const Color& a, const Color& b, float t);

}  // namespace math
}  // namespace zandori
