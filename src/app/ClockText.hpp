#pragma once
// The local wall clock as scripts and recordings spell it: "2026-03-01 18:30:00".
// Recordings are written and read back with the same pair, so their dates agree.
#include <ctime>
#include <iomanip>
#include <sstream>
#include <string>

namespace zandori::app {

inline constexpr const char* kClockFormat = "%Y-%m-%d %H:%M:%S";

/// Reads the whole text as "YYYY-MM-DD HH:MM:SS"; false when it is not that.
inline bool readClock(const std::string& text, std::tm& tm) {
    tm = {};
    std::istringstream in(text);
    in >> std::get_time(&tm, kClockFormat);
    return !in.fail() && in.peek() == std::char_traits<char>::eof();
}

/// `tm` as readClock reads it.
inline std::string clockText(const std::tm& tm) {
    char text[32];
    return std::string(text, std::strftime(text, sizeof text, kClockFormat, &tm));
}

}  // namespace zandori::app
