#pragma once
#include <string>

#include "engine/World.hpp"

namespace zandori::game {

/// The game menu's door into the drift mode: a button press opens the drift
/// garage, after the menu's click sound.
class DriftModeEntry : public Component {
public:
    std::string garageScene = "DriftGarage";

    void OpenDriftGarage();

    static void reflect(Reflect<DriftModeEntry>& r);
};

}  // namespace zandori::game
