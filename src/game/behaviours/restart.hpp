#pragma once
#include "engine/World.hpp"

namespace zandori::game {

/// The restart button: loads the scene that is playing again.
class restart : public Component {
public:
    void RestartGame();

    static void reflect(Reflect<restart>& r);
};

}  // namespace zandori::game
