#pragma once
#include "engine/World.hpp"

namespace zandori::game {

/// The quit button.
class QUITGAME : public Component {
public:
    void QuitGame();

    static void reflect(Reflect<QUITGAME>& r);
};

}  // namespace zandori::game
