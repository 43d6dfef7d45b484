#pragma once
// A small writer of SVG pictures for the command line's plots, and the pieces
// of a chart drawn with it: panels with axes and ticks, lines with gaps, bands
// and markers. Elements close in the order they open; text and attributes are
// escaped, so whatever a scene is called the file stays well-formed XML.
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zandori::app {

/// A number as an SVG attribute: at most `decimals` places, no trailing zeros.
std::string svgNumber(double v, int decimals = 2);

class SvgWriter {
public:
    using Attrs = std::vector<std::pair<std::string, std::string>>;

    /// A picture `width` by `height` pixels, on a white ground.
    SvgWriter(double width, double height);

    void open(std::string_view tag, const Attrs& attrs = {});
    void close();
    /// An element with nothing inside.
    void leaf(std::string_view tag, const Attrs& attrs);
    /// A text element.
    void text(double x, double y, std::string_view content, const Attrs& attrs = {});
    /// Every element closed, and the document.
    std::string finish();

private:
    void attributes(const Attrs& attrs);
    std::string out_;
    std::vector<std::string> open_;
};

/// A chart's panel: its box on the picture, in pixels, and the data range it shows.
struct ChartPanel {
    double left = 0, top = 0, width = 0, height = 0;
    double x0 = 0, x1 = 1, y0 = 0, y1 = 1;

    double px(double x) const;  // data to pixels, clamped to the box
    double py(double y) const;
};

/// Tick values from `lo` to `hi`, about `count` of them, at round steps (1, 2 or 5 times a power of ten).
std::vector<double> niceTicks(double lo, double hi, int count);
/// A range that starts and ends on round values and holds `lo` to `hi`; a flat range is widened.
std::pair<double, double> niceRange(double lo, double hi, int ticks);

/// The panel's frame, its grid and tick labels on the left, and its label
/// (what it shows, with its unit) above it; an `xCaption` adds the x ticks'
/// numbers and the caption under it; without `yTicks` the left side stays bare.
void drawPanel(SvgWriter& svg, const ChartPanel& p, const std::string& label, const std::string& xCaption = {},
               bool yTicks = true);

/// A line through the points; a point whose y is not a number breaks it.
/// `steps` draws a value held until the next point (a count, a multiplier).
void drawLine(SvgWriter& svg, const ChartPanel& p, const std::vector<std::pair<double, double>>& points,
              const std::string& color, double width = 1.5, bool steps = false);

/// At most about `columns` points a line needs to look the same: the first,
/// lowest, highest and last point of each pixel column, in time order.
std::vector<std::pair<double, double>> thinOut(const std::vector<std::pair<double, double>>& points, double x0,
                                               double x1, int columns);

/// The line's colour and name in a row of keys at the panel's top right.
void drawKeys(SvgWriter& svg, const ChartPanel& p, std::initializer_list<std::pair<std::string, std::string>> keys);

}  // namespace zandori::app
