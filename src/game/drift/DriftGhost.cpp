/*
 * Records the player's car during a drift race and replays the best recorded run as a see-through
 * ghost car. Three race events drive it: the spawn supplies the car, the start resets the
 * recording and loads the stored run, and the finish decides whether the new run replaces it. In
 * between, FixedUpdate adds poses to taken_ while LateUpdate places the ghost from shown_, and
 * both measure time from raceStart_. The car must have spawned before the race starts, because the
 * starting pose and car index are taken then.
 */
#include "game/drift/DriftGhost.hpp"

#include <algorithm>
#include <string>

#include "engine/prefs/PreferencesStore.hpp"
#include "engine/scene/Renderer.hpp"
#include "game/drift/DriftSupport.hpp"
#include "game/drift/GameplayManager.hpp"
#include "game/drift/PlayerCars.hpp"
#include "game/drift/PlayerManager.hpp"
#include "packages/vehicle/VehiclePrefs.hpp"

namespace zandori::game {

void DriftGhost::OnEnable() {
    // DriftEvent does not filter duplicates, so each add here needs its matching remove in
    // OnDisable; otherwise a re-enabled ghost would handle every event twice.
    GameplayManager::OnPlayerSpawned.add<DriftGhost, &DriftGhost::GameplayManager_OnPlayerSpawned>(this);
    GameplayManager::OnRaceStarted.add<DriftGhost, &DriftGhost::GameplayManager_OnRaceStarted>(this);
    GameplayManager::OnRaceFinished.add<DriftGhost, &DriftGhost::GameplayManager_OnRaceFinished>(this);
}

void DriftGhost::OnDisable() {
    GameplayManager::OnPlayerSpawned.remove<DriftGhost, &DriftGhost::GameplayManager_OnPlayerSpawned>(this);
    GameplayManager::OnRaceStarted.remove<DriftGhost, &DriftGhost::GameplayManager_OnRaceStarted>(this);
    GameplayManager::OnRaceFinished.remove<DriftGhost, &DriftGhost::GameplayManager_OnRaceFinished>(this);
}

void DriftGhost::GameplayManager_OnPlayerSpawned(PlayerManager* player) {
    car_ = player ? &player->gameObject() : nullptr;
    const GameplayManager* manager = GameplayManager::Instance();
    carIndex_ = manager ? manager->selectedPlayerCarIndex : 0;
}

// Dereferences car_ unchecked, so callers test car_.get() first.
GhostPose DriftGhost::carPose() const {
    GhostPose p;
    car_->transform().worldPose(&p.position, &p.rotation, nullptr);
    return p;
}

// Gives nothing both when no run is stored and when the stored one fails to decode; a damaged
// entry is left in the store until a new best overwrites it.
std::optional<GhostRun> DriftGhost::keptRun() const {
    const PreferencesStore& prefs = world().prefs();
    if (!prefs.HasKey(kRunKey)) return std::nullopt;
    std::string why;
    if (auto run = decodeGhostRun(prefs.GetString(kRunKey), &why)) return run;
    world().log().error(std::string("The saved ghost run \"") + kRunKey + "\" is damaged (" + why +
                        "): no ghost drives, and the next best run takes its place");
    return std::nullopt;
}

void DriftGhost::GameplayManager_OnRaceStarted() {
    // The race clock starts with this frame's time: its first reading, after
    // this frame's updates, is this frame's delta time.
    const Clocks& clocks = world().clocks();
    raceStart_ = clocks.gameTime - static_cast<double>(clocks.deltaTime);
    raceOn_ = true;
    stepped_ = false;
    taken_ = GhostRun{};
    taken_.car = carIndex_;
    // The step length is kept with the run, since carPose() records only position and rotation, no
    // time.
    taken_.step = clocks.fixedDeltaTime;
    if (car_.get()) taken_.poses.push_back(carPose());

    const std::optional<GhostRun> kept = keptRun();
    hasKept_ = kept.has_value();
    keptScore_ = kept ? kept->score : 0;
    if (kept && vehicle::VehiclePrefs::GetBool(kOptionKey, true)) show(*kept);
}

void DriftGhost::show(const GhostRun& run) {
    GameObject* g = ghost.get();
    if (!g) {
        world().log().error("The drift race's DriftGhost has no ghost object: the best run is not shown");
        return;
    }
    // A copy is needed: the caller's run is a local that ends with the race-start handler, while
    // LateUpdate reads shown_ every frame.
    shown_ = run;
    playing = true;
    runScore = run.score;
    runLength = static_cast<float>(run.length());
    endedAt_ = 0;
    // The best run's car as it looks in this race, see-through.
    const PlayerCars* cars = PlayerCars::Instance();
    const bool known = cars && run.car >= 0 && static_cast<size_t>(run.car) < cars->playerCars.size();
    const GameObject* car = known ? cars->playerCars[static_cast<size_t>(run.car)].car.get() : nullptr;
    const Renderer* from = car ? car->GetComponent<Renderer>() : nullptr;
    if (Renderer* r = g->GetComponent<Renderer>(); r && from) {
        r->mesh = from->mesh;
        r->meshSize = from->meshSize;
        r->meshCenter = from->meshCenter;
        for (size_t i = 0; i < r->materials.size(); ++i)
            if (Material* m = r->materials[i]) {
                m->color = from->colorOf(i);
                // Set after the colour copy, which would otherwise overwrite the opacity with the
                // car's own alpha.
                m->color.a = std::clamp(opacity, 0.f, 1.f);
            }
    } else if (!from) {
        world().log().warning("The ghost's car " + std::to_string(run.car) +
                              " is not in the drift garage's car list: it drives in the ghost's own shape");
    }
    const GhostPose& start = shown_.poses.front();
    g->transform().setPositionAndRotation(start.position, start.rotation);
    g->SetActive(true);
}

void DriftGhost::FixedUpdate() {
    if (!raceOn_ || !car_.get()) return;
    // A physics-step hook runs before its step: the car is where the previous
    // step left it. The first step of the race only sets when steps fall.
    if (!stepped_) {
        stepped_ = true;
        // With raceStart_ at 12.48 and the first step at 12.50, firstStep is 0.02. A step time
        // before the race start counts as 0.
        taken_.firstStep = std::max(0.0, world().clocks().fixedTime - raceStart_);
        return;
    }
    taken_.poses.push_back(carPose());
}

void DriftGhost::LateUpdate() {
    if (!playing) return;
    GameObject* g = ghost.get();
    if (!g) return;
    // Once the race is over the time stays at endedAt_, so the ghost holds its pose from that
    // moment.
    const double now = raceOn_ ? world().clocks().gameTime - raceStart_ : endedAt_;
    const GhostPose& p = shown_.poses[shown_.indexAt(now)];
    g->transform().setPositionAndRotation(p.position, p.rotation);
}

void DriftGhost::GameplayManager_OnRaceFinished(float score, float, float, float, float, float, float, float) {
    if (!raceOn_) return;
    raceOn_ = false;
    endedAt_ = world().clocks().gameTime - raceStart_;
    if (!car_.get() || taken_.poses.empty()) return;
    // Adds the result of the last step, which no later hook will record. Three steps thus give
    // four poses: the start, one each from the second and third hooks, and this one.
    if (stepped_) taken_.poses.push_back(carPose());
    // A new best: above every score before it, kept run included, and above
    // nothing at all. The manager's list is sorted and holds this run already.
    const int32_t points = roundUp(score);
    const GameplayManager* manager = GameplayManager::Instance();
    const std::vector<int32_t>* best = manager ? &manager->bestScore : nullptr;
    // With 900 points, a kept run of 850 and a list of 900, 700, the run is saved. A list of 900,
    // 900 means the score only ties an earlier one, so the kept run stays.
    const bool newBest = points > 0 && (!hasKept_ || points > keptScore_) && best && !best->empty() &&
                         (*best)[0] == points && (best->size() < 2 || (*best)[1] < points);
    if (!newBest) return;
    taken_.score = points;
    world().prefs().SetString(kRunKey, encodeGhostRun(taken_));
    world().log().debug("A new best drift run: its ghost drives the next race (" + std::to_string(points) +
                        " points, " + std::to_string(taken_.poses.size()) + " poses)");
}

void DriftGhost::reflect(Reflect<DriftGhost>& r) {
    r.field("ghost", &DriftGhost::ghost)
        .field("opacity", &DriftGhost::opacity)
        .field("playing", &DriftGhost::playing)
        .field("runScore", &DriftGhost::runScore)
        .field("runLength", &DriftGhost::runLength);
}

}  // namespace zandori::game
