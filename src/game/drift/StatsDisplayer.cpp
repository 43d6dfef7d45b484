/*
 * Copies the spawned player's score figures into four text labels. The spawn event supplies the
 * player, and Update then reads it every frame. Nothing is written before the first spawn, and a
 * later spawn replaces the player being followed.
 */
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
    // Refreshed every frame, but most of these move only now and then.
    auto f0 = [](ShownValue& shown, Text& label, float value) {
        // The text is handed over as a function, so it is not built here. Each label needs a
        // ShownValue of its own, as sharing one would mix up two figures.
        shown.show(label, value, [value] { return formatF0(value); });
    };
    f0(shownTotal_, *totalPoints, p->totalDriftPoints);
    f0(shownCurrent_, *currentPoints, p->currentDriftPoints);
    f0(shownCoins_, *currentCoins, p->currentCoins);
    const auto mp = p->currentMP;
    // The multiplier does not go through f0 because its text carries a suffix.
    shownMP_.show(*currentMP, mp, [mp] { return std::to_string(mp) + " X"; });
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
