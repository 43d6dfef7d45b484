#pragma once
#include "engine/World.hpp"

namespace zandori::game {

/// The measured frame rate in a strip along the bottom of the screen.
class FpsDisplay : public Component {
public:
    float interval = 0.2f;  // measuring window, game seconds
    float startTime = 0;
    float dt = 0;
    int32_t flameCnt = 0;
    int32_t fps = 0;

    void LateUpdate() override;
    void OnGUI() override;

    static void reflect(Reflect<FpsDisplay>& r);
};

}  // namespace zandori::game
