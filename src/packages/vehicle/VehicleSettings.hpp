#pragma once
#include <cstdint>

#include "engine/Slots.hpp"

namespace zandori::vehicle {

/// How the car is steered on a phone.
enum class MobileController : int32_t { TouchScreen = 0, Gyro = 1, SteeringWheel = 2, Joystick = 3 };

/// The vehicle package's global settings.
struct VehicleSettings {
    MobileController mobileControllerType = MobileController::TouchScreen;

    static VehicleSettings& Instance() { return instance.value; }
    static ProcessValue<VehicleSettings> instance;
};

}  // namespace zandori::vehicle
