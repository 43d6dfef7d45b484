#include "app/WindowPlay.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ostream>
#include <thread>

#include "engine/World.hpp"

namespace zandori::app {

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kShortestFrame = 1e-4;
constexpr double kLongestFrame = 0.25;

double secondsSince(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

}  // namespace

FrameClock::FrameClock() : last_(Clock::now()) {}

double FrameClock::next() {
    const auto now = Clock::now();
    const double dt = std::clamp(std::chrono::duration<double>(now - last_).count(), kShortestFrame, kLongestFrame);
    last_ = now;
    return dt;
}

std::unique_ptr<view::View> openForPlay(const WindowRequest& r, std::string& error, std::ostream& note,
                                        std::string_view fallback) {
    const bool wanted = !r.headless || !r.screenshot.empty();
    if (!wanted) return nullptr;
    const auto refuse = [&](const std::string& why) -> std::unique_ptr<view::View> {
        if (!r.screenshot.empty())
            error = "--screenshot needs a window: " + why;
        else
            note << "zandori: " << why << "; " << fallback << "\n";
        return nullptr;
    };
    if (!r.open) return refuse("this build has no window");
    if (!view::displayNamed()) {
        // No display named: exactly the headless run, without a word.
        if (r.screenshot.empty()) return nullptr;
        return refuse("no display (DISPLAY is not set)");
    }
    std::string why;
    auto v = r.open(r.options, why);
    if (!v) return refuse(why);
    return v;
}

std::optional<Pacer::Clock::time_point> Pacer::next(double rate, Clock::time_point now) {
    if (!(rate > 0) || !std::isfinite(rate)) {
        due_.reset();
        return std::nullopt;
    }
    // A rate below one frame a second waits a second at most.
    const auto period =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(std::min(1.0, 1 / rate)));
    if (!due_ || rate != rate_) due_ = now;  // a new beat, from the frame just shown
    rate_ = rate;
    *due_ += period;
    if (*due_ > now) return due_;
    if (now - *due_ > period) due_ = now;
    return std::nullopt;
}

WindowRun runInWindow(World& world, view::View& view, const WindowRequest& r, double seconds,
                      const std::function<bool()>& stop) {
    WindowRun run;
    const auto started = Clock::now();
    uint64_t shown = 0;
    const auto finish = [&] {
        const double wall = secondsSince(started);
        run.framesPerSecond = wall > 0 ? static_cast<double>(shown) / wall : 0;
        run.closed = view.closed();
        return run;
    };

    if (!r.screenshot.empty()) {
        // Simulated time, drawn as it goes, so what the PNG shows is what a
        // headless run of the same length would have come to.
        const double until = world.clocks().realTime + seconds - 1e-9;
        while (world.clocks().realTime < until && !world.device().quitRequested() && !(stop && stop())) {
            if (!view.pump(world)) return finish();
            world.frame();
            view.present(world);
            ++shown;
        }
        if (!view.pump(world)) return finish();
        if (!view.screenshot(world, r.screenshot, run.error)) return finish();
        ++shown;
        return finish();
    }

    FrameClock clock;
    Pacer pacer;
    while (!world.device().quitRequested() && !(stop && stop())) {
        if (r.secondsGiven && secondsSince(started) >= seconds) break;
        if (!view.pump(world)) break;
        world.frame(clock.next());
        view.present(world);
        ++shown;
        // Without a display that waits for its refresh, keep to the frame rate
        // the game asks for (60 when it only asks for vertical sync), rather
        // than drawing as fast as the processor allows.
        const RenderSettings& rs = world.render();
        const double cap = rs.targetFrameRate > 0 ? rs.targetFrameRate : rs.vSyncCount > 0 ? 60 : 0;
        if (const auto wake = pacer.next(cap, Clock::now())) std::this_thread::sleep_until(*wake);
    }
    return finish();
}

}  // namespace zandori::app
