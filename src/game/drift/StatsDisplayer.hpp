#pragma once
#include "engine/World.hpp"
#include "engine/ui/ShownValue.hpp"
#include "engine/ui/Text.hpp"

namespace zandori::game {

class PlayerManager;

/// The race HUD: the spawned car's banked points, running chain, coins and multiplier.
class StatsDisplayer : public Component {
public:
    Ref<PlayerManager> player;
    Ref<Text> totalPoints, currentPoints, currentCoins, currentMP;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void GameplayManager_OnPlayerSpawned(PlayerManager* Player);

    static void reflect(Reflect<StatsDisplayer>& r);

private:
    ShownValue shownTotal_, shownCurrent_, shownCoins_, shownMP_;
};

}  // namespace zandori::game
