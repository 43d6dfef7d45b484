#pragma once
// The best drift race's run, as the ghost car drives it again: where the car
// was after every physics step, and the text the save keeps it as.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.hpp"

namespace zandori::game {

struct GhostPose {
    Vec3 position{0, 0, 0};
    Quat rotation{1, 0, 0, 0};
};

/// Poses are taken at the race's start and after each physics step of its
/// clock, so they lie a physics step apart: pose 0 is the car as the race
/// began, pose k (k >= 1) the car from `firstStep + (k - 1) * step` seconds of
/// the race on, until the next one.
struct GhostRun {
    int32_t car = 0;        // the index in the drift garage's car list of the car that drove it
    int32_t score = 0;      // the run's score, rounded up as "BestScores" keeps it
    double firstStep = 0;   // race seconds at which the first step's pose became the car's
    double step = 0.02;     // seconds between two steps
    std::vector<GhostPose> poses;

    /// Race seconds at which the last pose was taken: where the run ended.
    double length() const;
    /// The pose the car had `raceTime` seconds into its race: the last one taken
    /// at or before that moment (the first before the race, the last after it).
    size_t indexAt(double raceTime) const;
};

/// The save's text of a run: Base64 of a deflated record (a format version,
/// the car, the score, the step times and every pose, each float bit for bit).
std::string encodeGhostRun(const GhostRun& run);
/// The run back from its text; nothing when the text is not one (and, when
/// `why` is given, what was wrong).
std::optional<GhostRun> decodeGhostRun(std::string_view text, std::string* why = nullptr);

}  // namespace zandori::game
