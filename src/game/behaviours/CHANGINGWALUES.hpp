#pragma once
#include "engine/World.hpp"
#include "packages/vehicle/VehicleController.hpp"

namespace zandori::game {

/// Pins the car's two steering-assist strengths to the values this game's
/// handling is tuned for, every frame, so nothing else can change them.
class CHANGINGWALUES : public Component {
public:
    static constexpr float kLinear = 0.64f;
    static constexpr float kAngular = 0.762f;

    Ref<vehicle::VehicleController> vehicleController;  // the one on this object, taken before the first frame

    void Start() override;
    void Update() override;

    static void reflect(Reflect<CHANGINGWALUES>& r);

private:
    void pin();
};

}  // namespace zandori::game
