/*
 * Builds the debug overlay's text from top to bottom: timing, clocks, scene, car, then log. The
 * values are read afresh on each call and nothing is kept between calls.
 */
#include "view/Overlay.hpp"

#include <cstdio>

#include "engine/World.hpp"
#include "view/VehicleLink.hpp"

namespace zandori::view {

namespace {

template <class... A>
std::string format(const char* f, A... a) {
    // Text past 159 characters is cut off; scene names and log lines are joined as strings instead
    // and keep their full length.
    char buf[160];
    std::snprintf(buf, sizeof buf, f, a...);
    return buf;
}

}  // namespace

std::vector<std::string> overlayLines(World& world, const FrameTiming& t, size_t logLines) {
    std::vector<std::string> out;
    const double fps = t.frameSeconds > 0 ? 1 / t.frameSeconds : 0;
    out.push_back(format("frame %.1f ms (%.0f fps), drawing %.1f ms", t.frameSeconds * 1000, fps, t.drawSeconds * 1000));
    const Clocks& c = world.clocks();
    out.push_back(format("game time %.2f s, time scale %.2f", c.gameTime, static_cast<double>(c.timeScale)));
    out.push_back("scene " + (world.activeSceneName().empty() ? std::string("(none)") : world.activeSceneName()));
    const PlayerDrive d = playerDrive(world);
    if (d.found)
        out.push_back(format("speed %.0f km/h, %s", static_cast<double>(d.speedKmh),
                             !d.drifting ? "drift unknown" : *d.drifting ? "drifting" : "not drifting"));
    else
        out.push_back("no player car");
    const auto& lines = world.log().lines();
    // The comparison guards an unsigned subtraction: 4 lines minus 6 would wrap around, so the
    // start is 0 and all 4 are shown. Of 10 lines, the last 6 are shown, from index 4.
    const size_t from = lines.size() > logLines ? lines.size() - logLines : 0;
    for (size_t i = from; i < lines.size(); ++i)
        out.push_back("[" + std::string(toString(lines[i].level)) + "] " + lines[i].text);
    return out;
}

}  // namespace zandori::view
