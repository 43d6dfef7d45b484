#include "game/drift/StatsDisplayer.hpp"

#include <string>

#include "game/drift/DriftSupport.hpp"
#include "game/drift/GameplayManager.hpp"
#include "game/drift/PlayerManager.hpp"

namespace zandori::game {

void StatsDisplayer::OnEnable() {
    GameplayManager::OnPlayerSpawned.add<StatsDisplayer, &StatsDisplayer::GameplayManager_OnPlayerSpawned>(this);
}

void StatsDisplayer::OnDisable() {
    GameplayManager::OnPlayerSpawned.remove<StatsDisplayer, &StatsDisplayer::GameplayManager_OnPlayerSpawned>(this);
}

void StatsDisplayer::GameplayManager_OnPlayerSpawned(PlayerManager* Player) { player = Player; }

void StatsDisplayer::Update() {
    PlayerManager* p = player.get();
    if (!p) return;
    totalPoints->text = formatF0(p->totalDriftPoints);
    currentPoints->text = formatF0(p->currentDriftPoints);
    currentCoins->text = formatF0(p->currentCoins);
    currentMP->text = std::to_string(p->currentMP) + " X";
}

void StatsDisplayer::reflect(Reflect<StatsDisplayer>& r) {
    r.field("player", &StatsDisplayer::player)
        .field("totalPoints", &StatsDisplayer::totalPoints)
        .field("currentPoints", &StatsDisplayer::currentPoints)
        .field("currentCoins", &StatsDisplayer::currentCoins)
        .field("currentMP", &StatsDisplayer::currentMP)
        .method("GameplayManager_OnPlayerSpawned", &StatsDisplayer::GameplayManager_OnPlayerSpawned);
}

}  // namespace zandori::game
