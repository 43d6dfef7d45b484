#pragma once
// What the window needs of the cars: where their wheels are and how the
// player's car is doing. Kept in one place so the drawing and the overlay
// never depend on how a car is driven.
#include <optional>
#include <vector>

#include "engine/Math.hpp"

namespace zandori {
class GameObject;
class World;
}  // namespace zandori

namespace zandori::view {

struct WheelView {
    Vec3 position;
    Quat rotation;  // x is the axle
    float radius;
};

/// The wheels of the car driving `obj` (the object or one of its ancestors),
/// or nothing when no vehicle drives it.
std::optional<std::vector<WheelView>> vehicleWheels(const GameObject& obj);

struct PlayerDrive {
    bool found = false;
    float speedKmh = 0;
    std::optional<bool> drifting;  // unknown without a vehicle
};

PlayerDrive playerDrive(World& world);

}  // namespace zandori::view
