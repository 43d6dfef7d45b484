#pragma once
#include "engine/Component.hpp"
#include "engine/Math.hpp"
#include "engine/Slots.hpp"

namespace zandori::vehicle {

class VehicleController;

/// Car spawning and the player's car. Everything here is process-wide; the
/// component only lets a scene hold one for its own wiring.
class VehicleSceneManager : public Component {
public:
    /// The car the player drives (or looks at in a garage); empty once it is gone.
    static InstanceSlot<VehicleController> activePlayerVehicle;

    /// Copies a car template to a place. The copy keeps the template's name
    /// (its identity for saved upgrades) and gets the two switches; registered,
    /// it becomes the active player vehicle. A template without a
    /// VehicleController is a scene-data error (the copy is removed again).
    static VehicleController* SpawnVehicle(const GameObject& carTemplate, Vec3 position, Quat rotation,
                                           bool registerAsPlayerVehicle, bool isControllable, bool isEngineRunning);
    static void RegisterPlayerVehicle(VehicleController* car);
    static VehicleController* ActivePlayerVehicle() { return activePlayerVehicle.get(); }

    /// For scene wiring: makes the VehicleController on this object the player's.
    void RegisterPlayerVehicleOf(GameObject* car);

    static void reflect(Reflect<VehicleSceneManager>& r);
};

}  // namespace zandori::vehicle
