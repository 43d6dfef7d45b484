/*
 * Spawns cars from a template and keeps the process-wide record of which one is the player's.
 * SpawnVehicle and the scene-wired RegisterPlayerVehicleOf both end in RegisterPlayerVehicle,
 * which replaces whatever car was registered before.
 */
#include "packages/vehicle/VehicleSceneManager.hpp"

#include "engine/World.hpp"
#include "packages/vehicle/VehicleController.hpp"

namespace zandori::vehicle {

InstanceSlot<VehicleController> VehicleSceneManager::activePlayerVehicle;

VehicleController* VehicleSceneManager::SpawnVehicle(const GameObject& carTemplate, Vec3 position, Quat rotation,
                                                     bool registerAsPlayerVehicle, bool isControllable,
                                                     bool isEngineRunning) {
    World& world = World::current();
    GameObject* copy = world.Instantiate(carTemplate, position, rotation);
    if (!copy) throw SceneDataError("the car " + carTemplate.name() + " cannot be copied");
    auto* car = copy->GetComponent<VehicleController>();
    if (!car) {
        // The copy is already in the world, so it has to be removed before the throw or a car
        // without a controller would stay behind.
        world.DestroyImmediate(*copy);
        throw SceneDataError("the car template " + carTemplate.name() + " has no VehicleController");
    }
    car->canControl = isControllable;
    car->engineRunning = isEngineRunning;
    if (registerAsPlayerVehicle) RegisterPlayerVehicle(car);
    return car;
}

void VehicleSceneManager::RegisterPlayerVehicle(VehicleController* car) { activePlayerVehicle = car; }

void VehicleSceneManager::RegisterPlayerVehicleOf(GameObject* car) {
    // A null object, or one without a controller, registers null and so clears the player's car.
    RegisterPlayerVehicle(car ? car->GetComponent<VehicleController>() : nullptr);
}

void VehicleSceneManager::reflect(Reflect<VehicleSceneManager>& r) {
    r.method("RegisterPlayerVehicle", &VehicleSceneManager::RegisterPlayerVehicleOf);
}

}  // namespace zandori::vehicle
