#pragma once
#include "engine/World.hpp"

namespace zandori::game {

/// Looks ahead with a ray every frame and does nothing with what it sees;
/// kept so scenes that carry it still load.
class AICarController : public Component {
public:
    float raycastLength = 10;
    float raycastScaleMultiplier = 1.5f;

    void Update() override;

    static void reflect(Reflect<AICarController>& r);
};

}  // namespace zandori::game
