/*
 * Writes two steering strengths to the vehicle controller at start and again on every update.
 */
#include "game/behaviours/CHANGINGWALUES.hpp"

namespace zandori::game {

void CHANGINGWALUES::Start() {
    // This replaces whatever the registered field held, so the object needs its own
    // VehicleController.
    vehicleController = gameObject().GetComponent<vehicle::VehicleController>();
    pin();
}

void CHANGINGWALUES::Update() { pin(); }

void CHANGINGWALUES::pin() {
    vehicle::VehicleController& car = *vehicleController;
    car.steerHelperLinearVelStrength = kLinear;
    car.steerHelperAngularVelStrength = kAngular;
}

void CHANGINGWALUES::reflect(Reflect<CHANGINGWALUES>& r) {
    r.field("vehicleController", &CHANGINGWALUES::vehicleController);
}

}  // namespace zandori::game
