/*
 * Gathers the debug overlay's text and picks the spot on the window where it hides the least. One
 * half reads the world's clocks, scene, player car, save values and log into a list of strings;
 * the other scores fixed spots against the widget boxes. The two share no state. The spot depends
 * on the overlay's size, so the text has to be measured first, and the layout's boxes must already
 * be built.
 */
#include "view/Overlay.hpp"

#include <algorithm>
#include <cstdio>

#include "engine/World.hpp"
#include "engine/prefs/PreferencesStore.hpp"
#include "view/VehicleLink.hpp"
#include "view/WidgetLayout.hpp"

namespace zandori::view {

namespace {

template <class... A>
std::string format(const char* f, A... a) {
    // A result longer than 159 characters is cut off there, not overrun.
    char buf[160];
    std::snprintf(buf, sizeof buf, f, a...);
    return buf;
}

// The newest `count` different log lines, oldest first, each with how many
// times it came among the lines looked at.
std::vector<std::string> newestLines(const Log& log, size_t count) {
    struct Seen {
        // Points into the log's own lines, so the log must not change while the list is put
        // together.
        const LogLine* line;
        int times;
    };
    std::vector<Seen> seen;
    const auto& lines = log.lines();
    // The walk goes on after `count` different lines are found, so older repeats of those still
    // count. With lines A, B, A, C and a count of 2 it keeps C and A, passes over B, and gives "A
    // (x2)", then C.
    for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
        auto same = std::find_if(seen.begin(), seen.end(),
                                 [&](const Seen& s) { return s.line->level == it->level && s.line->text == it->text; });
        if (same != seen.end())
            ++same->times;
        else if (seen.size() < count)
            seen.push_back({&*it, 1});
    }
    std::vector<std::string> out;
    for (auto it = seen.rbegin(); it != seen.rend(); ++it) {
        std::string text = "[" + std::string(toString(it->line->level)) + "] " + it->line->text;
        if (it->times > 1) text += " (x" + std::to_string(it->times) + ")";
        out.push_back(std::move(text));
    }
    return out;
}

// Length two ranges have in common, 0 when they are apart: 8..208 and 100..300 share 108.
float shared(float a0, float a1, float b0, float b1) { return std::max(0.f, std::min(a1, b1) - std::max(a0, b0)); }

bool takesPresses(const WidgetBox& b) {
    return b.kind == WidgetBox::Kind::Button || b.kind == WidgetBox::Kind::Toggle ||
           b.kind == WidgetBox::Kind::Slider;
}

}  // namespace

std::vector<std::string> overlayLines(World& world, const FrameTiming& t, size_t logLines) {
    std::vector<std::string> out;
    // A frame time of 0 shows as 0 fps instead of dividing by zero.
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
    // The save's balances as the game keeps them: what a purchase or a reward changed.
    PreferencesStore& prefs = world.prefs();
    out.push_back(format("save: coins %d, gems %d, level %d", prefs.GetInt("coins", 0), prefs.GetInt("gems", 0),
                         prefs.GetInt("Level", 1)));
    for (std::string& line : newestLines(world.log(), logLines)) out.push_back(std::move(line));
    return out;
}

Vec2 overlayPlace(const WidgetLayout& layout, Vec2 k, Vec2 window, Vec2 size) {
    constexpr float kMargin = 8;
    // An overlay too big for the window falls back to the margin, keeping its top-left corner in
    // view. Otherwise, 300 wide on 1280 gives 972.
    const float left = kMargin, right = std::max(kMargin, window.x - size.x - kMargin);
    const float top = kMargin, bottom = std::max(kMargin, window.y - size.y - kMargin);
    const float midX = std::max(kMargin, (window.x - size.x) / 2), midY = std::max(kMargin, (window.y - size.y) / 2);
    const Vec2 spots[] = {{left, top},   {midX, top},    {right, top},     {left, midY},
                          {right, midY}, {left, bottom}, {midX, bottom},   {right, bottom}};
    Vec2 best = spots[0];
    double bestCost = -1;
    for (const Vec2& at : spots) {
        double controls = 0, others = 0;
        for (const WidgetBox& b : layout.boxes()) {
            // Game pixels from the bottom-left to window pixels from the top-left.
            const float x0 = std::min(b.rect.x, b.rect.x + b.rect.z) * k.x;
            const float x1 = std::max(b.rect.x, b.rect.x + b.rect.z) * k.x;
            // The flip makes the box's upper edge the smaller y: with a scale of 1 on a 720 high
            // window, 0..100 becomes 620..720.
            const float y0 = window.y - std::max(b.rect.y, b.rect.y + b.rect.w) * k.y;
            const float y1 = window.y - std::min(b.rect.y, b.rect.y + b.rect.w) * k.y;
            const double area = static_cast<double>(shared(at.x, at.x + size.x, x0, x1)) *
                                static_cast<double>(shared(at.y, at.y + size.y, y0, y1));
            (takesPresses(b) ? controls : others) += area;
        }
        // Any control covered costs more than every other widget together.
        const double cost = controls * 1e9 + others;
        // Strictly less, so the earlier spot wins a tie and an empty layout gives the top left.
        if (bestCost < 0 || cost < bestCost) best = at, bestCost = cost;
    }
    return best;
}

}  // namespace zandori::view
