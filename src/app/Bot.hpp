#pragma once
// A scripted player that goes through the shipped game the way a person would:
// it presses the buttons a person presses and drives with the car's own inputs,
// never teleporting or setting game state. It runs between frames, like the
// window does, so a recording of a bot run replays like any other.
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>

namespace zandori {
class World;
}

namespace zandori::app {

/// Seeded draws that come out the same on every machine and standard library
/// (splitmix64, with doubles made from its top 53 bits).
class Dice {
public:
    explicit Dice(uint64_t seed = 0) : state_(seed) {}
    uint64_t next();
    double unit();  // 0 to 1, 1 left out
    double between(double lo, double hi) { return lo + (hi - lo) * unit(); }
    bool chance(double p) { return unit() < p; }

private:
    uint64_t state_;
};

/// How one player drives unlike another, for careers. All zero is the plain
/// bot, which drives every run the same.
struct BotStyle {
    uint64_t seed = 0;          // its own draws, apart from the game's
    float steerNoise = 0;       // radians: how far the aim wanders either side while steering
    double missCheckpoint = 0;  // chance of going wide of a checkpoint instead of through it
    double driftRhythm = 0;     // 0 to 1: how unevenly the handbrake rhythm of a drift race runs
};

class Bot {
public:
    /// `world` runs the shipped content from its first scene; timeline lines go to `out`.
    Bot(World& world, std::ostream& out, BotStyle style = {});
    ~Bot();
    Bot(const Bot&) = delete;
    Bot& operator=(const Bot&) = delete;

    /// Plays every step; returns true only if every step happened. `stop`, when
    /// given, is asked before every frame and ends the run (a signal).
    bool run(const std::function<bool()>& stop = {});

    // What a longer plan (a career) does with the bot's hands and eyes.

    /// Runs frames, `each` before every one (steering), until `done` holds, or
    /// `seconds` of play have passed, or the game quits; whether `done` held.
    bool until(const std::function<bool()>& done, double seconds, const std::function<void()>& each = {});
    /// Presses the button on `path` as a person would: only one shown and usable.
    bool press(const std::string& path);
    bool shown(const std::string& path) const;
    bool inScene(const std::string& name) const;
    /// From now on `drive` heads through the mission's checkpoints (some of them
    /// wide, as the style says) to its finish; false when it has none.
    bool followMission(const std::string& missionPath);
    void drive();
    /// One frame's worth of drifting in circles, in the style's rhythm.
    void drift();
    void letGo();
    /// The drift race said it was over since the last `newRace`.
    bool raceOver() const;
    void newRace();
    /// A line of the timeline.
    void say(const std::string& text);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace zandori::app
