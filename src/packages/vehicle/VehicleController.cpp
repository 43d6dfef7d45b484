/*
 * Turns a car's settings into a ray-cast vehicle and keeps it running from step to step. Awake
 * checks the fields, picks the wheels and builds vehicle_; if a check fails it keeps the message
 * in setupError_ and builds nothing, and FixedUpdate then logs it once and does no more. Otherwise
 * each physics step first passes guardFinite, which resets a car with broken numbers, and then
 * goes on to drive. measure derives speed and drift from the body's motion, readInput merges
 * keyboard and on-screen controls, and LateUpdate brings the lights and wheel visuals in line.
 */
#include "packages/vehicle/VehicleController.hpp"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/Physics.hpp"
#include "engine/PhysicsSystem.hpp"
#include "engine/RaycastVehicle.hpp"
#include "engine/World.hpp"
#include "packages/vehicle/MobileControls.hpp"

namespace zandori::vehicle {

namespace {

// Metres per second to km/h: 10 m/s reads as 36.
constexpr float kKmh = 3.6f;

bool finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool finite(Quat q) { return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w); }

std::string text(Vec3 v) {
    std::ostringstream o;
    o << "(" << v.x << ", " << v.y << ", " << v.z << ")";
    return o.str();
}

std::string number(float v) {
    std::ostringstream o;
    o << v;
    return o.str();
}

// Throws at the first bad value, with a path such as "wheels/2/radius". The tests are written as
// !(value > 0) and !(value >= 0) because a NaN fails both comparisons and so is refused too.
void checkWheels(const std::vector<WheelSettings>& wheels) {
    auto at = [](size_t i, const char* field) { return "wheels/" + std::to_string(i) + "/" + field; };
    for (size_t i = 0; i < wheels.size(); ++i) {
        const WheelSettings& w = wheels[i];
        if (!(w.radius > 0)) throw FieldError(at(i, "radius"), "expected a wheel radius above 0, got " + number(w.radius));
        const std::pair<const char*, float> nonNegative[] = {
            {"suspensionRestLength", w.suspensionRestLength}, {"suspensionTravel", w.suspensionTravel},
            {"suspensionStiffness", w.suspensionStiffness},   {"suspensionDamping", w.suspensionDamping},
            {"frictionSlip", w.frictionSlip},                 {"corneringStiffness", w.corneringStiffness},
        };
        for (const auto& [name, value] : nonNegative)
            if (!(value >= 0)) throw FieldError(at(i, name), std::string("expected 0 or more, got ") + number(value));
    }
}

// The middle of the wheels behind the middle of the wheelbase, at hub height.
Vec3 rearAxleOf(const std::vector<WheelSettings>& wheels) {
    // The result is in the car's own space. With wheels at z 1.3, 1.3, -1.4 and -1.4 the middle is
    // -0.05, so the last two are averaged.
    if (wheels.empty()) return Vec3{0};
    float middle = 0;
    for (const WheelSettings& w : wheels) middle += w.position.z;
    middle /= static_cast<float>(wheels.size());
    Vec3 sum{0}, all{0};
    int behind = 0;
    for (const WheelSettings& w : wheels) {
        // The mount is the top of the suspension; the hub hangs its rest length below.
        const Vec3 hub = w.position - Vec3{0, w.suspensionRestLength, 0};
        all += hub;
        if (w.position.z < middle) sum += hub, ++behind;
    }
    // When all wheels share one z, none lies behind the middle, and the average of all hubs is
    // used instead of dividing by 0.
    return behind ? sum / static_cast<float>(behind) : all / static_cast<float>(wheels.size());
}

}  // namespace

// ---------------------------------------------------------------------------

void WheelSettings::reflect(RecordReflect<WheelSettings>& r) {
    // checkWheels repeats some of these names in its error paths, so a renamed field has to change
    // in both places.
    r.field("position", &WheelSettings::position)
        .field("radius", &WheelSettings::radius)
        .field("suspensionRestLength", &WheelSettings::suspensionRestLength)
        .field("suspensionTravel", &WheelSettings::suspensionTravel)
        .field("suspensionStiffness", &WheelSettings::suspensionStiffness)
        .field("suspensionDamping", &WheelSettings::suspensionDamping)
        .field("frictionSlip", &WheelSettings::frictionSlip)
        .field("corneringStiffness", &WheelSettings::corneringStiffness)
        .field("steer", &WheelSettings::steer)
        .field("power", &WheelSettings::power)
        .field("handbrake", &WheelSettings::handbrake)
        .field("visual", &WheelSettings::visual);
}

