#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.hpp"
#include "engine/GameObject.hpp"
#include "engine/Math.hpp"
#include "engine/Ref.hpp"
#include "engine/RaycastVehicle.hpp"
#include "engine/Rendering.hpp"

namespace zandori {
class Rigidbody;
struct LoadFacts;
}  // namespace zandori

namespace zandori::vehicle {

/// One wheel as the editor sets it. Positions are in the car's own space: the
/// point where the suspension is fixed to the body, the wheel hanging below it
/// by the suspension's length.
struct WheelSettings {
    Vec3 position{0};
    float radius = 0.35f;
    float suspensionRestLength = 0.3f;  // metres of travel below `position` at rest (unloaded)
    float suspensionTravel = 0.2f;      // metres it may compress or stretch from rest
    float suspensionStiffness = 30;     // spring rate per kilogram of car (N/m per kg)
    float suspensionDamping = 4;        // damper rate per kilogram of car (N·s/m per kg)
    float frictionSlip = 1.1f;          // tyre grip: how much of the wheel's load it can push sideways or along
    float corneringStiffness = 20;      // sideways push per radian of slip, per newton of load
    bool steer = false;                 // turned by the steering
    bool power = false;                 // driven by the engine
    bool handbrake = false;             // locked by the handbrake
    /// The wheel's model, moved and spun with the wheel (optional). Its
    /// children are the wheel styles the customization loader picks from.
    Ref<Transform> visual;

    static void reflect(RecordReflect<WheelSettings>& r);
};

/// A wheel where it is now, for drawing: world pose (steer and spin included),
/// radius, and how it turns and grips.
struct WheelPose {
    Vec3 position{0};
    Quat rotation{1, 0, 0, 0};
    float radius = 0;
    bool grounded = false;
    float spinRate = 0;  // radians per second, positive rolling forward
    float skid = 1;      // 1 while the tyre grips; toward 0 the more it slides
};

/// The drivable car: a rigid body on ray-cast wheels with an engine, brakes,
/// steering, a handbrake and a few driving aids. It sits on the same object as
/// the car's Rigidbody and collider.
class VehicleController : public Component {
public:
    // --- state and switches ---------------------------------------------------
    bool canControl = true;     // takes the player's input
    bool engineRunning = true;  // the engine pulls; off, the car only rolls
    bool lowBeamHeadLightsOn = false;
    Ref<GameObject> headLights;  // optional: shown while the low beams are on

    // --- outputs, refreshed every physics step -------------------------------
    float speed = 0;          // km/h: |velocity of the rigid body| × 3.6
    bool isDrifting = false;  // see DriftingAfter

    // --- engine ---------------------------------------------------------------
    float maxspeed = 180;        // km/h: the engine gives nothing at or above it
    float maxReverseSpeed = 40;  // km/h
    float engineTorque = 1600;   // N·m at the driven wheels, at full throttle, before the curve
    /// km/h the driven wheels may spin ahead of the car before the engine is
    /// at its limit (the gear it is in): how far full throttle breaks them loose.
    float wheelspinSpeed = 20;
    /// The share of engineTorque available at evenly spaced speeds from 0 to
    /// maxspeed (first entry at rest, last at maxspeed), linearly between.
    std::vector<float> torqueCurve{1.0f, 1.0f, 0.95f, 0.85f, 0.7f, 0.45f, 0.0f};

    // --- brakes ---------------------------------------------------------------
    float brakeTorque = 3500;      // N·m over all wheels, at full brake
    float brakeBalance = 0.6f;     // share of brakeTorque on the steering wheels
    float handbrakeTorque = 4000;  // N·m over the handbrake wheels
    float handbrakeGrip = 0.8f;    // share of grip the handbrake wheels keep while it is pulled

    // --- steering -------------------------------------------------------------
    float steerAngle = 35;                  // degrees of lock at rest
    float highSpeedSteerAngle = 8;          // degrees of lock at highSpeedSteerAngleAtSpeed and above
    float highSpeedSteerAngleAtSpeed = 140; // km/h
    float steerSpeed = 180;                 // degrees per second the wheels turn
    /// Full lock per second the steering follows the input at (back toward
    /// straight twice as fast); 0: at once.
    float steerResponse = 3;
    /// 0..1: how much of the rear's slide the wheels' straight-ahead follows
    /// (1: they point where the tail goes, a caught slide; 0: no help).
    float counterSteerAssist = 1;

    // --- driving aids (0 = none) ----------------------------------------------
    float tractionHelperStrength = 0.1f;        // cuts engine force while the driven wheels slip
    float steerHelperLinearVelStrength = 0.1f;  // turns the car's velocity toward its heading
    float steerHelperAngularVelStrength = 0.1f; // pulls the yaw rate toward what the steering asks, within the grip
    /// 0..1: while the car drifts on the gas, the aids above step back by this
    /// much and the car's turn follows its path's by this much, so a slide
    /// keeps its angle for the gas and steering to hold (0: no help).
    float driftAssist = 0;

    // --- resistance -----------------------------------------------------------
    float rollingResistance = 0.015f;  // of the car's weight, while rolling
    float dragCoefficient = 0.4f;      // air drag: N per (m/s)²

