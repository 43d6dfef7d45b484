#pragma once
#include "engine/World.hpp"
#include "game/core/Scenes.hpp"

namespace zandori::game {

/// The boot screen: shows the splash for five seconds, then loads the menu.
class Loading : public Component {
public:
    Scenes MainMenuScene = Scenes::Loading;  // the scene loaded after the wait

    void Start() override;
    TimedRoutine MainMenu();

    static void reflect(Reflect<Loading>& r);
};

}  // namespace zandori::game
