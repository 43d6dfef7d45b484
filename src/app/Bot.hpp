#pragma once
// A scripted player that goes through the shipped game the way a person would:
// it presses the buttons a person presses and drives with the car's own inputs,
// never teleporting or setting game state. It runs between frames, like the
// window does, so a recording of a bot run replays like any other.
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>

namespace zandori {
class World;
}

namespace zandori::app {

class Bot {
public:
    /// `world` runs the shipped content from its first scene; timeline lines go to `out`.
    Bot(World& world, std::ostream& out);
    ~Bot();
    Bot(const Bot&) = delete;
    Bot& operator=(const Bot&) = delete;

    /// Plays every step; returns true only if every step happened. `stop`, when
    /// given, is asked before every frame and ends the run (a signal).
    bool run(const std::function<bool()>& stop = {});

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace zandori::app
