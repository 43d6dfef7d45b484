#pragma once
#include "engine/World.hpp"

namespace zandori::game {

/// A play scene's ad set-up: activates the scene's environment, hides the top
/// banner and marks that the game menu should hide it too. `pause` asks for a
/// pause-style interstitial.
class rurivezivads : public Component {
public:
    Ref<GameObject> ENV;  // may be left empty

    void Start() override;
    void pause();

    static void reflect(Reflect<rurivezivads>& r);
};

}  // namespace zandori::game
