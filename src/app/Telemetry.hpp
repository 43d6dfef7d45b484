#pragma once
// The telemetry of a run: what the player's car did at every frame (speed,
// slip angle, drifting, the drift score and its multiplier) against game time,
// with the scenes the run went through. Taken while a recording replays, and
// written as a plot (SVG) or as columns (CSV).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Math.hpp"

namespace zandori {
class World;
}

namespace zandori::app {

struct TelemetrySample {
    uint64_t frame = 0;
    double time = 0;      // game seconds since the run began
    uint32_t scene = 0;   // index into Telemetry::sceneNames()
    bool car = false;     // a player car drove in this frame: the numbers below are its own
    float speed = 0;      // km/h
    float slip = 0;       // degrees between where the car points and where it goes, 0 to 90
    bool drifting = false;
    bool scoring = false;  // the car scores drifts: the points and the multiplier are its own
    float chain = 0;       // points of the running chain, not yet banked
    float banked = 0;      // points banked in this run
    int32_t multiplier = 0;
    Vec3 position{0, 0, 0};
};

struct SceneChange {
    double time = 0;  // game seconds: the first frame in the scene ended then
    std::string scene;
};

struct TimeSpan {
    double from = 0, to = 0;
};

class Telemetry {
public:
    /// Takes the frame the world has just run.
    void sample(World& world);

    const std::vector<TelemetrySample>& samples() const { return samples_; }
    const std::vector<std::string>& sceneNames() const { return names_; }
    /// The first scene and every change of scene, in order.
    const std::vector<SceneChange>& sceneChanges() const { return changes_; }
    /// Each stretch of frames in which the car was drifting, from the end of
    /// the frame before the first to the end of the last.
    std::vector<TimeSpan> driftingSpans() const;
    float peakSpeed() const;
    float bestChain() const;  // the longest running chain, in points

    /// One row per frame: frame, time, scene, speed_kmh, slip_deg, drifting,
    /// chain_points, banked_points, multiplier, x, y, z. A frame without a car
    /// leaves the car's columns empty, one of a car that does not score its points.
    std::string csv() const;
    /// The plot: stacked panels of speed, slip angle (with the drift thresholds
    /// and the drifting spans), drift points and the multiplier against game
    /// time, the scene changes marked; `title` names the run.
    std::string svg(const std::string& title) const;

private:
    std::vector<TelemetrySample> samples_;
    std::vector<std::string> names_;
    std::vector<SceneChange> changes_;
};

}  // namespace zandori::app
