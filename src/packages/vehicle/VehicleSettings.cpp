/*
 * Defines the one process-wide settings value that VehicleSettings::Instance() hands out.
 */
#include "packages/vehicle/VehicleSettings.hpp"

namespace zandori::vehicle {

ProcessValue<VehicleSettings> VehicleSettings::instance;

}  // namespace zandori::vehicle
