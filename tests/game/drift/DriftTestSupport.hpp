#pragma once
// A drift test world: a Settings asset of the test's own, an information popup
// that records what it shows, and cars whose controller is held still so the
// test sets the speed and the drifting flag itself.
#include "engine/Physics.hpp"
#include "game/GameTestSupport.hpp"
#include "game/drift/PlayerManager.hpp"
#include "packages/vehicle/VehicleController.hpp"
#include "packages/vehiclemenu/InfoPopup.hpp"

namespace zandori::game::testing {

class DriftTest : public GameTest {
protected:
    /// Loads a scene with a piece of road and a popup, after writing the tuning.
    void open(const std::string& settings = R"({"type": "Settings", "driftPointsMP": 600, "driftTime": 3})",
              bool withPopup = true) {
        content.resource("Settings", settings);
        loadScene("Drift", withPopup ? R"({"objects": [{"name": "Road", "layer": "Road"},
                                                      {"name": "Popup", "components": [{"type": "InfoPopup"}]}]})"
                                     : R"({"objects": [{"name": "Road", "layer": "Road"}]})");
    }
    /// A car whose physics-driven outputs the test sets: its controller is
    /// switched off, so nothing overwrites speed and isDrifting.
    PlayerManager& car(const std::string& name = "Car") {
        GameObject& o = world.createObject(name);
        auto& rb = o.AddComponent<Rigidbody>();
        rb.useGravity = false;
        o.AddComponent<BoxCollider>().setSize(Vec3(2, 1, 4));
        auto& vc = o.AddComponent<vehicle::VehicleController>();
        vc.setEnabled(false);
        vc.speed = 0;
        vc.isDrifting = false;
        auto& pm = o.AddComponent<PlayerManager>();
        return pm;
    }
    static vehicle::VehicleController& ctl(PlayerManager& pm) { return *pm.carController; }
    static void drift(PlayerManager& pm, float speed, bool drifting = true) {
        ctl(pm).speed = speed;
        ctl(pm).isDrifting = drifting;
    }
    size_t shows(const std::string& text) const {
        size_t n = 0;
        for (const auto& s : vehiclemenu::InfoPopup::shows()) n += s.text == text;
        return n;
    }
};

}  // namespace zandori::game::testing
