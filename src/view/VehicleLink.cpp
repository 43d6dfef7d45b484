/*
 * Reads the vehicle package on behalf of the view and hands back plain values, so callers hold no
 * pointer to a controller. Both functions ignore a controller that is not active and enabled.
 */
#include "view/VehicleLink.hpp"

#include "engine/Physics.hpp"
#include "engine/World.hpp"
#include "packages/vehicle/VehicleController.hpp"
#include "packages/vehicle/VehicleSceneManager.hpp"

namespace zandori::view {

// Climbs from the object itself and stops at the nearest controller. If that one is inactive the
// answer is nothing, even with an active one further up. A car with no wheels gives an empty list
// instead.
std::optional<std::vector<WheelView>> vehicleWheels(const GameObject& obj) {
    const vehicle::VehicleController* car = nullptr;
    for (const Transform* t = &obj.transform(); t && !car; t = t->parent())
        car = t->gameObject().GetComponent<vehicle::VehicleController>();
    if (!car || !car->isActiveAndEnabled()) return std::nullopt;
    std::vector<WheelView> wheels;
    for (size_t i = 0; i < car->wheelCount(); ++i) {
        const vehicle::WheelPose p = car->wheelPose(i);
        wheels.push_back({p.position, p.rotation, p.radius});
    }
    return wheels;
}

PlayerDrive playerDrive(World& world) {
    PlayerDrive d;
    const vehicle::VehicleController* car = vehicle::VehicleSceneManager::ActivePlayerVehicle();
    if (car && !car->isActiveAndEnabled()) car = nullptr;
    // The tag is searched only when no active player vehicle is registered.
    GameObject* player = car ? nullptr : world.FindWithTag("Player");
    if (player) car = player->GetComponent<vehicle::VehicleController>();
    if (car && car->isActiveAndEnabled()) {
        d.found = true;
        d.speedKmh = car->speed;
        d.drifting = car->isDrifting;
        return d;
    }
    // A car without a vehicle (a body a script moves): its speed, no drift to tell.
    if (player)
        if (auto* rb = player->GetComponent<Rigidbody>()) {
            d.found = true;
            // Metres per second to km/h: 10 becomes 36.
            d.speedKmh = glm::length(rb->velocity) * 3.6f;
        }
    return d;
}

}  // namespace zandori::view
