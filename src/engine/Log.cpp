/*
 * Stores each line before the sink hears it, so a sink that reads the log back already finds it
 * there.
 */
#include "engine/Log.hpp"

namespace zandori {

void Log::add(LogLevel level, std::string_view text) {
    lines_.push_back({level, std::string(text)});
    if (sink_) sink_(lines_.back());
}

// Counts matching lines, not occurrences; an empty needle matches every line.
size_t Log::count(std::string_view needle) const {
    size_t n = 0;
    for (const auto& l : lines_)
        if (l.text.find(needle) != std::string::npos) ++n;
    return n;
}

std::string_view toString(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

}  // namespace zandori
