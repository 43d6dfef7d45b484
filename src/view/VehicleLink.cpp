#include "view/VehicleLink.hpp"

#include "engine/Physics.hpp"
#include "engine/World.hpp"

namespace zandori::view {

std::optional<std::vector<WheelView>> vehicleWheels(const GameObject&) { return std::nullopt; }

PlayerDrive playerDrive(World& world) {
    PlayerDrive d;
    GameObject* player = world.FindWithTag("Player");
    if (!player) return d;
    if (auto* rb = player->GetComponent<Rigidbody>()) {
        d.found = true;
        d.speedKmh = glm::length(rb->velocity) * 3.6f;
    }
    return d;
}

}  // namespace zandori::view
