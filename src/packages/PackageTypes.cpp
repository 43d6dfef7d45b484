/*
 * Runs three packages' registrations through the initialiser of a function-local static, which C++
 * executes on the first call only, even when threads race.
 */
#include "packages/PackageTypes.hpp"

namespace zandori {
namespace vehicle {
void registerVehicleTypes();
}
namespace vehiclemenu {
void registerVehicleMenuTypes();
}
namespace touch {
void registerTouchTypes();
}

void registerPackageTypes() {
    static const bool done = [] {
        touch::registerTouchTypes();
        vehicle::registerVehicleTypes();
        vehiclemenu::registerVehicleMenuTypes();
        return true;
    }();
    (void)done;
}

}  // namespace zandori
