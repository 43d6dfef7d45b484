#pragma once
#include "engine/World.hpp"

namespace zandori::game {

/// On the player camera's object: a second into the scene, sets the chase
/// view's height to 2.034, the height this game's cars are framed at.
class FixCamAgle : public Component {
public:
    static constexpr float kHeight = 2.034f;

    void Start() override;
    void Sec();

    static void reflect(Reflect<FixCamAgle>& r);
};

}  // namespace zandori::game
