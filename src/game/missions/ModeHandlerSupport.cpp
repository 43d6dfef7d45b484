/*
 * Helpers without state of their own: they read and write the saved choice, the current mission
 * and the vehicle settings, which live in shared objects.
 */
#include "game/missions/ModeHandlerSupport.hpp"

#include <algorithm>
#include <limits>

#include "engine/World.hpp"
#include "engine/prefs/PreferencesStore.hpp"
#include "game/data/HiddenData.hpp"
#include "packages/vehicle/VehicleSettings.hpp"

namespace zandori::game::modes {

void activateChosenCar(const std::vector<Ref<GameObject>>& players, const std::vector<Ref<GameObject>>& Cam,
                       const std::function<void(GameObject& car, long long j)>& atMatch) {
    for (size_t i = 0; i < players.size(); ++i) {
        const auto j = static_cast<long long>(i);
        GameObject& car = *at(players, j);
        // If the saved index matches no car, all are switched off and `atMatch` never runs,
        // leaving the caller without a chosen car.
        if (j == HiddenData::Instance().finalPlayer()) {
            car.SetActive(true);
            at(Cam, j)->SetActive(true);
            // Car and rig are already active when the callback places or stores the car.
            atMatch(car, j);
        } else {
            car.SetActive(false);
            at(Cam, j)->SetActive(false);
        }
    }
}

void placeAt(GameObject& car, const Transform& spot) {
    car.transform().setPosition(spot.position());
    car.transform().setRotation(spot.rotation());
}

void applyControlLayout(int32_t index) {
    auto& settings = vehicle::VehicleSettings::Instance();
    if (index == 1) {
        settings.mobileControllerType = vehicle::MobileController::TouchScreen;
        World::current().prefs().SetInt("Game", 1);
    } else if (index == 0) {
        settings.mobileControllerType = vehicle::MobileController::SteeringWheel;
        World::current().prefs().SetInt("Game", 0);
    }
}

void advanceMission(int32_t MissionCanPlay) {
    int32_t& current = HiddenData::Instance().CurrentMission;
    // Widened to 64 bits because subtracting 1 from the smallest int32 would overflow.
    const int64_t last = int64_t{MissionCanPlay} - 1;
    if (current < last) {
        current += 1;
    } else {
        const auto bound = static_cast<int32_t>(std::max<int64_t>(last, std::numeric_limits<int32_t>::min()));
        // With 10 playable missions `last` is 9: mission 8 moves on to 9, and mission 9 draws from
        // 0 to 8.
        current = World::current().random().Range(0, bound);
    }
}

}  // namespace zandori::game::modes
