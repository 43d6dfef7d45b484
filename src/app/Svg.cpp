/*
 * Builds an SVG document as one growing string and maps chart data onto it. The writer keeps a
 * stack of open tags beside the string, begins with the root element on it and hands the text over
 * once the stack is unwound. The drawing functions keep nothing between calls: they turn values
 * into pixels through the panel they are given and append elements, and later elements paint over
 * earlier ones. Axis ranges and ticks come from one step rule.
 */
#include "app/Svg.hpp"

#include "app/Numbers.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace zandori::app {

namespace {

// Works byte by byte and lets UTF-8 through: without the cast, its bytes would be negative where
// char is signed and come out as question marks.
void escape(std::string& out, std::string_view s) {
    for (const char c : s) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&apos;"; break;
            default:
                // XML 1.0 allows no control characters but tab and line breaks.
                if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' && c != '\r')
                    out += '?';
                else
                    out += c;
        }
    }
}

const char* kFont = "DejaVu Sans, Verdana, sans-serif";

}  // namespace

std::string svgNumber(double v, int decimals) { return decimalText(v, decimals); }

SvgWriter::SvgWriter(double width, double height) {
    out_ = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    open("svg", {{"xmlns", "http://www.w3.org/2000/svg"},
                 {"width", svgNumber(width)},
                 {"height", svgNumber(height)},
                 {"viewBox", "0 0 " + svgNumber(width) + " " + svgNumber(height)},
                 {"font-family", kFont}});
    // Has to be the first element drawn, or it would cover the rest.
    leaf("rect", {{"width", "100%"}, {"height", "100%"}, {"fill", "#ffffff"}});
}

void SvgWriter::attributes(const Attrs& attrs) {
    for (const auto& [name, value] : attrs) {
        out_ += ' ';
        out_ += name;
        out_ += "=\"";
        escape(out_, value);
        out_ += '"';
    }
}

void SvgWriter::open(std::string_view tag, const Attrs& attrs) {
    out_ += '<';
    out_ += tag;
    attributes(attrs);
    out_ += ">\n";
    open_.emplace_back(tag);
}

void SvgWriter::close() {
    if (open_.empty()) throw std::logic_error("SvgWriter: nothing open to close");
    out_ += "</" + open_.back() + ">\n";
    open_.pop_back();
}

void SvgWriter::leaf(std::string_view tag, const Attrs& attrs) {
    out_ += '<';
    out_ += tag;
    attributes(attrs);
    out_ += "/>\n";
}

void SvgWriter::text(double x, double y, std::string_view content, const Attrs& attrs) {
    // x and y are written here, so attrs must not hold them again: XML forbids a repeated
    // attribute.
    out_ += "<text x=\"" + svgNumber(x) + "\" y=\"" + svgNumber(y) + "\"";
    attributes(attrs);
    out_ += '>';
    escape(out_, content);
    out_ += "</text>\n";
}

std::string SvgWriter::finish() {
    while (!open_.empty()) close();
    // Moves the text out, so this is the last call on a writer.
    return std::move(out_);
}

double ChartPanel::px(double x) const {
    const double t = x1 > x0 ? (x - x0) / (x1 - x0) : 0;
    return left + std::clamp(t, 0.0, 1.0) * width;
}

double ChartPanel::py(double y) const {
    const double t = y1 > y0 ? (y - y0) / (y1 - y0) : 0;
    // Pixel y grows downwards, so the fraction is taken off the bottom edge: with top 140, height
    // 170 and a range of 0 to 100, 25 lands at 310 - 42.5 = 267.5.
    return top + height - std::clamp(t, 0.0, 1.0) * height;
}

namespace {
// The smallest of 1, 2, 5 or 10 times a power of ten that is not below span / count. A span of 87
// with count 4 gives raw 21.75 and power 10; 10 and 20 are too small, so the step is 50. The span
// must be above zero.
double niceStep(double span, int count) {
    const double raw = span / std::max(1, count);
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (const double m : {1.0, 2.0, 5.0})
        if (raw <= m * power * 1.0000001) return m * power;
    return 10 * power;
}
}  // namespace

std::pair<double, double> niceRange(double lo, double hi, int ticks) {
    if (!std::isfinite(lo) || !std::isfinite(hi)) return {0, 1};
    // A flat range gives no usable step, so it is padded by a tenth of hi, at least 1: 50 to 50
    // becomes 45 to 55. A lower bound of 0 stays at 0.
    if (hi - lo < 1e-9) {
        const double pad = std::max(1.0, std::abs(hi) * 0.1);
        lo -= lo == 0 ? 0 : pad;
        hi += pad;
    }
    const double step = niceStep(hi - lo, ticks);
    // Rounds outwards to whole steps; the 1e-9 keeps rounding error from moving a bound that is
    // already a multiple by one step more.
    return {std::floor(lo / step + 1e-9) * step, std::ceil(hi / step - 1e-9) * step};
}

std::vector<double> niceTicks(double lo, double hi, int count) {
    std::vector<double> out;
    if (!(hi > lo) || !std::isfinite(lo) || !std::isfinite(hi)) return out;
    const double step = niceStep(hi - lo, count);
    // Starts at the first multiple of step at or above lo. Repeated addition drifts, so the end
    // has a tolerance that keeps a tick on hi, and near-zero values are stored as 0.
    for (double v = std::ceil(lo / step - 1e-9) * step; v <= hi + step * 1e-6 && out.size() < 100; v += step)
        out.push_back(std::abs(v) < step * 1e-9 ? 0 : v);
    return out;
}

