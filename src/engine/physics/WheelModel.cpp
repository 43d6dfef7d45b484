#include "engine/physics/WheelModel.hpp"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/Convert.hpp"

namespace zandori::physics {
namespace {

// The tread runs this much faster (or slower) than the ground at the
// tyre's best drive (or brake).
constexpr float kPeakSlipRatio = 0.1f;
// Far past its best, a sliding tyre keeps this share of its grip.
constexpr float kSlidingGrip = 0.7f;
// Slips are taken against at least this speed over the ground, m/s: below it
// a tyre's slip would swing from step to step.
constexpr float kSlipSpeed = 3.0f;
// Rotating mass of a wheel and what turns with it, per square metre of radius.
constexpr float kInertiaPerRadius2 = 10.0f;
// A wheel in the air slows by this share of its spin a second.
constexpr float kAirSpinDecay = 0.5f;
constexpr float kTwoPi = 6.2831853f;

float inertiaOf(const WheelDesc& d) { return kInertiaPerRadius2 * d.radius * d.radius; }

// The grip a wheel has now: its own, or the one its control sets.
float gripOf(const WheelDesc& d, const WheelControl& c) {
    return std::max(0.0f, c.frictionSlip >= 0 ? c.frictionSlip : d.frictionSlip);
}

}  // namespace

TyreForce tyreForce(float grip, float corneringStiffness, float slipRatio, float slipTan) {
    TyreForce f;
    if (!(grip > 0)) return f;
    // Each slip as a share of the slip at which it alone would reach the grip
    // (the curve below rises with slope 2, so that is where it levels off).
    const float rx = slipRatio / kPeakSlipRatio;
    const float ry = corneringStiffness > 0 ? slipTan * corneringStiffness / (2 * grip) : 0.0f;
    const float r = std::sqrt(rx * rx + ry * ry);
    if (!(r > 1e-9f)) return f;
    const float past = r - 1;
    const float share = r <= 1 ? r * (2 - r) : kSlidingGrip + (1 - kSlidingGrip) / (1 + past * past);
    f.along = grip * share * rx / r;
    f.across = -grip * share * ry / r;
    f.skid = r <= 1 ? 1.0f : 1 / r;
    f.slip = r;
    return f;
}

// What a wheel's ray found, in the terms its spring and tyre work with.
struct WheelSet::Contact {
    btVector3 point, normal, up, relPos;
    btVector3 groundVelocity{0, 0, 0};
    // The tyre's pushes this step, impulses at the contact and nearer the centre.
    btVector3 alongImpulse{0, 0, 0}, acrossImpulse{0, 0, 0}, acrossAt{0, 0, 0};
};

WheelSet::WheelSet(const std::vector<WheelDesc>& wheels) {
    wheels_.reserve(wheels.size());
    for (const WheelDesc& d : wheels) {
        Wheel w;
        w.desc = d;
        w.desc.radius = std::max(kMinSize, d.radius);
        w.desc.restLength = std::max(0.0f, d.restLength);
        w.desc.travel = std::max(0.0f, d.travel);
        w.length = w.desc.restLength;
        wheels_.push_back(w);
    }
}

void WheelSet::reset() {
    for (Wheel& w : wheels_) {
        w.grounded = false;
        w.length = w.desc.restLength;
        w.load = 0;
        w.spinRate = w.spin = w.treadAhead = 0;
        w.rolling = false;
        w.skid = 1;
        w.slipRatio = w.slipAngle = 0;
    }
}

bool WheelSet::touch(Wheel& w, const btRigidBody& body, const GroundProbe& ground, Contact& c) const {
    const btTransform& t = body.getWorldTransform();
    c.up = t.getBasis().getColumn(1);
    const btVector3 mount = t * toBt(w.desc.mount);
    // The ray reaches the wheel's bottom with the spring at rest; past that the
    // spring would pull, and a spring here only pushes.
    const float reach = w.desc.restLength + w.desc.radius;
    const btVector3 end = mount - c.up * reach;
    const GroundHit hit = ground.cast(toGlm(mount), toGlm(end));
    w.grounded = hit.object != nullptr;
    if (!w.grounded) {
        w.length = w.desc.restLength;
        w.load = 0;
        w.skid = 1;
        w.slipRatio = w.slipAngle = 0;
        return false;
    }
    c.point = mount.lerp(end, hit.fraction);
    c.normal = toBt(hit.normal);
    c.relPos = c.point - body.getCenterOfMassPosition();
    w.length = std::clamp(hit.fraction * reach - w.desc.radius, w.desc.restLength - w.desc.travel,
                          w.desc.restLength + w.desc.travel);
    w.contact = toGlm(c.point);
    w.normal = hit.normal;
    if (const btRigidBody* other = btRigidBody::upcast(hit.object))
        c.groundVelocity = other->getVelocityInLocalPoint(c.point - other->getCenterOfMassPosition());
    return true;
}

void WheelSet::spring(Wheel& w, const btRigidBody& body, const Contact& c, float mass) const {
    // Spring and damper per kilogram of car, along the suspension; a ground
    // that faces the wheel at a slant takes the push along its normal.
    const btVector3 v = body.getVelocityInLocalPoint(c.relPos) - c.groundVelocity;
    const float facing = c.normal.dot(c.up);
    float scale = 10, closing = 0;
    if (facing > 0.1f) {
        scale = 1 / facing;
        closing = -c.normal.dot(v) * scale;  // positive while the spring shortens
    }
    const float compressed = w.desc.restLength - w.length;
    const float damping = closing > 0 ? w.desc.dampingCompression : w.desc.dampingRelaxation;
    const float perKg = std::max(0.0f, w.desc.stiffness) * compressed * scale + std::max(0.0f, damping) * closing;
    w.load = std::clamp(perKg * mass, 0.0f, 8 * mass * 9.81f);
}

void WheelSet::tyre(Wheel& w, const btRigidBody& body, Contact& c, int grounded, float dt) const {
    // The wheel's heading on the ground: the body's forward turned by the steering.
    const btMatrix3x3& basis = body.getWorldTransform().getBasis();
    const float steer = w.control.steering;
    btVector3 fwd = basis * btVector3(std::sin(steer), 0, std::cos(steer));
    fwd -= c.normal * c.normal.dot(fwd);
    c.alongImpulse = c.acrossImpulse = btVector3(0, 0, 0);
    if (!(fwd.length2() > 1e-8f)) return spinFree(w, dt);
    fwd.normalize();
    const btVector3 side = c.normal.cross(fwd);  // the wheel's right
    const btVector3 v = body.getVelocityInLocalPoint(c.relPos) - c.groundVelocity;
    const float along = v.dot(fwd), across = v.dot(side);
    const float ref = std::max(std::abs(along), kSlipSpeed);
    const float r = w.desc.radius, inertia = inertiaOf(w.desc);
    const float grip = gripOf(w.desc, w.control), stiffness = std::max(0.0f, w.desc.corneringStiffness);
    const float slipTan = across / ref;
    // A wheel on the ground keeps how far its tread runs ahead of the ground,
    // not its spin, from step to step: a car whose speed is set (put back on
    // the road, stopped by a wall) has its wheels rolling with it.
    if (w.rolling) w.spinRate = (along + w.treadAhead) / r;

    // The wheel's spin, stepped implicitly against the tyre's pull (a stiff
    // tyre at a 0.02 s step would otherwise swing the spin about its speed).
    const float slipSpeed = w.spinRate * r - along;
    const TyreForce now = tyreForce(grip, stiffness, slipSpeed / ref, slipTan);
    // How hard the tyre pulls the tread toward the ground's speed, per rad/s:
    // its push over its slip, so the step never takes the tread past it.
    const float perSlip = std::abs(slipSpeed) > 1e-3f ? std::abs(now.along) * w.load / std::abs(slipSpeed)
                                                       : 2 * grip * w.load / (kPeakSlipRatio * ref);
    const float pull = r * perSlip;
    const float resist = inertia / dt + r * pull;
    const float drive = w.control.engineForce * r - r * now.along * w.load;
    const float freeRate = w.spinRate + drive / resist;
    const float brake = std::max(0.0f, w.control.brakeForce) * r;
    if (std::abs(freeRate) * resist <= brake)
        w.spinRate = 0;  // held by the brake
    else
        w.spinRate = freeRate - std::copysign(brake / resist, freeRate);

    // The push the tyre gives at its new spin; sideways never more than would
    // take its slip past zero within this step (shared among the wheels on the
    // ground), which only a slow car reaches.
    const float slipRatio = (w.spinRate * r - along) / ref;
    const TyreForce f = tyreForce(grip, stiffness, slipRatio, slipTan);
    const float share = 1.0f / static_cast<float>(std::max(grounded, 1));
    const float sideMass = 1 / std::max(body.computeImpulseDenominator(c.point, side), 1e-9f);
    const float maxAcross = sideMass * std::abs(across) * share / dt;
    const float fAcross = std::clamp(f.across * w.load, -maxAcross, maxAcross);
    const float fAlong = f.along * w.load;
    w.treadAhead = w.spinRate * r - along;
    w.rolling = true;
    w.skid = f.skid;
    w.slipRatio = slipRatio;
    w.slipAngle = std::atan2(across, std::abs(along));

    // Sideways pushes act nearer the body's centre height the lower the roll
    // influence, so a hard turn leans the car without rolling it over.
    c.acrossAt = c.relPos - c.up * (c.up.dot(c.relPos) * (1 - w.desc.rollInfluence));
    c.alongImpulse = fwd * (fAlong * dt);
    c.acrossImpulse = side * (fAcross * dt);
    w.spin = std::fmod(w.spin + w.spinRate * dt, kTwoPi);
}

void WheelSet::spinFree(Wheel& w, float dt) {
    // In the air the engine and brakes turn the wheel alone.
    w.rolling = false;
    const float inertia = inertiaOf(w.desc);
    const float rate = w.spinRate * (1 - std::min(1.0f, kAirSpinDecay * dt)) +
                       w.control.engineForce * w.desc.radius * dt / inertia;
    const float brake = std::max(0.0f, w.control.brakeForce) * w.desc.radius * dt / inertia;
    w.spinRate = std::abs(rate) <= brake ? 0.0f : rate - std::copysign(brake, rate);
    w.spin = std::fmod(w.spin + w.spinRate * dt, kTwoPi);
}

void WheelSet::step(btRigidBody& body, const GroundProbe& ground, float dt) {
    if (!(body.getInvMass() > 0) || !(dt > 0)) return;
    const float mass = 1 / body.getInvMass();
    Contact contacts[8];
    std::vector<Contact> more;
    if (wheels_.size() > 8) more.resize(wheels_.size());
    Contact* c = wheels_.size() > 8 ? more.data() : contacts;
    // Every ray first, from the pose the step starts at. Every spring pushes
    // from the velocities the step starts with, then every tyre from the ones
    // the springs leave, so no wheel goes first.
    int grounded = 0;
    for (size_t i = 0; i < wheels_.size(); ++i)
        if (touch(wheels_[i], body, ground, c[i])) ++grounded;
    for (size_t i = 0; i < wheels_.size(); ++i)
        if (wheels_[i].grounded) spring(wheels_[i], body, c[i], mass);
    for (size_t i = 0; i < wheels_.size(); ++i)
        if (wheels_[i].grounded && wheels_[i].load > 0) body.applyImpulse(c[i].normal * (wheels_[i].load * dt), c[i].relPos);
    for (size_t i = 0; i < wheels_.size(); ++i) {
        if (wheels_[i].grounded)
            tyre(wheels_[i], body, c[i], grounded, dt);
        else
            spinFree(wheels_[i], dt);
    }
    for (size_t i = 0; i < wheels_.size(); ++i) {
        if (!wheels_[i].grounded) continue;
        body.applyImpulse(c[i].alongImpulse, c[i].relPos);
        body.applyImpulse(c[i].acrossImpulse, c[i].acrossAt);
    }
}

WheelState WheelSet::state(size_t i, const Pose& body) const {
    const Wheel& w = wheels_[i];
    WheelState out;
    out.grounded = w.grounded;
    out.suspensionLength = w.length;
    out.skid = w.skid;
    out.spin = w.spin;
    out.spinRate = w.spinRate;
    out.load = w.load;
    out.slipRatio = w.slipRatio;
    out.slipAngle = w.slipAngle;
    out.contactPoint = w.contact;
    out.contactNormal = w.normal;
    const glm::vec3 mount = body.position + body.rotation * w.desc.mount;
    out.pose.position = mount + body.rotation * glm::vec3(0, -w.length, 0);
    out.pose.rotation = body.rotation * glm::angleAxis(w.control.steering, glm::vec3(0, 1, 0)) *
                        glm::angleAxis(w.spin, glm::vec3(1, 0, 0));
    return out;
}

}  // namespace zandori::physics