VehicleController::VehicleController() = default;
// Defined here because destroying vehicle_ needs the full RaycastVehicle type, which this source
// includes.
VehicleController::~VehicleController() = default;

void VehicleController::reflect(Reflect<VehicleController>& r) {
    r.field("canControl", &VehicleController::canControl)
        .field("engineRunning", &VehicleController::engineRunning)
        .field("lowBeamHeadLightsOn", &VehicleController::lowBeamHeadLightsOn)
        .field("headLights", &VehicleController::headLights)
        .field("speed", &VehicleController::speed)
        .field("isDrifting", &VehicleController::isDrifting)
        .field("maxspeed", &VehicleController::maxspeed)
        .field("maxReverseSpeed", &VehicleController::maxReverseSpeed)
        .field("engineTorque", &VehicleController::engineTorque)
        .field("wheelspinSpeed", &VehicleController::wheelspinSpeed)
        .field("torqueCurve", &VehicleController::torqueCurve)
        .field("brakeTorque", &VehicleController::brakeTorque)
        .field("brakeBalance", &VehicleController::brakeBalance)
        .field("handbrakeTorque", &VehicleController::handbrakeTorque)
        .field("handbrakeGrip", &VehicleController::handbrakeGrip)
        .field("steerAngle", &VehicleController::steerAngle)
        .field("highSpeedSteerAngle", &VehicleController::highSpeedSteerAngle)
        .field("highSpeedSteerAngleAtSpeed", &VehicleController::highSpeedSteerAngleAtSpeed)
        .field("steerSpeed", &VehicleController::steerSpeed)
        .field("steerResponse", &VehicleController::steerResponse)
        .field("counterSteerAssist", &VehicleController::counterSteerAssist)
        .field("tractionHelperStrength", &VehicleController::tractionHelperStrength)
        .field("steerHelperLinearVelStrength", &VehicleController::steerHelperLinearVelStrength)
        .field("steerHelperAngularVelStrength", &VehicleController::steerHelperAngularVelStrength)
        .field("driftAssist", &VehicleController::driftAssist)
        .field("rollingResistance", &VehicleController::rollingResistance)
        .field("dragCoefficient", &VehicleController::dragCoefficient)
        .field("wheels", &VehicleController::wheels)
        .field("paintMaterial", &VehicleController::paintMaterial)
        .method("StartEngine", &VehicleController::StartEngine)
        .method("KillEngine", &VehicleController::KillEngine)
        .check(&VehicleController::checkLoaded);
}

// Throws a FieldError for the first problem found. Both callbacks in facts are optional, and a
// check whose callback is unset is skipped.
void VehicleController::checkLoaded(const VehicleController& c, const LoadFacts& facts) {
    if (facts.objectHas) {
        const ComponentType* rb = TypeRegistry::instance().find(typeid(Rigidbody));
        if (rb && !facts.objectHas(*rb))
            throw FieldError("", "a VehicleController needs a Rigidbody on the same object");
    }
    // An empty list is an error when the field was written out; a car that leaves it out gets its
    // wheels from placedFromCollider.
    if (c.wheels.empty() && facts.written && facts.written("wheels"))
        throw FieldError("wheels", "a car needs at least one wheel, got none");
    checkWheels(c.wheels);
    if (!(c.maxspeed > 0)) throw FieldError("maxspeed", "expected a top speed above 0, got " + number(c.maxspeed));
    const std::pair<const char*, float> nonNegative[] = {
        {"maxReverseSpeed", c.maxReverseSpeed},       {"engineTorque", c.engineTorque},
        {"wheelspinSpeed", c.wheelspinSpeed},         {"brakeTorque", c.brakeTorque},
        {"brakeBalance", c.brakeBalance},             {"handbrakeTorque", c.handbrakeTorque},
        {"handbrakeGrip", c.handbrakeGrip},           {"steerSpeed", c.steerSpeed},
        {"steerResponse", c.steerResponse},           {"counterSteerAssist", c.counterSteerAssist},
        {"driftAssist", c.driftAssist},               {"rollingResistance", c.rollingResistance},
        {"dragCoefficient", c.dragCoefficient},
    };
    for (const auto& [name, value] : nonNegative)
        if (!(value >= 0)) throw FieldError(name, std::string("expected 0 or more, got ") + number(value));
    // The error names the entry, so a bad second value is reported as "torqueCurve/1".
    for (size_t i = 0; i < c.torqueCurve.size(); ++i)
        if (!(c.torqueCurve[i] >= 0))
            throw FieldError("torqueCurve/" + std::to_string(i), "expected 0 or more, got " + number(c.torqueCurve[i]));
}

