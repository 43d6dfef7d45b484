#pragma once
#include <iosfwd>
#include <string>

namespace zandori::app {

/// The progress line of a long headless run on a terminal: how much simulated
/// time has passed of how much, and how fast that goes against the wall clock.
/// It is drawn over itself with a carriage return and erased at the end, so what
/// the run prints stays as it would be without it. Off, it writes nothing.
class PlayProgress {
public:
    /// A run shorter than this (wall seconds) never shows the line.
    static constexpr double kShowAfter = 1.0;
    /// The line is redrawn at most this often (wall seconds).
    static constexpr double kRedrawEvery = 0.25;

    PlayProgress(std::ostream& out, bool on, double totalSimulated);

    /// After each frame: the simulated time so far and the wall time since the start.
    void update(double simulated, double wallSeconds);
    /// Erases the line if it was drawn. Call before printing anything else.
    void clear();

    /// "12.5 of 30 s simulated, 48x real time".
    static std::string line(double simulated, double total, double wallSeconds);

private:
    std::ostream& out_;
    bool on_;
    double total_;
    double lastDrawn_ = -1;
    bool shown_ = false;
};

}  // namespace zandori::app
