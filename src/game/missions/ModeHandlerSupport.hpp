#pragma once
// What the play scenes' mode handlers share: switching on the chosen car with
// its camera rig, putting a car on a start position, the touch-control layout
// and the next mission of the result panel.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/GameObject.hpp"

namespace zandori::game::modes {

/// For each car j in order: the car the player chose (the saved index, read
/// afresh for every j) and its camera rig are switched on and `atMatch` runs
/// with it; every other car and rig is switched off. An index missing from
/// `Cam` is bad scene data and stops the walk there.
void activateChosenCar(const std::vector<Ref<GameObject>>& players, const std::vector<Ref<GameObject>>& Cam,
                       const std::function<void(GameObject& car, long long j)>& atMatch);

/// The car takes the start position's world position and rotation.
void placeAt(GameObject& car, const Transform& spot);

/// 1: touch-screen buttons, 0: steering wheel, saved under "Game"; any other
/// value changes nothing.
void applyControlLayout(int32_t index);

/// The mission after the current one: the next, or after the last playable one
/// a random earlier one (the last itself is never drawn).
void advanceMission(int32_t MissionCanPlay);

}  // namespace zandori::game::modes
