#pragma once
// What `zandori balance` makes of its careers: a table with one row a career,
// a picture of the coins over time and of when each car could be afforded,
// and a summary of every column for the terminal.
#include <string>
#include <vector>

#include "app/Career.hpp"

namespace zandori::app {

/// The careers' table as CSV: seed, minutes, coins, gems, levels_unlocked,
/// cars_owned, drift_points, drift_currency, videos_watched, then for every car
/// CAR_affordable_min and CAR_bought_min (empty: never), then what each mode
/// paid, the missions won and lost, the races, the car it saved for first and
/// the minute it stalled (empty: it did not). The same careers give the same bytes.
std::string balanceCsv(const std::vector<CareerResult>& careers);

/// The picture: coins over time, one line a career, over the spread of the
/// minute each car became affordable (and was bought).
std::string balanceSvg(const std::vector<CareerResult>& careers, double minutes);

/// The summary: median, lowest and highest of every number column, and what
/// each mode paid a minute.
std::string balanceSummary(const std::vector<CareerResult>& careers);

/// The middle value (the mean of the middle two for an even count); 0 for none.
double median(std::vector<double> values);

}  // namespace zandori::app
