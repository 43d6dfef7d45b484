/*
 * Scores drifting frame by frame while the car can be controlled. Update adds to the running chain
 * or lets resetDriftTimer run, banks the chain once that timer is long enough, then sets the
 * multiplier the next frame will use and tests the achievements. Collisions and zones act on the
 * same fields from outside Update: a hard hit empties the chain and puts the timer below zero, and
 * a zone's events replace speedLimit.
 */
#include "game/drift/PlayerManager.hpp"

#include <cmath>

#include "game/drift/DriftSupport.hpp"
#include "game/drift/NoDriftZone.hpp"
#include "game/drift/Settings.hpp"
#include "packages/vehicle/VehicleController.hpp"

namespace zandori::game {

DriftEvent<PlayerManager*> PlayerManager::OnScoreAchieved;

void PlayerManager::Awake() {
    carController = gameObject().GetComponent<vehicle::VehicleController>();
    rigid = gameObject().GetComponent<Rigidbody>();
}

// Both events are static and outlive the car, so each add here needs its matching remove in
// OnDisable.
void PlayerManager::OnEnable() {
    NoDriftZone::OnSpeedLimitEntered.add<PlayerManager, &PlayerManager::NoDriftZone_OnRedZoneEntered>(this);
    NoDriftZone::OnSpeedLimitExited.add<PlayerManager, &PlayerManager::NoDriftZone_OnRedZoneExited>(this);
}

void PlayerManager::OnDisable() {
    NoDriftZone::OnSpeedLimitEntered.remove<PlayerManager, &PlayerManager::NoDriftZone_OnRedZoneEntered>(this);
    NoDriftZone::OnSpeedLimitExited.remove<PlayerManager, &PlayerManager::NoDriftZone_OnRedZoneExited>(this);
}

void PlayerManager::Update() {
    vehicle::VehicleController& car = *carController;
    if (!car.canControl) return;  // the race is over (or not begun): nothing moves
    const Settings& settings = Settings::OrDefaults();
    const float dt = Time::deltaTime();

    // After a hard hit the timer starts at -2 and only the else branch moves it, so scoring is
    // blocked for about two seconds.
    if (canScore && car.speed >= speedLimit && car.isDrifting && resetDriftTimer >= 0) {
        resetDriftTimer = 0;
        currentDriftPoints += dt * (settings.driftPointsMP * static_cast<float>(currentMP));
    } else {
        resetDriftTimer += dt;
    }

    // Banking 2500 points adds 2500 to the total and 250 coins. The emptied chain makes the switch
    // below put the multiplier back to 1.
    if (currentDriftPoints > 0 && resetDriftTimer >= settings.driftTime) {
        totalDriftPoints += currentDriftPoints;
        currentCoins += currentDriftPoints / 10;
        currentDriftPoints = 0;
        OnScoreAchieved.invoke(this);
    }

    speed = car.speed;

    // Only these thousands move the multiplier, so a chain that jumps over one
    // within a frame skips that step.
    switch (static_cast<long long>(std::floor(currentDriftPoints / 1000))) {
        case 0: currentMP = 1; break;
        case 1: currentMP = 2; break;
        case 3: currentMP = 3; break;
        case 5: currentMP = 4; break;
        case 10: currentMP = 5; break;
        case 20: currentMP = 10; break;
        // In between, the last multiplier stays: it is still 2 at 2400 points and still 5 at
        // 15000.
        default: break;
    }

    testAchievements();
}

void PlayerManager::testAchievements() {
    const float sinceLoad = Time::timeSinceLevelLoad();
    // The chain and the total are tested separately, not added: 6000 banked and 6000 running do
    // not reach 10000.
    auto either = [&](float atLeast) { return currentDriftPoints >= atLeast || totalDriftPoints >= atLeast; };
    if (totalDriftPoints >= 500000) UnlockDriftAchievement("Drift Legend!");
    if (speed < 30 && std::fabs(rigid->angularVelocity.y) >= 3) UnlockDriftAchievement("Make a Donut Drift!");
    if (sinceLoad < 30 && either(10000)) UnlockDriftAchievement("Shortcut!");
    if (sinceLoad < 60 && either(50000)) UnlockDriftAchievement("Interceptor!");
    if (sinceLoad < 90 && either(150000)) UnlockDriftAchievement("Quartermaster!");
}

// A car moving at 10 straight into a wall, with its up vector at right angles to the normal, gives
// 10; a contact whose normal lies along the up vector gives 0, however fast the car was.
float PlayerManager::ImpactStrength(Vec3 relativeVelocity, Vec3 carUp, Vec3 normal) {
    const Vec3 w = relativeVelocity * (1.0f - std::fabs(glm::dot(carUp, normal)));
    const float length = math::length(w);
    // Written as a negation so that a NaN length also ends up here.
    if (!(length > 1e-5f)) return 0;  // too short to have a direction
    return length * std::fabs(glm::dot(normal, w / length));
}

void PlayerManager::OnCollisionEnter(const Collision& collision) {
    if (collision.contacts.empty()) return;
    const float strength =
        ImpactStrength(collision.relativeVelocity, transform().up(), collision.contacts.front().normal);
    if (strength < Settings::OrDefaults().minimumCollision) return;
    if (collision.gameObject && collision.gameObject->layer() == LayerMask::NameToLayer("Road")) return;
    // The running chain is lost, not banked.
    resetDriftTimer = -2;
    currentDriftPoints = 0;
}

// The car that entered is ignored, so the zone's limit applies to every enabled PlayerManager.
void PlayerManager::NoDriftZone_OnRedZoneEntered(PlayerManager*, float targetSpeed) { speedLimit = targetSpeed; }

void PlayerManager::NoDriftZone_OnRedZoneExited(PlayerManager*) { speedLimit = kUsualSpeedLimit; }

void PlayerManager::reflect(Reflect<PlayerManager>& r) {
    r.field("totalDriftPoints", &PlayerManager::totalDriftPoints)
        .field("currentDriftPoints", &PlayerManager::currentDriftPoints)
        .field("currentCoins", &PlayerManager::currentCoins)
        .field("currentMP", &PlayerManager::currentMP)
        .field("resetDriftTimer", &PlayerManager::resetDriftTimer)
        .field("canScore", &PlayerManager::canScore)
        .field("speed", &PlayerManager::speed)
        .field("speedLimit", &PlayerManager::speedLimit)
        .method("NoDriftZone_OnRedZoneExited", &PlayerManager::NoDriftZone_OnRedZoneExited);
}

}  // namespace zandori::game
