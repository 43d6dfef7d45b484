#pragma once
// The local wall clock as scripts and recordings spell it: "2026-03-01 18:30:00".
// Recordings are written and read back with the same pair, so their dates agree.
#include <ctime>
#include <iomanip>
#include <sstream>
#include <string>

namespace zandori::app {

inline constexpr const char* kClockFormat = "%Y-%m-%d %H:%M:%S";

/// Reads the whole text as "YYYY-MM-DD HH:MM:SS", a moment of the calendar (no
/// February 30th, no 24:00 or leap second); false when it is not that.
inline bool readClock(const std::string& text, std::tm& tm) {
    tm = {};
    std::istringstream in(text);
    in >> std::get_time(&tm, kClockFormat);
    if (in.fail() || in.peek() != std::char_traits<char>::eof()) return false;
    const int year = tm.tm_year + 1900;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (tm.tm_mon < 0 || tm.tm_mon > 11) return false;
    const int days = kDays[tm.tm_mon] + (tm.tm_mon == 1 && leap ? 1 : 0);
    return tm.tm_mday >= 1 && tm.tm_mday <= days && tm.tm_hour >= 0 && tm.tm_hour <= 23 && tm.tm_min >= 0 &&
           tm.tm_min <= 59 && tm.tm_sec >= 0 && tm.tm_sec <= 59;
}

/// `tm` as readClock reads it.
inline std::string clockText(const std::tm& tm) {
    char text[32];
    return std::string(text, std::strftime(text, sizeof text, kClockFormat, &tm));
}

}  // namespace zandori::app