    // --- wheels -----------------------------------------------------------------
    /// Left out in the scene: four wheels placed from the car's box collider,
    /// the front two steering, the rear two driven and on the handbrake.
    std::vector<WheelSettings> wheels;
    /// The body paint the customization loader recolours (optional).
    Material* paintMaterial = nullptr;

    VehicleController();
    ~VehicleController() override;

    void StartEngine();
    void KillEngine();

    // --- for the 3D view and tests ---------------------------------------------
    size_t wheelCount() const { return wheels.empty() ? autoWheels_.size() : wheels.size(); }
    /// Where wheel i is now; before physics has run, at rest below its mount.
    WheelPose wheelPose(size_t i) const;
    const WheelSettings& wheel(size_t i) const;
    /// The input the car took in the last physics step, each -1..1 (handbrake 0 or 1).
    float throttleInput() const { return throttle_; }
    float steerInput() const { return steerIn_; }
    bool handbrakeInput() const { return handbrake_; }
    /// The front wheels' steering angle now, degrees (positive: to the right).
    float currentSteerAngle() const { return steerNow_; }

    /// The drift rule as a pure function. The slip angle is the angle between
    /// a velocity (the car reads the one of its rear axle's midpoint) and the
    /// line of the car's forward direction, both taken on the horizontal
    /// plane, against forward or backward, whichever is nearer: 0 to 90
    /// degrees. Drifting turns on above 12 degrees and 10 km/h (the car's own
    /// speed), and off below 6 degrees or 5 km/h; in between it stays as it was.
    static float SlipAngle(Vec3 velocity, Vec3 forward);
    static bool DriftingAfter(bool wasDrifting, float speedKmh, float slipDegrees);
    static constexpr float kDriftOnSlip = 12, kDriftOffSlip = 6;    // degrees
    static constexpr float kDriftOnSpeed = 10, kDriftOffSpeed = 5;  // km/h

    /// The values the car was built with, before any saved upgrade.
    struct Tuning {
        float maxspeed = 0, tractionHelperStrength = 0, brakeTorque = 0;
    };
    const Tuning& baseTuning();

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;
    void FixedUpdate() override;
    void LateUpdate() override;

    static void reflect(Reflect<VehicleController>& r);
    /// Load-time check of the editor values (wheels, rigid body).
    static void checkLoaded(const VehicleController& c, const LoadFacts& facts);

private:
    /// The wheels' layout as the aids and the steering need it.
    struct Axles {
        float wheelbase = 1;  // metres from the front wheels to the rear
        float frontGrip = 1, rearGrip = 1;  // the steering wheels' grip, the others'
        float grip = 1;                     // the grip of the axle that gives first
        float frontPeakSlip = 6, rearPeakSlip = 6;  // degrees off their path at their best grip
    };
    struct Pedals {
        float engine = 0, brake = 0;  // -1..1 of the engine, 0..1 of the brakes
    };
    void measure(const Rigidbody& rb);
    bool guardFinite(Rigidbody& rb);
    void drive(Rigidbody& rb);
    Axles axles() const;
    float steerLock(float metresPerSecond, const Axles& axles) const;
    void steer(float dt, float fwdSpeed, const Axles& axles);
    Pedals pedals(float fwdSpeed, float flatSpeed, float minPoweredSkid) const;
    float engineShare(float treadKmh, float carKmh, float pedal) const;
    void applyWheelControls(const Pedals& p, float fwdSpeed, float mass);
    void assist(Rigidbody& rb, float fwdSpeed, const Axles& axles, bool onGround, float dt);
    void placeVisuals();
    void readInput();
    const std::vector<WheelSettings>& activeWheels() const { return wheels.empty() ? autoWheels_ : wheels; }
    std::vector<WheelSettings> placedFromCollider() const;

    Ref<Rigidbody> body_;
    std::unique_ptr<RaycastVehicle> vehicle_;
    std::vector<WheelSettings> autoWheels_;
    std::string setupError_;  // why the car cannot drive (logged once)
    bool setupReported_ = false;
    Tuning base_;
    bool baseTaken_ = false;
    float throttle_ = 0, steerIn_ = 0;
    float steerCmd_ = 0;    // the steering, -1..1, as it follows the input
    float steerAsked_ = 0;  // degrees of lock the steering asks for, before the rear's slide
    float steerNow_ = 0;    // degrees the front wheels point
    Vec3 rearAxle_{0};      // car space: the middle of the rear wheels, where the drift rule looks
    float rearSlide_ = 0;   // degrees the rear axle moves off the car's line, signed
    float standing_ = 1;    // seconds since the car last rolled forward
    float pathHeading_ = 0;  // the velocity's heading last step, radians
    bool hasPathHeading_ = false;
    std::vector<RaycastVehicle::State> states_;  // the wheels as the last step left them
    bool handbrake_ = false;
    Vec3 lastGoodPosition_{0};
    Quat lastGoodRotation_{1, 0, 0, 0};
    bool hasGoodPose_ = false;
};

}  // namespace zandori::vehicle
