/*
 * Start schedules Sec by name, and Sec writes the fixed height into the VehicleCamera beside it.
 */
#include "game/cameras/FixCamAgle.hpp"

#include "packages/vehicle/VehicleCamera.hpp"

namespace zandori::game {

void FixCamAgle::Start() { Invoke("Sec", 1); }

void FixCamAgle::Sec() {
    auto* camera = gameObject().GetComponent<vehicle::VehicleCamera>();
    // A missing camera is reported when Sec runs, not at Start.
    if (!camera) throw SceneDataError("FixCamAgle needs a VehicleCamera on its own object");
    camera->TPSHeight = kHeight;
}

void FixCamAgle::reflect(Reflect<FixCamAgle>& r) { r.method("Sec", &FixCamAgle::Sec); }

}  // namespace zandori::game
