// The telemetry plot: one SVG page, sized for a laptop screen, with the run's
// panels stacked over one time axis.
#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>

#include "app/Numbers.hpp"
#include "app/Svg.hpp"
#include "app/Telemetry.hpp"
#include "packages/vehicle/VehicleController.hpp"

namespace zandori::app {

namespace {

// The margins leave 1600 - 90 - 30 = 1480 pixels for a panel, which kColumns has to match. The
// fourth panel starts at 140 + 3 * 226 = 818 and ends at 988, so its caption at 1028 still fits
// the page.
constexpr double kWidth = 1600, kHeight = 1040;
constexpr double kLeft = 90, kRight = 30;
constexpr double kPanelTop = 140, kPanelHeight = 170, kPanelGap = 56;
constexpr int kColumns = 1480;  // one point a pixel column is all a line needs
// NaN marks a gap: drawLine and thinOut break at it, and changes() tests for it with isnan.
constexpr double kNone = std::numeric_limits<double>::quiet_NaN();

using Points = std::vector<std::pair<double, double>>;

const char* kSpeed = "#1f6fb5";
const char* kSlip = "#d35400";
const char* kChain = "#8e44ad";
const char* kBanked = "#1e8449";
const char* kMultiplier = "#c0392b";
const char* kScene = "#7f8c8d";

/// A series of the samples, a gap where `has` says the value is not there.
template <class Has, class Value>
Points series(const std::vector<TelemetrySample>& samples, Has has, Value value) {
    Points out;
    out.reserve(samples.size());
    for (const TelemetrySample& s : samples) out.emplace_back(s.time, has(s) ? double(value(s)) : kNone);
    return out;
}

/// Only the points where a held value changes (and the last of each stretch):
/// a step line is drawn exactly from them.
Points changes(const Points& all) {
    Points out;
    for (size_t i = 0; i < all.size(); ++i) {
        // NaN never equals NaN, so every gap point passes as a change and stays. Held values 1, 1,
        // 1, 2, 2 keep the first, fourth and fifth points; without the fifth, the end of the
        // stretch, the last level would stop short.
        const bool first = i == 0 || std::isnan(all[i - 1].second) != std::isnan(all[i].second) ||
                           all[i - 1].second != all[i].second;
        const bool last = i + 1 == all.size() || std::isnan(all[i + 1].second) != std::isnan(all[i].second);
        if (first || last) out.push_back(all[i]);
    }
    return out;
}

ChartPanel panel(int index, double x1, double y0, double y1) {
    ChartPanel p;
    p.left = kLeft;
    p.width = kWidth - kLeft - kRight;
    p.top = kPanelTop + index * (kPanelHeight + kPanelGap);
    p.height = kPanelHeight;
    p.x0 = 0;
    p.x1 = x1;
    p.y0 = y0;
    p.y1 = y1;
    return p;
}

double highest(const Points& points, double atLeast) {
    double top = atLeast;
    for (const auto& [x, y] : points)
        if (std::isfinite(y)) top = std::max(top, y);
    return top;
}

/// The scene changes: a dashed line through every panel, and the scene's name
/// in the band above them, in the first of three rows with room for it.
void drawScenes(SvgWriter& svg, const ChartPanel& first, const ChartPanel& last,
                const std::vector<SceneChange>& scenes) {
    // Where the last name in each row ends, far to the left while the row is empty. A ten-letter
    // name at 90 ends at 90 + 10 + 72 = 172, so a change at 150 goes to the second row and one at
    // 180 back to the first. The third row takes what is left, room or not.
    double rowEnd[3] = {-1e9, -1e9, -1e9};
    for (size_t i = 0; i < scenes.size(); ++i) {
        // The first scene gets no line, and its recorded time is the end of the first frame, so
        // its name is set at the panel's edge instead.
        const double x = i == 0 ? first.left : first.px(scenes[i].time);
        if (i > 0)
            svg.leaf("line", {{"x1", svgNumber(x)}, {"y1", svgNumber(first.top)}, {"x2", svgNumber(x)},
                              {"y2", svgNumber(last.top + last.height + 6)}, {"stroke", kScene},
                              {"stroke-dasharray", "4 3"}});
        int row = 0;
        while (row < 2 && rowEnd[row] > x) ++row;
        const double y = 78 + row * 16;
        svg.text(x + 3, y, scenes[i].scene, {{"font-size", "12"}, {"fill", "#34495e"}});
        rowEnd[row] = x + 10 + 7.2 * static_cast<double>(scenes[i].scene.size());
    }
    svg.text(kLeft - 8, 78, "scenes", {{"font-size", "12"}, {"text-anchor", "end"}, {"fill", "#7f8c8d"}});
}

}  // namespace

std::string Telemetry::svg(const std::string& title) const {
    SvgWriter svg(kWidth, kHeight);
    // Kept above zero, because a time range without width would put every point on the left edge.
    const double end = samples_.empty() ? 1 : std::max(samples_.back().time, 1e-3);
    const auto hasCar = [](const TelemetrySample& s) { return s.car; };
    const auto scores = [](const TelemetrySample& s) { return s.scoring; };
    const Points speed = series(samples_, hasCar, [](const TelemetrySample& s) { return s.speed; });
    const Points slip = series(samples_, hasCar, [](const TelemetrySample& s) { return s.slip; });
    const Points chain = series(samples_, scores, [](const TelemetrySample& s) { return s.chain; });
    const Points banked = series(samples_, scores, [](const TelemetrySample& s) { return s.banked; });
    const Points multiplier = series(samples_, scores, [](const TelemetrySample& s) { return s.multiplier; });
    // Used for the count and for the shading, where a span is at least one pixel wide: over 600 s
    // a pixel is about 0.4 s, and a shorter drift would hardly show.
    const std::vector<TimeSpan> spans = driftingSpans();

    svg.text(kLeft, 30, title, {{"font-size", "20"}, {"font-weight", "bold"}, {"fill", "#222"}});
    svg.text(kLeft, 50,
             decimalText(end, 1) + " s of game time, " + std::to_string(samples_.size()) + " frames · peak speed " +
                 decimalText(peakSpeed(), 1) + " km/h · " + std::to_string(spans.size()) + " drifting spans · longest chain " +
                 decimalText(bestChain(), 0) + " points · most banked " + decimalText(highest(banked, 0), 0) + " points",
             {{"font-size", "13"}, {"fill", "#444"}});

    // The floor of 10 gives a run without a car a real axis. A peak of 187 gives a step of 50 and
    // an axis from 0 to 200.
    const auto [speedLo, speedHi] = niceRange(0, highest(speed, 10), 4);
    const ChartPanel pSpeed = panel(0, end, speedLo, speedHi);
    const ChartPanel pSlip = panel(1, end, 0, 90);
    // Both lines share this panel, so the scale has to hold the higher of the two.
    const auto [pointsLo, pointsHi] = niceRange(0, std::max(highest(chain, 10), highest(banked, 10)), 4);
    const ChartPanel pPoints = panel(2, end, pointsLo, pointsHi);
    const ChartPanel pMultiplier = panel(3, end, 0, std::max(10.0, highest(multiplier, 0)));

    // The drifting spans, shaded under the slip angle.
    for (const TimeSpan& s : spans)
        svg.leaf("rect", {{"x", svgNumber(pSlip.px(s.from))}, {"y", svgNumber(pSlip.top)},
                          {"width", svgNumber(std::max(1.0, pSlip.px(s.to) - pSlip.px(s.from)))},
                          {"height", svgNumber(pSlip.height)}, {"fill", "#f5b041"}, {"fill-opacity", "0.3"}});

    drawPanel(svg, pSpeed, "speed (km/h)");
    drawLine(svg, pSpeed, thinOut(speed, 0, end, kColumns), kSpeed);

    // Drawn after the shading, so that the grid and the curve lie on top of it.
    drawPanel(svg, pSlip, "slip angle (degrees), drifting spans shaded");
    using vehicle::VehicleController;
    // The drift rule's thresholds, named at the left where a run starts in the
    // menus: the upper one's name above its line, the lower one's below.
    for (const auto& [degrees, name, colour, below] :
         {std::tuple{VehicleController::kDriftOnSlip, "drifting above ", "#c0392b", false},
          std::tuple{VehicleController::kDriftOffSlip, "until below ", "#7f8c8d", true}}) {
        const std::string y = svgNumber(pSlip.py(degrees));
        svg.leaf("line", {{"x1", svgNumber(pSlip.left)}, {"y1", y}, {"x2", svgNumber(pSlip.left + pSlip.width)},
                          {"y2", y}, {"stroke", colour}, {"stroke-dasharray", "6 4"}});
        svg.text(pSlip.left + 6, pSlip.py(degrees) + (below ? 12 : -4), std::string(name) + decimalText(degrees, 1) + "°",
                 {{"font-size", "11"}, {"fill", colour}});
    }
    drawLine(svg, pSlip, thinOut(slip, 0, end, kColumns), kSlip, 1.2);
    // The drifting colour has to match the fill of the shaded spans.
    drawKeys(svg, pSlip, {{kSlip, "slip"}, {"#f5b041", "drifting"}});

    drawPanel(svg, pPoints, "drift points");
    drawLine(svg, pPoints, thinOut(chain, 0, end, kColumns), kChain);
    // Not thinned like the chain: changes() keeps the exact time of each step, and the step
    // drawing needs no more.
    drawLine(svg, pPoints, changes(banked), kBanked, 2, true);
    drawKeys(svg, pPoints, {{kChain, "running chain"}, {kBanked, "banked total"}});

    // Only this panel has a caption, so its numbers serve as the time axis of all four.
    drawPanel(svg, pMultiplier, "multiplier (x)", "game time (s)");
    drawLine(svg, pMultiplier, changes(multiplier), kMultiplier, 2, true);

    // Comes last so that the scene lines run over the panels. The first panel's x mapping holds
    // for the others, as they share left edge, width and time range.
    drawScenes(svg, pSpeed, pMultiplier, changes_);
    return svg.finish();
}

}  // namespace zandori::app
