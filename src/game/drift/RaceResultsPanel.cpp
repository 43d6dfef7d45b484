/*
 * Fills and opens the results panel when GameplayManager raises OnRaceFinished: the handler writes
 * the texts from the event's values, asks the manager how many best scores exist, and shows the
 * panel last.
 */
#include "game/drift/RaceResultsPanel.hpp"

#include <string>

#include "game/drift/DriftSupport.hpp"
#include "game/drift/GameplayManager.hpp"

namespace zandori::game {

// Listening lasts only while this component is enabled, so it must be enabled at the moment the
// race ends.
void RaceResultsPanel::OnEnable() {
    GameplayManager::OnRaceFinished.add<RaceResultsPanel, &RaceResultsPanel::GameplayManager_OnRaceFinished>(this);
}

void RaceResultsPanel::OnDisable() {
    GameplayManager::OnRaceFinished.remove<RaceResultsPanel, &RaceResultsPanel::GameplayManager_OnRaceFinished>(this);
}

void RaceResultsPanel::GameplayManager_OnRaceFinished(float score, float coins, float, float, float, float best1,
                                                      float best2, float best3) {
    if (Text* t = scoreText.get()) t->text = formatF0(score);
    if (Text* t = coinsText.get()) t->text = formatF0(coins);
    // The event gives 0 for a place nobody has reached yet; the manager's list
    // tells such a place from a run that really scored 0.
    const GameplayManager* race = GameplayManager::Instance();
    // Without a manager all three places count as known and the event's numbers are shown as they
    // are. With one score in the list, row 1 shows its number and rows 2 and 3 show a dash.
    const size_t known = race ? race->bestScore.size() : 3;
    const float best[] = {best1, best2, best3};
    Ref<Text>* rows[] = {&bestScore1, &bestScore2, &bestScore3};
    for (size_t i = 0; i < 3; ++i)
        if (Text* t = rows[i]->get())
            t->text = std::to_string(i + 1) + ".  " + (i < known ? formatF0(best[i]) : std::string("-"));
    if (GameObject* p = panel.get()) p->SetActive(true);
}

void RaceResultsPanel::reflect(Reflect<RaceResultsPanel>& r) {
    r.field("panel", &RaceResultsPanel::panel)
        .field("scoreText", &RaceResultsPanel::scoreText)
        .field("coinsText", &RaceResultsPanel::coinsText)
        .field("bestScore1", &RaceResultsPanel::bestScore1)
        .field("bestScore2", &RaceResultsPanel::bestScore2)
        .field("bestScore3", &RaceResultsPanel::bestScore3);
}

}  // namespace zandori::game
