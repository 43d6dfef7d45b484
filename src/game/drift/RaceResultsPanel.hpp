#pragma once
#include "engine/World.hpp"
#include "engine/ui/Text.hpp"

namespace zandori::game {

/// The panel shown when the race is over: the run's score and coins and the
/// three best scores so far (this run's among them). Every text is optional.
class RaceResultsPanel : public Component {
public:
    Ref<GameObject> panel;  // hidden during the race, shown at the finish
    Ref<Text> scoreText, coinsText;
    Ref<Text> bestScore1, bestScore2, bestScore3;

    void OnEnable() override;
    void OnDisable() override;
    void GameplayManager_OnRaceFinished(float score, float coins, float target1, float target2, float target3,
                                        float best1, float best2, float best3);

    static void reflect(Reflect<RaceResultsPanel>& r);
};

}  // namespace zandori::game
