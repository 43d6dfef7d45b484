#pragma once

namespace zandori {

/// Registers the component types of the vehicle, vehicle-menu and touch
/// packages, once.
void registerPackageTypes();

}  // namespace zandori
