#pragma once
// `zandori play` in a window: the choice between a window and the headless
// run, and the loop that runs the world in one, in real time or, for a
// screenshot, in simulated time.
#include <chrono>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "view/View.hpp"

namespace zandori {
class World;
}

namespace zandori::app {

struct WindowRequest {
    view::OpenView open = nullptr;  // null: this build has no window
    bool headless = false;          // --headless
    view::WindowOptions options;
    std::string screenshot;         // --screenshot FILE: simulated time, then the last frame as PNG
    bool secondsGiven = false;      // --seconds: how long to play in the window, too
};

/// The window `play` (or `replay`) runs in, or null to run headless as without
/// one. A screenshot needs a window: when none opens, `error` says why.
/// Otherwise a window that cannot open is a note on `note` ("...; `fallback`"),
/// and the run goes on headless.
std::unique_ptr<view::View> openForPlay(const WindowRequest& request, std::string& error, std::ostream& note,
                                        std::string_view fallback = "playing headless");

/// The real time each frame of play covers: the wall clock since the last one,
/// from a tenth of a millisecond to a quarter of a second (a stall, such as a
/// dragged window or a breakpoint, is one long frame, not a jump through a
/// second of driving).
class FrameClock {
public:
    FrameClock();
    /// Seconds since the last call (or since the clock was made).
    double next();

private:
    std::chrono::steady_clock::time_point last_;
};

struct WindowRun {
    view::Closed closed = view::Closed::Open;  // Open: it ran its time, or the game quit
    std::string error;                          // a screenshot that could not be written
    double framesPerSecond = 0;                 // shown frames over the run's wall-clock time
};

/// Frames on a steady beat: each frame is due one period after the last one
/// was due, not one period after it ended, so what the loop spends outside the
/// wait (taking events, a wake-up that comes late) is taken from the next wait
/// instead of being added to every frame. A frame that ends more than a period
/// behind its beat starts the beat again from then: a stall is not followed by
/// a burst of frames.
class Pacer {
public:
    using Clock = std::chrono::steady_clock;
    /// When to start the next frame at `rate` frames a second, the frame just
    /// shown having ended at `now`; none: start it at once (no rate, or late).
    std::optional<Clock::time_point> next(double rate, Clock::time_point now);

private:
    std::optional<Clock::time_point> due_;
    double rate_ = 0;
};

/// Runs `world` in `view`: with a screenshot, `seconds` of simulated time
/// drawn frame by frame, then the PNG; otherwise in real time until the
/// window closes, the game quits, or `seconds` of real time when they were
/// asked for. `stop` is asked before every frame (an interrupt, a failed load).
WindowRun runInWindow(World& world, view::View& view, const WindowRequest& request, double seconds,
                      const std::function<bool()>& stop = {});

}  // namespace zandori::app
