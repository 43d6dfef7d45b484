// How the car drives, every physics step: the wheels' layout as the aids and
// the steering need it, the steering, the pedals, the engine and brakes on
// each wheel, and the driving aids.
#include <algorithm>
#include <cmath>

#include "engine/Physics.hpp"
#include "engine/PhysicsSystem.hpp"
#include "engine/World.hpp"
#include "packages/vehicle/VehicleController.hpp"

namespace zandori::vehicle {

namespace {

constexpr float kGravity = 9.81f;
constexpr float kKmh = 3.6f;
// Below this along the car's heading it counts as standing: the pedal that
// would brake starts to drive the other way.
constexpr float kStandingSpeed = 0.5f;  // m/s
// Seconds a car braked to a stop stands before the brake pedal reverses it.
constexpr float kReverseDelay = 0.5f;
// The foot brake holds a wheel back with at most this share of what its tyre
// can take, so the wheel keeps turning near the tyre's best grip.
constexpr float kBrakeGripUse = 0.95f;
// Full lock at speed asks for this share of the grip of the axle that gives first.
constexpr float kLockGripShare = 0.9f;
// Past the engine's limit a driven wheel loses its drive over this many km/h.
constexpr float kSpinFade = 5;
// At driftAssist 1 the car's turn closes on its path's this fast, per second.
constexpr float kDriftHold = 15;

// The share of torque at `fraction` of the top speed, from a curve of evenly
// spaced points.
float curveAt(const std::vector<float>& curve, float fraction) {
    if (curve.empty() || !(fraction < 1)) return 0;
    if (fraction <= 0) return std::max(0.f, curve.front());
    if (curve.size() == 1) return std::max(0.f, curve.front());
    const float x = fraction * static_cast<float>(curve.size() - 1);
    const size_t i = std::min(static_cast<size_t>(x), curve.size() - 2);
    const float t = x - static_cast<float>(i);
    return std::max(0.f, curve[i] + (curve[i + 1] - curve[i]) * t);
}

// Turns the horizontal part of v by `radians` about the world's up axis.
Vec3 yawed(Vec3 v, float radians) {
    const float c = std::cos(radians), s = std::sin(radians);
    return {v.x * c + v.z * s, v.y, -v.x * s + v.z * c};
}

float wrapAngle(float radians) { return std::remainder(radians, 6.2831853f); }

// Signed angle about +y that takes horizontal direction a onto b.
float yawBetween(Vec3 a, Vec3 b) { return std::atan2(a.z * b.x - a.x * b.z, a.x * b.x + a.z * b.z); }

}  // namespace

VehicleController::Axles VehicleController::axles() const {
    // The steering wheels are the front axle, the others the rear; a car
    // with only one kind has one axle.
    struct Sum {
        float grip = 0, stiffness = 0;
        int n = 0;
    } front, rear;
    float ahead = -1e9f, behind = 1e9f;
    for (const WheelSettings& w : activeWheels()) {
        ahead = std::max(ahead, w.position.z), behind = std::min(behind, w.position.z);
        Sum& axle = w.steer ? front : rear;
        axle.grip += w.frictionSlip, axle.stiffness += w.corneringStiffness, ++axle.n;
    }
    if (front.n == 0) front = rear;
    if (rear.n == 0) rear = front;
    auto peakSlip = [](float grip, float stiffness) {
        return stiffness > 0 ? glm::degrees(std::atan(2 * grip / stiffness)) : 0.f;
    };
    Axles a;
    a.wheelbase = std::max(0.5f, ahead - behind);
    const float nf = static_cast<float>(std::max(front.n, 1)), nr = static_cast<float>(std::max(rear.n, 1));
    a.frontGrip = front.grip / nf;
    a.rearGrip = rear.grip / nr;
    a.grip = std::min(a.frontGrip, a.rearGrip);
    a.frontPeakSlip = peakSlip(a.frontGrip, front.stiffness / nf);
    a.rearPeakSlip = peakSlip(a.rearGrip, rear.stiffness / nr);
    return a;
}

float VehicleController::steerLock(float metresPerSecond, const Axles& axles) const {
    const float fast = highSpeedSteerAngleAtSpeed > 0 ? math::clamp01(speed / highSpeedSteerAngleAtSpeed) : 1.f;
    const float lock = steerAngle + (highSpeedSteerAngle - steerAngle) * fast;
    // Full lock at speed asks for a turn a little short of what the axle that
    // gives first can hold, with the front tyres short of their best angle:
    // more would only scrub speed or swing the tail out (and on a phone's
    // buttons every turn is full lock).
    const float v2 = metresPerSecond * metresPerSecond;
    if (!(v2 > 1)) return lock;
    const float turn = std::atan(axles.wheelbase * kLockGripShare * axles.grip * kGravity / v2);
    // Each axle then slips by the angle that gives that much of its own grip
    // (a tyre's curve rises as s (2 - s) in shares of its best slip); the
    // wheels turn by the front's slip less what the rear's own slip already
    // turns the car, and less the share of it the counter-steer gives back.
    auto slip = [&](float axleGrip, float peak) {
        const float share = std::min(kLockGripShare * axles.grip / std::max(axleGrip, 1e-3f), kLockGripShare);
        return (1 - std::sqrt(1 - share)) * peak;
    };
    const float follow = std::clamp(counterSteerAssist, 0.f, 1.f);
    const float atLimit = glm::degrees(turn) + slip(axles.frontGrip, axles.frontPeakSlip) -
                          (1 - follow) * slip(axles.rearGrip, axles.rearPeakSlip);
    return std::clamp(atLimit, 0.f, lock);
}

void VehicleController::steer(float dt, float fwdSpeed, const Axles& axles) {
    // The steering follows the input at a finite pace, and comes back toward
    // straight twice as fast, so a tap of a key is a small correction.
    if (steerResponse > 0) {
        const bool easing = steerIn_ * steerCmd_ < 0 || std::abs(steerIn_) < std::abs(steerCmd_);
        steerCmd_ = math::moveTowards(steerCmd_, steerIn_, steerResponse * (easing ? 2.f : 1.f) * dt);
    } else {
        steerCmd_ = steerIn_;
    }
    // Measured from the way the rear axle slides: when the tail steps out, the
    // wheels' straight-ahead follows it (the counter-steer a driver gives by
    // reflex), and the input turns them from there.
    const float follow = std::clamp(counterSteerAssist, 0.f, 1.f) * rearSlide_;
    steerAsked_ = steerCmd_ * steerLock(std::abs(fwdSpeed), axles);
    const float target = std::clamp(follow + steerAsked_, -steerAngle, steerAngle);
    steerNow_ = math::moveTowards(steerNow_, target, steerSpeed * dt);
    if (!std::isfinite(steerNow_)) steerNow_ = steerCmd_ = 0;
}

VehicleController::Pedals VehicleController::pedals(float fwdSpeed, float flatSpeed, float minPoweredSkid) const {
    // Forward drives, and brakes while rolling backward; back brakes while
    // rolling forward and reverses from standstill. A car sliding round
    // sideways (a donut) is not rolling backward: the gas keeps driving.
    Pedals p;
    if (throttle_ > 0) {
        if (fwdSpeed > -std::max(kStandingSpeed, 0.5f * flatSpeed)) p.engine = throttle_;
        else p.brake = throttle_;
    } else if (throttle_ < 0) {
        // Braked to a stop, the car stands a moment before it backs off.
        if (fwdSpeed > kStandingSpeed || standing_ < kReverseDelay) p.brake = -throttle_;
        else if (maxReverseSpeed > 0) p.engine = throttle_;
    }
    // The traction aid eases off while the driven wheels slip.
    p.engine *= std::max(0.f, 1 - std::clamp(tractionHelperStrength, 0.f, 1.f) * (1 - minPoweredSkid));
    return p;
}

float VehicleController::engineShare(float treadKmh, float carKmh, float pedal) const {
    // The curve is read at the car's own speed, as a gearbox would hold the
    // engine; a driven wheel that runs more than wheelspinSpeed ahead of the
    // car hits the engine's limit in that gear and gets nothing more, so the
    // throttle sets how far the wheels spin, not the wheels alone.
    const float ahead = pedal > 0 ? treadKmh - std::max(carKmh, 0.f) : std::min(carKmh, 0.f) - treadKmh;
    const float limit = std::clamp((wheelspinSpeed - ahead) / kSpinFade + 1, 0.f, 1.f);
    if (pedal > 0) return limit * curveAt(torqueCurve, carKmh / maxspeed);
    return maxReverseSpeed > 0 ? limit * curveAt(torqueCurve, -carKmh / maxReverseSpeed) : 0.f;
}

void VehicleController::applyWheelControls(const Pedals& p, float fwdSpeed, float mass) {
    const std::vector<WheelSettings>& ws = activeWheels();
    const size_t n = ws.size();
    int powered = 0, handbraked = 0, fronts = 0, rears = 0;
    for (const WheelSettings& w : ws) {
        powered += w.power;
        handbraked += w.handbrake;
        ++(w.steer ? fronts : rears);
    }
    // The brakes are split between the steering wheels and the others.
    const float frontShare = fronts == 0 ? 0.f : rears == 0 ? 1.f : std::clamp(brakeBalance, 0.f, 1.f);
    const float rolling = rollingResistance * mass * kGravity / static_cast<float>(n);
    for (size_t i = 0; i < n; ++i) {
        const WheelSettings& w = ws[i];
        const RaycastVehicle::State& s = states_[i];
        RaycastVehicle::Control c;
        c.steering = w.steer ? glm::radians(steerNow_) : 0.f;
        const bool locked = handbrake_ && w.handbrake;
        if (w.power && !locked && p.engine != 0)
            c.engineForce = engineTorque * p.engine * engineShare(s.spinRate * w.radius * kKmh, fwdSpeed * kKmh, p.engine) / w.radius /
                            static_cast<float>(powered);
        const float axle = w.steer ? frontShare / static_cast<float>(fronts) : (1 - frontShare) / static_cast<float>(rears);
        float brake = brakeTorque * p.brake * axle / w.radius;
        // Never more than the tyre can take: a wheel on the brakes keeps rolling
        // and steering, however hard the pedal is pressed.
        if (s.grounded) {
            const float sliding = std::clamp(2 * s.skid - 1, 0.f, 1.f);  // let go of a wheel that slides
            brake = std::min(brake, kBrakeGripUse * w.frictionSlip * s.load * sliding);
        }
        c.brakeForce = rolling + brake + (locked ? handbrakeTorque / w.radius / static_cast<float>(handbraked) : 0.f);
        if (locked) c.frictionSlip = w.frictionSlip * std::clamp(handbrakeGrip, 0.f, 1.f);
        vehicle_->setControl(i, c);
    }
}

void VehicleController::assist(Rigidbody& rb, float fwdSpeed, const Axles& axles, bool onGround, float dt) {
    Vec3 v = rb.velocity;
    Vec3 w = rb.angularVelocity;
    const float mass = std::max(rb.mass, 1e-3f);
    const float sp = glm::length(v);
    if (sp > 0 && dragCoefficient > 0) v -= v * std::min(1.f, dragCoefficient * sp / mass * dt);

    // The path's own turn, from the velocity's heading a step ago.
    const float heading = std::atan2(v.x, v.z);
    const float flat = glm::length(Vec2{v.x, v.z});
    const float pathTurn = hasPathHeading_ && flat > 2 ? wrapAngle(heading - pathHeading_) / dt : w.y;
    pathHeading_ = heading;
    hasPathHeading_ = flat > 2;

    // The aids work on the ground, and step back while the handbrake is pulled
    // so a drift can start, and (by driftAssist) while the car drifts on the gas.
    const float drifting = isDrifting && throttle_ > 0 ? std::clamp(driftAssist, 0.f, 1.f) : 0.f;
    if (onGround && !handbrake_ && sp > 1) {
        const Vec3 fwd = transform().forward();
        const Vec3 along = fwdSpeed >= 0 ? fwd : -fwd;
        if (steerHelperLinearVelStrength > 0) {
            const float k = math::clamp01(steerHelperLinearVelStrength * 5 * dt) * (1 - drifting);
            v = yawed(v, yawBetween(v, along) * k);
        }
        if (steerHelperAngularVelStrength > 0) {
            // Toward the turn the steering asks for, but never a tighter one
            // than the tyres can hold at this speed: yaw rate times speed is
            // the sideways acceleration, at most grip times g.
            const float limit = axles.grip * kGravity / std::max(std::abs(fwdSpeed), 1.f);
            const float wanted =
                std::clamp(fwdSpeed * std::tan(glm::radians(steerAsked_)) / axles.wheelbase, -limit, limit);
            const float k = math::clamp01(steerHelperAngularVelStrength * 5 * dt) * (1 - drifting);
            w.y += (wanted - w.y) * k;
        }
        // In a drift the car turns with its path, so the slide it is in keeps
        // its angle while the gas and the steering hold it.
        if (drifting > 0) w.y += (pathTurn - w.y) * math::clamp01(drifting * kDriftHold * dt);
    }
    if (v != rb.velocity) rb.velocity = v;
    if (w != rb.angularVelocity) rb.angularVelocity = w;
}

void VehicleController::drive(Rigidbody& rb) {
    const float dt = Time::fixedDeltaTime();
    const bool held = world().physics().motionHeld(rb);
    const bool ready = vehicle_ && vehicle_->sync();
    const std::vector<WheelSettings>& ws = activeWheels();

    // What the wheels felt in the last step.
    size_t grounded = 0;
    float minPoweredSkid = 1;
    states_.resize(ws.size());
    for (size_t i = 0; i < ws.size(); ++i) {
        const RaycastVehicle::State s = ready ? vehicle_->state(i) : RaycastVehicle::State{};
        states_[i] = s;
        if (s.grounded) ++grounded;
        if (ws[i].power && s.grounded) minPoweredSkid = std::min(minPoweredSkid, s.skid);
    }

    // Top speed: on the ground the car never goes faster than maxspeed.
    if (!held && grounded > 0) {
        const float v = glm::length(rb.velocity) * kKmh;
        if (v > maxspeed && v > 0) rb.velocity *= maxspeed / v;
    }
    measure(rb);
    readInput();
    if (!ready) return;

    const float fwdSpeed = glm::dot(rb.velocity, transform().forward());
    standing_ = fwdSpeed > kStandingSpeed ? 0.f : standing_ + dt;
    const Axles shape = axles();
    steer(dt, fwdSpeed, shape);
    const float flatSpeed = glm::length(Vec2{rb.velocity.x, rb.velocity.z});
    applyWheelControls(pedals(fwdSpeed, flatSpeed, minPoweredSkid), fwdSpeed, std::max(rb.mass, 1e-3f));
    if (!held) assist(rb, fwdSpeed, shape, grounded > 0, dt);
}

}  // namespace zandori::vehicle
