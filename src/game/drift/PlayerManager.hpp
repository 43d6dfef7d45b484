#pragma once
#include "engine/Physics.hpp"
#include "engine/World.hpp"
#include "game/drift/DriftEvent.hpp"

namespace zandori::vehicle {
class VehicleController;
}

namespace zandori::game {

/// The drift scoring on a car: drifting fast enough earns points at a
/// multiplier that grows with the chain; a chain is banked into the run's total
/// and coins once the car has stopped scoring for a while, and lost on a hard
/// hit against anything but the road. It also unlocks the drift achievements.
class PlayerManager : public Component {
public:
    Ref<vehicle::VehicleController> carController;
    Ref<Rigidbody> rigid;
    float totalDriftPoints = 0;
    float currentDriftPoints = 0;
    float currentCoins = 0;
    int32_t currentMP = 3;
    float resetDriftTimer = 0;  // negative after a hard hit: no scoring until it is back at 0
    bool canScore = true;
    float speed = 0;        // the car's speed, kept for the speed-limit display
    float speedLimit = 35;  // the least speed that scores

    /// Raised with the car whose chain was just banked.
    static DriftEvent<PlayerManager*> OnScoreAchieved;

    static constexpr float kUsualSpeedLimit = 35;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnCollisionEnter(const Collision& collision) override;

    void NoDriftZone_OnRedZoneEntered(PlayerManager* player, float targetSpeed);
    void NoDriftZone_OnRedZoneExited(PlayerManager* player);

    /// How hard a hit was: the part of the relative velocity along the contact
    /// normal, leaving out what runs along the car's up direction.
    static float ImpactStrength(Vec3 relativeVelocity, Vec3 carUp, Vec3 normal);

    static void reflect(Reflect<PlayerManager>& r);

private:
    void testAchievements();
};

}  // namespace zandori::game
