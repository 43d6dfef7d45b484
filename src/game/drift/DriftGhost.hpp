#pragma once
#include <optional>

#include "engine/World.hpp"
#include "game/drift/GhostRun.hpp"

namespace zandori::game {

class PlayerManager;

/// The ghost of the best drift race. It takes the player car's pose at every
/// physics step of the race; when the race ends with a new best score, the run
/// is kept in the save under "GhostRun". The next race shows it on `ghost` (the
/// scene's `Ghost` object): the best run's car, see-through, with no collider
/// and no scoring, driving its recorded path in step with the race clock from
/// the race's start and stopping where its run ended. Without a kept run, or
/// with the drift options' "Ghost" switch off, `ghost` stays inactive.
class DriftGhost : public Component {
public:
    /// The object that shows the run: a renderer whose shape and paint are
    /// taken from the best run's car; inactive in the scene.
    Ref<GameObject> ghost;
    float opacity = 0.35f;  // how much of the car shows, 0 to 1

    // What this race shows, for scripts and tests to read.
    bool playing = false;  // a kept run is shown
    int32_t runScore = 0;  // its score
    float runLength = 0;   // how many race seconds it lasts

    /// The saved key of the kept run, and of the option that shows it.
    static constexpr const char* kRunKey = "GhostRun";
    static constexpr const char* kOptionKey = "Ghost";

    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;
    void LateUpdate() override;

    void GameplayManager_OnPlayerSpawned(PlayerManager* player);
    void GameplayManager_OnRaceStarted();
    void GameplayManager_OnRaceFinished(float score, float coins, float target1, float target2, float target3,
                                        float best1, float best2, float best3);

    static void reflect(Reflect<DriftGhost>& r);

private:
    /// The kept run, or nothing (said in an error line when it is damaged).
    std::optional<GhostRun> keptRun() const;
    void show(const GhostRun& run);
    GhostPose carPose() const;

    Ref<GameObject> car_;
    int32_t carIndex_ = 0;
    double raceStart_ = 0;  // game time at which the race clock started
    double endedAt_ = 0;    // race seconds at which it finished
    bool raceOn_ = false;
    bool stepped_ = false;  // the race has had its first physics step
    GhostRun shown_;
    GhostRun taken_;
    int32_t keptScore_ = 0;
    bool hasKept_ = false;
};

}  // namespace zandori::game
