#pragma once
#include <cstdint>

#include "game/missions/ModeScenePanels.hpp"

namespace zandori::game {

/// A play scene's handler with one start position for whichever car was
/// chosen: switches that car and its camera on, applies the saved touch-control
/// layout and serves the result and pause panels.
class UI_Handler : public ModeScenePanels {
public:
    Ref<Transform> pos;  // the start position

    void Start() override;
    /// 1: touch-screen buttons, 0: steering wheel (saved under "Game"); other values change nothing.
    void GameController(int32_t index);
    static void reflect(Reflect<UI_Handler>& r);
};

}  // namespace zandori::game
