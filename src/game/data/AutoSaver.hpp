#pragma once
#include "engine/World.hpp"

namespace zandori::game {

/// Flushes the save store to disk every `saveInterval` seconds of game time
/// (never while the game is paused at time scale 0).
class AutoSaver : public Component {
public:
    float saveInterval = 1;

    void Start() override;
    void Update() override;
    void SaveData();
    static void reflect(Reflect<AutoSaver>& r);

private:
    float timer = 0;
};

}  // namespace zandori::game
