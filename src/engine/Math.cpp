/*
 * Builds, reads back and blends rotations, and moves values by limited steps, with GLM doing the
 * sums. Angles come in and go out in degrees and are radians only in between. Near-zero lengths
 * and angles are caught by small thresholds before a division.
 */
#include "engine/Math.hpp"

#include <algorithm>
#include <cmath>

namespace zandori::math {

namespace {
float wrap360(float deg) {
    float d = std::fmod(deg, 360.f);
    if (d < 0) d += 360.f;
    // A tiny negative angle plus 360 can round to 360 itself, outside the range; -0.00001
    // therefore reads 0.
    if (d >= 360.f - 1e-4f) d = 0;
    return d;
}
}  // namespace

Quat fromEuler(Vec3 deg) {
    const Vec3 r = glm::radians(deg);
    const Quat qx = glm::angleAxis(r.x, right);
    const Quat qy = glm::angleAxis(r.y, up);
    const Quat qz = glm::angleAxis(r.z, forward);
    return glm::normalize(qy * qx * qz);
}

Vec3 toEuler(const Quat& qIn) {
    const Quat q = glm::normalize(qIn);
    // Rotation matrix of qy * qx * qz; pull the angles back out.
    const glm::mat3 m = glm::mat3_cast(q);
    // m[col][row]
    const float sx = std::clamp(-m[2][1], -1.f, 1.f);
    float x = std::asin(sx);
    float y, z;
    // Past 0.9999, within about 0.8 degrees of vertical, yaw and roll turn about nearly the same
    // axis and both atan2 inputs shrink towards zero.
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Looking straight up or down: fold the roll into the yaw.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    return {wrap360(glm::degrees(x)), wrap360(glm::degrees(y)), wrap360(glm::degrees(z))};
}

Quat angleAxis(float degrees, Vec3 axis) { return glm::angleAxis(glm::radians(degrees), normalized(axis)); }

Quat lookRotation(Vec3 fwd, Vec3 upv) {
    if (glm::length(fwd) < 1e-6f) return Quat{1, 0, 0, 0};
    const Vec3 f = glm::normalize(fwd);
    Vec3 r = glm::cross(upv, f);
    // With up along the view there is no sideways direction, so a z axis stands in; straight up
    // and straight down both give right = (1, 0, 0).
    if (glm::length(r) < 1e-6f) r = glm::cross(Vec3{0, 0, -1} * (f.y > 0 ? 1.f : -1.f), f);
    r = glm::normalize(r);
    const Vec3 u = glm::cross(f, r);
    glm::mat3 m;
    m[0] = r;
    m[1] = u;
    m[2] = f;
    return glm::normalize(glm::quat_cast(m));
}

float angleBetween(const Quat& a, const Quat& b) {
    // q and -q are the same rotation, hence the abs; the min keeps rounding above 1 from making
    // acos return NaN.
    const float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.f);
    return glm::degrees(2.f * std::acos(d));
}

Quat slerp(const Quat& a, const Quat& b, float t) { return glm::slerp(a, b, clamp01(t)); }

Quat nlerp(Quat a, Quat b, float t) {
    // Negating b keeps its rotation but puts it on a's side, so the blend takes the shorter arc.
    if (glm::dot(a, b) < 0) b = -b;
    return glm::normalize(a * (1 - t) + b * t);
}

Quat rotateTowards(const Quat& from, const Quat& to, float maxDegrees) {
    const float angle = angleBetween(from, to);
    if (angle <= 1e-5f) return to;
    // The share of the arc to cover: 90 degrees apart with a limit of 30 gives 1/3; the cap at 1
    // prevents overshoot.
    return glm::slerp(from, to, std::min(1.f, maxDegrees / angle));
}

float clamp01(float v) { return std::clamp(v, 0.f, 1.f); }
float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }
Vec3 lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * clamp01(t); }
Color lerp(const Color& a, const Color& b, float t) {
    t = clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Vec3 moveTowards(Vec3 current, Vec3 target, float maxDelta) {
    const Vec3 d = target - current;
    const float len = glm::length(d);
    if (len <= maxDelta || len < 1e-9f) return target;
    return current + d / len * maxDelta;
}

float moveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    // From 2 towards 10 by 3 gives 5; from 9 the check above lands exactly on 10.
    return current + (target > current ? maxDelta : -maxDelta);
}

float distance(Vec3 a, Vec3 b) { return glm::length(a - b); }
float length(Vec3 v) { return glm::length(v); }
Vec3 normalized(Vec3 v) {
    const float l = glm::length(v);
    return l < 1e-9f ? Vec3{0} : v / l;
}

}  // namespace zandori::math