// ---------------------------------------------------------------------------
// The drift rule

float VehicleController::SlipAngle(Vec3 velocity, Vec3 forward) {
    // Height is dropped, so slopes and bumps do not count as slip. The result lies between 0 and
    // 90 degrees: forward (0, 0, 1) with velocity (3, 0, 3) gives 45, and rolling straight
    // backwards gives 0 because of the absolute values below.
    const Vec3 v{velocity.x, 0, velocity.z};
    const Vec3 f{forward.x, 0, forward.z};
    const float lv = glm::length(v), lf = glm::length(f);
    // A vector this short has no usable direction, so a standing car has no slip. A NaN length
    // ends here as well.
    if (!(lv > 1e-6f) || !(lf > 1e-6f)) return 0;
    // atan2 of |cross| over |dot| keeps its precision near 0 and 90 degrees.
    const float cross = std::abs(v.z * f.x - v.x * f.z);
    const float dot = std::abs(v.x * f.x + v.z * f.z);
    return glm::degrees(std::atan2(cross, dot));
}

// Starting a drift takes both slip and speed above their On limits, while a running drift ends as
// soon as one of them falls below its Off limit. The separate limits keep the state from
// flickering around a single value.
bool VehicleController::DriftingAfter(bool was, float speedKmh, float slip) {
    if (was) return !(slip < kDriftOffSlip || speedKmh < kDriftOffSpeed);
    return slip > kDriftOnSlip && speedKmh > kDriftOnSpeed;
}

// ---------------------------------------------------------------------------

void VehicleController::StartEngine() { engineRunning = true; }
void VehicleController::KillEngine() { engineRunning = false; }

// Keeps the values found at the first call, so later changes to the three fields leave the base as
// it was. Awake makes that call unless someone asked earlier.
const VehicleController::Tuning& VehicleController::baseTuning() {
    if (!baseTaken_) {
        base_ = {maxspeed, tractionHelperStrength, brakeTorque};
        baseTaken_ = true;
    }
    return base_;
}

const WheelSettings& VehicleController::wheel(size_t i) const { return at(activeWheels(), static_cast<long long>(i)); }

std::vector<WheelSettings> VehicleController::placedFromCollider() const {
    Vec3 size{2, 1, 4}, center{0};
    if (auto* box = gameObject().GetComponent<BoxCollider>()) {
        size = glm::abs(box->size());
        center = box->center();
    }
    // The lower limit keeps the radius above 0 even for a flat box, as checkWheels demands of
    // written wheels.
    const float r = std::clamp(0.3f * std::min(size.x, size.z), 0.05f, 0.35f);
    // In a very small box the inset can exceed half the size; stopping at 0 keeps left and right,
    // or front and rear, from changing places.
    const float x = std::max(0.f, size.x * 0.5f - 0.5f * r);
    const float z = std::max(0.f, size.z * 0.5f - 1.3f * r);
    const float y = center.y - size.y * 0.5f + r;
    std::vector<WheelSettings> out(4);
    const Vec3 spots[4] = {{-x, y, z}, {x, y, z}, {-x, y, -z}, {x, y, -z}};  // FL, FR, RL, RR
    for (int i = 0; i < 4; ++i) {
        // y already contains the box centre's height, so just x and z are shifted here.
        out[i].position = Vec3{center.x, 0, center.z} + spots[i];
        out[i].radius = r;
        const bool front = i < 2;
        out[i].steer = front;
        out[i].power = !front;
        out[i].handbrake = !front;
    }
    return out;
}