void drawPanel(SvgWriter& svg, const ChartPanel& p, const std::string& label, const std::string& xCaption,
               bool yTicks) {
    const std::string right = svgNumber(p.left + p.width), bottom = svgNumber(p.top + p.height);
    for (double v : yTicks ? niceTicks(p.y0, p.y1, 4) : std::vector<double>{}) {
        const std::string y = svgNumber(p.py(v));
        svg.leaf("line", {{"x1", svgNumber(p.left)}, {"y1", y}, {"x2", right}, {"y2", y}, {"stroke", "#e4e6eb"}});
        svg.text(p.left - 8, p.py(v) + 4, svgNumber(v, 1), {{"font-size", "12"}, {"text-anchor", "end"}, {"fill", "#444"}});
    }
    for (double v : niceTicks(p.x0, p.x1, 12)) {
        const std::string x = svgNumber(p.px(v));
        svg.leaf("line", {{"x1", x}, {"y1", svgNumber(p.top)}, {"x2", x}, {"y2", bottom}, {"stroke", "#f0f1f4"}});
        if (!xCaption.empty())
            svg.text(p.px(v), p.top + p.height + 18, svgNumber(v, 1),
                     {{"font-size", "12"}, {"text-anchor", "middle"}, {"fill", "#444"}});
    }
    svg.leaf("rect", {{"x", svgNumber(p.left)},
                      {"y", svgNumber(p.top)},
                      {"width", svgNumber(p.width)},
                      {"height", svgNumber(p.height)},
                      {"fill", "none"},
                      {"stroke", "#9aa0aa"}});
    svg.text(p.left, p.top - 8, label, {{"font-size", "14"}, {"font-weight", "bold"}, {"fill", "#222"}});
    if (!xCaption.empty())
        svg.text(p.left + p.width / 2, p.top + p.height + 40, xCaption,
                 {{"font-size", "13"}, {"text-anchor", "middle"}, {"fill", "#222"}});
}

void drawLine(SvgWriter& svg, const ChartPanel& p, const std::vector<std::pair<double, double>>& points,
              const std::string& color, double width, bool steps) {
    std::string run;
    size_t inRun = 0;
    double lastY = 0;
    // Ends the current run of joined points. A dot's centre is read back from the run's text,
    // which then holds a single x,y pair.
    const auto flush = [&] {
        if (inRun >= 2)
            svg.leaf("polyline", {{"points", run}, {"fill", "none"}, {"stroke", color}, {"stroke-width", svgNumber(width)},
                                  {"stroke-linejoin", "round"}});
        else if (inRun == 1)  // one lone value: a dot, so it is not lost
            svg.leaf("circle", {{"cx", run.substr(0, run.find(','))},
                                {"cy", run.substr(run.find(',') + 1)},
                                {"r", svgNumber(width)},
                                {"fill", color}});
        run.clear();
        inRun = 0;
    };
    const auto add = [&](double x, double y) {
        if (!run.empty()) run += ' ';
        run += svgNumber(p.px(x), 1) + "," + svgNumber(p.py(y), 1);
        ++inRun;
    };
    for (const auto& [x, y] : points) {
        if (!std::isfinite(y)) {
            flush();
            continue;
        }
        // A held value goes level to the new x before it jumps: (0,1) then (2,3) draws 0,1 to 2,1
        // to 2,3. A new run has no value to hold.
        if (steps && inRun > 0) add(x, lastY);
        add(x, y);
        lastY = y;
    }
    flush();
}

std::vector<std::pair<double, double>> thinOut(const std::vector<std::pair<double, double>>& points, double x0,
                                               double x1, int columns) {
    if (points.size() <= static_cast<size_t>(columns) * 4 || !(x1 > x0)) return points;
    std::vector<std::pair<double, double>> out;
    const double perColumn = (x1 - x0) / columns;
    size_t i = 0;
    while (i < points.size()) {
        if (!std::isfinite(points[i].second)) {
            out.push_back(points[i++]);  // a gap stays a gap
            continue;
        }
        // Points are expected in ascending x, since a column is gathered from neighbours only.
        const auto column = std::floor((points[i].first - x0) / perColumn);
        size_t first = i, low = i, high = i, last = i;
        for (; i < points.size() && std::isfinite(points[i].second) &&
               std::floor((points[i].first - x0) / perColumn) == column;
             ++i) {
            if (points[i].second < points[low].second) low = i;
            if (points[i].second > points[high].second) high = i;
            last = i;
        }
        // Sorting restores time order and puts equal indices side by side, so each is kept once:
        // with points 10 to 19, the low at 10 and the high at 15, it holds 10, 10, 15, 19 and
        // three points stay.
        size_t keep[] = {first, low, high, last};
        std::sort(std::begin(keep), std::end(keep));
        for (size_t k = 0; k < 4; ++k)
            if (k == 0 || keep[k] != keep[k - 1]) out.push_back(points[keep[k]]);
    }
    return out;
}

void drawKeys(SvgWriter& svg, const ChartPanel& p, std::initializer_list<std::pair<std::string, std::string>> keys) {
    double x = p.left + p.width;
    std::vector<std::pair<std::string, std::string>> list(keys);
    // Placed from the right edge leftwards, so going backwards keeps the given order on the
    // picture. The width is an estimate from the name's length: "drifting" takes 30 + 60 = 90
    // pixels.
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        const auto& [color, name] = *it;
        const double w = 30 + 7.5 * static_cast<double>(name.size());
        x -= w;
        svg.leaf("rect", {{"x", svgNumber(x)}, {"y", svgNumber(p.top - 19)}, {"width", "14"}, {"height", "10"},
                          {"fill", color}});
        svg.text(x + 19, p.top - 9, name, {{"font-size", "12"}, {"fill", "#333"}});
    }
}

}  // namespace zandori::app
