#pragma once
#include <vector>

#include "game/missions/ModeScenePanels.hpp"

namespace zandori::game {

/// The race-track scene's handler: puts the chosen car (with its camera) on
/// its own start position and serves the result and pause panels.
class Race_Track : public ModeScenePanels {
public:
    std::vector<Ref<Transform>> pos;  // start position per car

    void Start() override;
    static void reflect(Reflect<Race_Track>& r);
};

}  // namespace zandori::game