void VehicleController::Awake() {
    // Taken before anything below can return early, so even a car that fails its checks has a
    // base.
    baseTuning();
    Rigidbody* rb = gameObject().GetComponent<Rigidbody>();
    body_ = Ref<Rigidbody>(rb);
    // Cars made in code get the checks a scene file gets when it loads.
    try {
        // written stays unset, which lets an empty wheel list pass: it is filled from the collider
        // further down.
        LoadFacts facts;
        facts.objectHas = [&](const ComponentType& t) { return gameObject().GetComponent(t) != nullptr; };
        checkLoaded(*this, facts);
    } catch (const FieldError& e) {
        setupError_ = (e.field.empty() ? std::string() : e.field + ": ") + e.what();
    }
    // vehicle_ stays null from here on, which is why the other methods test it before use.
    if (!rb || !setupError_.empty()) return;
    // Placed wheels go into their own list, so the wheels field still shows what was set.
    if (wheels.empty()) autoWheels_ = placedFromCollider();
    // One rig wheel is added per active wheel, in the same order, so an index means the same wheel
    // in both lists.
    std::vector<RaycastVehicle::Wheel> rig;
    for (const WheelSettings& w : activeWheels()) {
        RaycastVehicle::Wheel d;
        d.mount = w.position;
        d.radius = w.radius;
        d.restLength = w.suspensionRestLength;
        d.travel = w.suspensionTravel;
        d.stiffness = w.suspensionStiffness;
        // A little softer on the way in than on the way out keeps bumps from kicking.
        d.dampingCompression = w.suspensionDamping * 0.8f;
        d.dampingRelaxation = w.suspensionDamping;
        d.frictionSlip = w.frictionSlip;
        d.corneringStiffness = w.corneringStiffness;
        // Steered wheels count as the front ones, wherever they are mounted.
        d.front = w.steer;
        rig.push_back(d);
    }
    rearAxle_ = rearAxleOf(activeWheels());
    vehicle_ = std::make_unique<RaycastVehicle>(world(), *rb);
    vehicle_->setWheels(std::move(rig));
    lastGoodPosition_ = transform().position();
    lastGoodRotation_ = transform().rotation();
    // The starting pose serves as the first fallback, in case the very first physics step already
    // finds broken numbers.
    hasGoodPose_ = finite(lastGoodPosition_) && finite(lastGoodRotation_);
}

void VehicleController::OnDisable() {
    if (vehicle_) vehicle_->release();
}

void VehicleController::OnDestroy() {
    if (vehicle_) vehicle_->release();
}

// Gives the simulated pose when there is a vehicle. Without one it gives the pose at rest: a mount
// at y 0.2 with a rest length of 0.3 puts the hub at y -0.1 in the car's space, turned into world
// space below.
WheelPose VehicleController::wheelPose(size_t i) const {
    const WheelSettings& w = wheel(i);
    WheelPose out;
    out.radius = w.radius;
    if (vehicle_) {
        const RaycastVehicle::State s = vehicle_->state(i);
        out.position = s.pose.position;
        out.rotation = s.pose.rotation;
        out.grounded = s.grounded;
        out.spinRate = s.spinRate;
        out.skid = s.skid;
        return out;
    }
    Vec3 p;
    Quat q;
    transform().worldPose(&p, &q, nullptr);
    out.rotation = q;
    out.position = p + q * (w.position + Vec3{0, -w.suspensionRestLength, 0});
    return out;
}

// ---------------------------------------------------------------------------
// The physics step

void VehicleController::FixedUpdate() {
    if (!setupError_.empty()) {
        // FixedUpdate runs many times a second, so the flag keeps the log to a single line per
        // car.
        if (!setupReported_) {
            world().log().error(gameObject().path() + " (VehicleController): " + setupError_ + "; the car cannot drive");
            setupReported_ = true;
        }
        return;
    }
    Rigidbody* rb = body_.get();
    if (!rb) return;
    // After a reset the car skips driving for this step and starts again from rest in the next
    // one.
    if (!guardFinite(*rb)) return;
    drive(*rb);
}

