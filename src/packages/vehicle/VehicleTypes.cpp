/*
 * Enters the vehicle package's component types in the type registry, each under a name string. The
 * strings match the class names but are separate from them, so renaming a class leaves its
 * registered name unchanged.
 */
#include "engine/Reflect.hpp"
#include "packages/vehicle/CustomizationPanel.hpp"
#include "packages/vehicle/MobileControls.hpp"
#include "packages/vehicle/VehicleCamera.hpp"
#include "packages/vehicle/VehicleController.hpp"
#include "packages/vehicle/VehicleSceneManager.hpp"

namespace zandori::vehicle {

void registerVehicleTypes() {
    auto& reg = TypeRegistry::instance();
    reg.add<VehicleController>("VehicleController");
    reg.add<VehicleCamera>("VehicleCamera");
    reg.add<VehicleSceneManager>("VehicleSceneManager");
    reg.add<CustomizationPanel>("CustomizationPanel");
    reg.add<MobileControls>("MobileControls");
}

}  // namespace zandori::vehicle
