/*
 * Draws one terminal line over itself: update throttles by wall time and formats through line, and
 * clear resets the state so that a later update may draw again.
 */
#include "app/PlayProgress.hpp"

#include <cmath>
#include <cstdio>
#include <ostream>

namespace zandori::app {

PlayProgress::PlayProgress(std::ostream& out, bool on, double totalSimulated)
    : out_(out), on_(on), total_(totalSimulated) {}

std::string PlayProgress::line(double simulated, double total, double wallSeconds) {
    char buf[128];
    if (wallSeconds > 0) {
        std::snprintf(buf, sizeof buf, "%.1f of %.1f s simulated, %.0fx real time", simulated, total,
                      simulated / wallSeconds);
    } else {
        std::snprintf(buf, sizeof buf, "%.1f of %.1f s simulated", simulated, total);
    }
    return buf;
}

void PlayProgress::update(double simulated, double wallSeconds) {
    if (!on_ || wallSeconds < kShowAfter) return;
    // Once the line is up, a redraw waits 0.25 s: drawn at 1.10, an update at 1.30 is skipped and
    // one at 1.40 draws.
    if (shown_ && wallSeconds - lastDrawn_ < kRedrawEvery) return;
    // "\033[K" clears what a longer earlier line left on the right.
    out_ << '\r' << line(simulated, total_, wallSeconds) << "\033[K" << std::flush;
    lastDrawn_ = wallSeconds;
    shown_ = true;
}

void PlayProgress::clear() {
    if (!shown_) return;
    out_ << "\r\033[K" << std::flush;
    shown_ = false;
    lastDrawn_ = -1;
}

}  // namespace zandori::app