// Returns true and remembers the pose when the numbers are finite; otherwise puts the car back at
// the last good pose, at rest, and returns false. One NaN would spread through every later
// calculation that uses it.
bool VehicleController::guardFinite(Rigidbody& rb) {
    Vec3 p;
    Quat q;
    transform().worldPose(&p, &q, nullptr);
    if (finite(rb.velocity) && finite(rb.angularVelocity) && finite(p) && finite(q)) {
        lastGoodPosition_ = p;
        lastGoodRotation_ = q;
        hasGoodPose_ = true;
        return true;
    }
    std::string what = !finite(rb.velocity)          ? "velocity " + text(rb.velocity)
                       : !finite(rb.angularVelocity) ? "angular velocity " + text(rb.angularVelocity)
                                                     : "position " + text(p);
    world().log().error(gameObject().path() + " (VehicleController): the car's " + what +
                        " is not a number; the car is reset");
    rb.velocity = Vec3{0};
    rb.angularVelocity = Vec3{0};
    if (hasGoodPose_) {
        transform().setPosition(lastGoodPosition_);
        transform().setRotation(lastGoodRotation_);
    } else {
        // With no good pose on record the car goes to the origin, unturned; the quaternion is
        // written w first.
        transform().setPosition(Vec3{0});
        transform().setRotation(Quat{1, 0, 0, 0});
    }
    // These come after the transform is set, so the physics system is told about the corrected
    // pose and not the broken one.
    world().physics().onTeleported(gameObject());
    world().physics().setVelocity(rb, Vec3{0});
    if (vehicle_) vehicle_->reset();
    // drive is skipped for this step, so old readings would remain, and isDrifting feeds into the
    // next drift decision.
    speed = 0;
    isDrifting = false;
    return false;
}

void VehicleController::measure(const Rigidbody& rb) {
    // This is the length in three dimensions, so a car falling at 10 m/s reads 36 km/h as well.
    speed = glm::length(rb.velocity) * kKmh;
    // Where the rear tyres are: a car turning on gripping rear wheels has no
    // slip there, however tight the circle (at its centre it would).
    const Vec3 rear = transform().rotation() * rearAxle_;
    // The velocity of a point on a turning body is v + w x r. With the axle 1.4 behind the origin
    // and a turn of 1 rad/s about the upward axis, the rear gains -1.4 m/s along x.
    const Vec3 atRear = rb.velocity + glm::cross(rb.angularVelocity, rear);
    // The previous state goes in too, because DriftingAfter uses different limits for starting and
    // ending a drift.
    isDrifting = DriftingAfter(isDrifting, speed, SlipAngle(atRear, transform().forward()));
    // The same slide, signed (positive: the rear moves toward the car's right),
    // while the car rolls forward.
    const Vec3 local = glm::inverse(transform().rotation()) * atRear;
    // A local velocity of (2, 0, 2) gives 45 degrees. At 1 m/s forward or less, and in reverse,
    // the slide reads 0, as the angle there would be jumpy or close to 180.
    rearSlide_ = local.z > 1 ? glm::degrees(std::atan2(local.x, local.z)) : 0.f;
}

void VehicleController::readInput() {
    // Keyboard and on-screen controls are both ignored here, and clearing the values keeps the
    // last throttle from staying pressed.
    if (!canControl || !engineRunning) {
        throttle_ = steerIn_ = 0;
        handbrake_ = false;
        return;
    }
    const Input& in = world().input();
    float t = in.GetAxisRaw("Vertical");
    float s = in.GetAxisRaw("Horizontal");
    bool hb = in.GetKey("Space");
    // The two sources are added and limited afterwards: 1 from the keyboard and 0.5 from the
    // screen give 1, and opposite inputs cancel out.
    if (MobileControls* m = MobileControls::Instance(); m && m->isActiveAndEnabled()) {
        t += m->throttleInput;
        s += m->steerInput;
        hb = hb || m->handbrakeInput;
    }
    // clamp would let a NaN through, so a value that is not finite counts as no input.
    throttle_ = std::isfinite(t) ? std::clamp(t, -1.f, 1.f) : 0.f;
    steerIn_ = std::isfinite(s) ? std::clamp(s, -1.f, 1.f) : 0.f;
    handbrake_ = hb;
}

// ---------------------------------------------------------------------------
// Drawing helpers

void VehicleController::LateUpdate() {
    // Compared first, so SetActive is called just when the lights have to change.
    if (GameObject* lights = headLights.get(); lights && lights->activeSelf() != lowBeamHeadLightsOn)
        lights->SetActive(lowBeamHeadLightsOn);
    placeVisuals();
}

void VehicleController::placeVisuals() {
    // Without a simulated vehicle the visuals stay where they were placed.
    if (!vehicle_) return;
    const auto& ws = activeWheels();
    for (size_t i = 0; i < ws.size(); ++i) {
        // A wheel needs no visual; one without it is still simulated but moves nothing on screen.
        Transform* t = ws[i].visual.get();
        if (!t) continue;
        const WheelPose p = wheelPose(i);
        t->setPositionAndRotation(p.position, p.rotation);
    }
}

}  // namespace zandori::vehicle
