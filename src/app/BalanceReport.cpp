/*
 * Turns a batch of finished careers into a CSV table, a text summary and an SVG picture. The table
 * and the summary both walk one column list, rebuilt from the careers on each call, so a number
 * column added there reaches both. The picture bypasses that list and reads the careers directly,
 * stacking the coins chart above one row per car. A minute that never came stays an empty optional
 * until output, where it becomes a blank cell, a smaller count or a missing mark. The order of the
 * careers passed in decides row order, line colours and the order of the cars.
 */
#include "app/BalanceReport.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <iomanip>
#include <optional>
#include <sstream>

#include "app/Numbers.hpp"
#include "app/Svg.hpp"

namespace zandori::app {

namespace {

/// One column of the table: its text in a row, and its number (for the summary) when it has one.
struct Column {
    std::string name;
    // Null for a text-only column. An empty result means this career has no number here, which is
    // not the same as 0.
    std::function<std::optional<double>(const CareerResult&)> value;
    // When set, it wins over `value` in `cell`.
    std::function<std::string(const CareerResult&)> text = {};
    int decimals = 0;
};

// Gives nothing both when the career lists the car without that minute and when it does not list
// the car at all, so callers treat the two alike.
std::optional<double> milestone(const CareerResult& r, const std::string& car, bool bought) {
    for (const CarMilestone& c : r.cars)
        if (c.car == car) return bought ? c.bought : c.affordable;
    return std::nullopt;
}

/// Every car any career could buy, in the order the careers met them.
std::vector<std::string> carsOf(const std::vector<CareerResult>& careers) {
    // The linear search keeps first-met order, which a sorted set would lose; CSV columns and
    // picture rows both follow it.
    std::vector<std::string> cars;
    for (const CareerResult& r : careers)
        for (const CarMilestone& c : r.cars)
            if (std::find(cars.begin(), cars.end(), c.car) == cars.end()) cars.push_back(c.car);
    return cars;
}

// The car columns depend on the whole batch, so two batches can give tables of different widths.
// Within one batch all rows share the same columns.
std::vector<Column> columnsOf(const std::vector<CareerResult>& careers) {
    using R = CareerResult;
    // For fields that are always present. The getter is captured by value because the column
    // outlives this call.
    const auto number = [](std::string name, auto get, int decimals = 0) {
        return Column{std::move(name), [get](const R& r) { return std::optional<double>(double(get(r))); }, {}, decimals};
    };
    std::vector<Column> c = {
        number("seed", [](const R& r) { return r.seed; }),
        number("minutes", [](const R& r) { return r.minutes; }, 2),
        number("coins", [](const R& r) { return r.coins; }),
        number("gems", [](const R& r) { return r.gems; }),
        number("levels_unlocked", [](const R& r) { return r.levelsUnlocked; }),
        number("cars_owned", [](const R& r) { return r.carsOwned; }),
        number("drift_points", [](const R& r) { return r.driftPoints; }),
        number("drift_currency", [](const R& r) { return r.driftCurrency; }),
        number("videos_watched", [](const R& r) { return r.videosWatched; }),
    };
    // Two columns a car, affordable before bought, two decimals each. A career that never met the
    // car still gets both, left blank.
    for (const std::string& car : carsOf(careers))
        for (const bool bought : {false, true})
            c.push_back({car + (bought ? "_bought_min" : "_affordable_min"),
                         [car, bought](const R& r) { return milestone(r, car, bought); }, {}, 2});
    // Pointers to members let one loop body read the same fields from four different pay records.
    for (auto [mode, field] : {std::pair{"missions", &R::missions}, std::pair{"tracks", &R::tracks},
                            std::pair{"drift", &R::drift}, std::pair{"store", &R::store}}) {
        // A `std::string`, so that the joins below work and the comparisons go by content rather
        // than by pointer.
        const std::string m = mode;
        ModePay R::*const of = field;  // clang before 16 lets no lambda take a structured binding
        c.push_back(number(m + "_min", [of](const R& r) { return (r.*of).minutes; }, 2));
        // Drift pays in its own currency, so it skips the coin, gem and lost columns and reports
        // its `won` count as `races`.
        if (m == "drift") {
            c.push_back(number("drift_currency_earned", [of](const R& r) { return (r.*of).driftCurrency; }));
            c.push_back(number("races", [of](const R& r) { return (r.*of).won; }));
            continue;
        }
        c.push_back(number(m + "_coins", [of](const R& r) { return (r.*of).coins; }));
        // The store stops at minutes and coins; only missions and tracks go on to gems, won and
        // lost.
        if (m == "store") continue;
        c.push_back(number(m + "_gems", [of](const R& r) { return (r.*of).gems; }));
        c.push_back(number(m + "_won", [of](const R& r) { return (r.*of).won; }));
        c.push_back(number(m + "_lost", [of](const R& r) { return (r.*of).lost; }));
    }
    // The null `value` is what keeps this text column out of the summary.
    c.push_back({"saves_for", nullptr, [](const R& r) { return r.savesFor; }});
    c.push_back({"stalled_min", [](const R& r) { return r.stalledAt; }, {}, 2});
    return c;
}

// Text comes first because a text column has no `value` to call. A missing number gives an empty
// field, so the commas still line up.
std::string cell(const Column& c, const CareerResult& r) {
    if (c.text) return c.text(r);
    const std::optional<double> v = c.value(r);
    return v ? decimalText(*v, c.decimals) : std::string();
}

// Taken from the first career that lists the car; empty if none does.
std::string priceOf(const std::vector<CareerResult>& careers, const std::string& car) {
    for (const CareerResult& r : careers)
        for (const CarMilestone& c : r.cars)
            if (c.car == car) return c.price;
    return {};
}

// The coins panel runs from 80 down to 460, so starting the cars at 560 leaves 100 units for its
// axis and the next title.
constexpr double kWidth = 1400, kRowHeight = 34, kCarsTop = 560;

/// Colours told apart from each other, for the careers' lines.
const char* const kPalette[] = {"#1f77b4", "#d62728", "#2ca02c", "#9467bd", "#ff7f0e",
                                "#17becf", "#8c564b", "#e377c2", "#7f7f7f", "#bcbd22"};
// Wraps round after ten: career index 10 gets the colour of index 0.
const char* colourOf(size_t i) { return kPalette[i % std::size(kPalette)]; }

}  // namespace

// Takes a copy so that sorting leaves the caller's order alone. Callers here check for an empty
// list first, since the 0 it returns would read as a real minute or rate.
double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    // Sorted 1, 2, 3, 4 gives (2 + 3) / 2 = 2.5; sorted 1, 5, 9 gives index 1, which is 5.
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

std::string balanceCsv(const std::vector<CareerResult>& careers) {
    const std::vector<Column> columns = columnsOf(careers);
    std::string out;
    for (size_t i = 0; i < columns.size(); ++i) out += (i ? "," : "") + columns[i].name;
    out += "\n";
    for (const CareerResult& r : careers) {
        for (size_t i = 0; i < columns.size(); ++i) out += (i ? "," : "") + cell(columns[i], r);
        out += "\n";
    }
    return out;
}

std::string balanceSummary(const std::vector<CareerResult>& careers) {
    std::ostringstream out;
    out << std::left << std::setw(26) << "column" << std::right << std::setw(12) << "median" << std::setw(12) << "lowest"
        << std::setw(12) << "highest" << "\n";
    for (const Column& c : columnsOf(careers)) {
        // Text columns have nothing to rank, and the middle of the seeds would mean nothing.
        if (!c.value || c.name == "seed") continue;
        std::vector<double> values;
        for (const CareerResult& r : careers)
            if (const auto v = c.value(r)) values.push_back(*v);
        out << std::left << std::setw(26) << c.name << std::right;
        if (values.empty()) {
            out << std::setw(12) << "never" << "\n";
            continue;
        }
        // These iterators point into `values`; they stay good across the `median` call because it
        // sorts its own copy.
        const auto [lo, hi] = std::minmax_element(values.begin(), values.end());
        out << std::setw(12) << decimalText(median(values), c.decimals) << std::setw(12) << decimalText(*lo, c.decimals)
            << std::setw(12) << decimalText(*hi, c.decimals);
        // Warns that the figures cover only the careers that had a value: with 7 of 10 affording a
        // car, the median is of those 7.
        if (values.size() < careers.size()) out << "   (" << values.size() << " of " << careers.size() << " careers)";
        out << "\n";
    }
    // What a minute in each mode paid, career by career, then the middle of them.
    const auto rate = [&](auto pay, auto earned) {
        // Each career's own rate counts once, however long it played: 100 coins in 2 minutes and
        // 100 in 10 give 50 and 10, so 30.0 a minute. Careers with 0.05 minutes (3 seconds) or
        // less in the mode are left out, which also avoids dividing by zero.
        std::vector<double> rates;
        for (const CareerResult& r : careers)
            if ((r.*pay).minutes > 0.05) rates.push_back(double(earned(r.*pay)) / (r.*pay).minutes);
        return rates.empty() ? std::string("not played") : decimalText(median(rates), 1) + " a minute";
    };
    const auto coins = [](const ModePay& p) { return p.coins; };
    const auto gems = [](const ModePay& p) { return p.gems; };
    out << "missions pay " << rate(&CareerResult::missions, coins) << " in coins ("
        << rate(&CareerResult::missions, gems) << " in gems); race tracks " << rate(&CareerResult::tracks, coins)
        << " in coins (" << rate(&CareerResult::tracks, gems) << " in gems); drift races "
        << rate(&CareerResult::drift, [](const ModePay& p) { return p.driftCurrency; }) << " in drift currency; the store "
        << rate(&CareerResult::store, coins) << " in coins\n";
    return out.str();
}

/// A row a car: a dot at the minute each career could afford it, a ring at
/// the minute it bought it, a bar at the middle career's minute.
void drawCarSpread(SvgWriter& svg, const std::vector<CareerResult>& careers, const std::vector<std::string>& cars,
                   double minutes) {
    const double rowHeight = kRowHeight;
    // At least one row high, so the panel keeps a height with no cars. Only the minutes axis
    // places marks; heights within a row are worked out by hand below.
    ChartPanel spread{250, kCarsTop, kWidth - 250 - 170, rowHeight * double(std::max<size_t>(cars.size(), 1)), 0, minutes,
                      0, 1};
    drawPanel(svg, spread, "the minute each car became affordable (dots) and was bought (rings); the bar: the middle career",
              "minutes of play", false);
    for (size_t row = 0; row < cars.size(); ++row) {
        const double y0 = spread.top + rowHeight * double(row);
        svg.text(spread.left - 10, y0 + rowHeight / 2 + 4, cars[row] + " · " + priceOf(careers, cars[row]),
                 {{"font-size", "13"}, {"text-anchor", "end"}, {"fill", "#222"}});
        std::vector<double> affordable;
        size_t never = 0;
        for (size_t i = 0; i < careers.size(); ++i) {
            // Spreads the careers down the row, 8 units clear of each edge: three careers sit at
            // 8, 17 and 26 of 34. A lone career goes in the middle, as the division would
            // otherwise be by zero.
            const double y = y0 + 8 + (rowHeight - 16) * (careers.size() > 1 ? double(i) / double(careers.size() - 1) : 0.5);
            if (const auto a = milestone(careers[i], cars[row], false)) {
                affordable.push_back(*a);
                svg.leaf("circle", {{"cx", svgNumber(spread.px(*a))}, {"cy", svgNumber(y)}, {"r", "4"},
                                    {"fill", colourOf(i)}});
            } else {
                ++never;
            }
            // Wider than the dot and unfilled, so both show when a car was bought the minute it
            // became affordable.
            if (const auto b = milestone(careers[i], cars[row], true))
                svg.leaf("circle", {{"cx", svgNumber(spread.px(*b))}, {"cy", svgNumber(y)}, {"r", "6"}, {"fill", "none"},
                                    {"stroke", colourOf(i)}, {"stroke-width", "1.5"}});
        }
        // The bar is the median of the careers that got there, so the count to the right of the
        // row is needed to read it fairly. Without this check an unreached car would get a bar at
        // minute 0.
        if (!affordable.empty()) {
            const std::string x = svgNumber(spread.px(median(affordable)));
            svg.leaf("line", {{"x1", x}, {"y1", svgNumber(y0 + 3)}, {"x2", x}, {"y2", svgNumber(y0 + rowHeight - 3)},
                              {"stroke", "#222"}, {"stroke-width", "2.5"}});
        }
        if (never)
            svg.text(spread.left + spread.width + 10, y0 + rowHeight / 2 + 4,
                     "out of reach: " + std::to_string(never) + " of " + std::to_string(careers.size()),
                     {{"font-size", "12"}, {"fill", "#7f8c8d"}});
        svg.leaf("line", {{"x1", svgNumber(spread.left)}, {"y1", svgNumber(y0 + rowHeight)},
                          {"x2", svgNumber(spread.left + spread.width)}, {"y2", svgNumber(y0 + rowHeight)},
                          {"stroke", "#e4e6eb"}});
    }
}

std::string balanceSvg(const std::vector<CareerResult>& careers, double minutes) {
    const std::vector<std::string> cars = carsOf(careers);
    // The row count must match the one in `drawCarSpread`, or the panel would overrun the page.
    // Three cars give 560 + 102 + 80 = 742.
    const double height = kCarsTop + kRowHeight * double(std::max<size_t>(cars.size(), 1)) + 80;
    SvgWriter svg(kWidth, height);
    svg.text(90, 32, "The economy over " + std::to_string(careers.size()) + " bot careers of " +
                         decimalText(minutes, 2) + " minutes",
             {{"font-size", "20"}, {"font-weight", "bold"}, {"fill", "#222"}});

    // Coins over time, a line a career.
    int32_t most = 10;
    // One peak across all careers puts every line on the same scale; starting from 10 keeps the
    // range open when nobody held any coins.
    for (const CareerResult& r : careers)
        for (const auto& [m, c] : r.coinsOverTime) most = std::max(most, c);
    const auto [lo, hi] = niceRange(0, most, 5);
    ChartPanel coins{90, 80, kWidth - 120, 380, 0, minutes, lo, hi};
    drawPanel(svg, coins, "coins over time, a line a career", "minutes of play");
    for (size_t i = 0; i < careers.size(); ++i) {
        std::vector<std::pair<double, double>> line;
        for (const auto& [m, c] : careers[i].coinsOverTime) line.emplace_back(m, c);
        drawLine(svg, coins, line, colourOf(i), 1.8);
    }
    // The key is drawn inside the chart, so larger batches go without it rather than cover the
    // lines.
    if (careers.size() <= 12)
        for (size_t i = 0; i < careers.size(); ++i) {
            // Six entries a row, with whole-number division picking the row: index 7 lands in
            // column 1, row 1, at x 212, y 118.
            const double x = coins.left + 12 + double(i % 6) * 110, y = coins.top + 20 + double(i / 6) * 18;
            svg.leaf("rect", {{"x", svgNumber(x)}, {"y", svgNumber(y - 9)}, {"width", "14"}, {"height", "4"},
                              {"fill", colourOf(i)}});
            svg.text(x + 19, y - 3, "seed " + std::to_string(careers[i].seed), {{"font-size", "12"}, {"fill", "#333"}});
        }

    drawCarSpread(svg, careers, cars, minutes);
    return svg.finish();
}

}  // namespace zandori::app
