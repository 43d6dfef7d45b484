#pragma once
#include "engine/World.hpp"

namespace zandori::game {

/// Lifts its object a little when it is switched off, never above a cap, so a
/// car parked that way comes back clear of the road.
class CarSpawner : public Component {
public:
    float maxYPosition = 1;  // set in code only

    void OnDisable() override;
};

}  // namespace zandori::game
