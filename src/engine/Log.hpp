#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zandori {

enum class LogLevel : uint8_t { Debug, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

/// The platform log. Every line is kept so tests and scenario scripts can read
/// what the game said; a sink (the command line's console) sees each as it comes.
class Log {
public:
    void debug(std::string_view text) { add(LogLevel::Debug, text); }
    void warning(std::string_view text) { add(LogLevel::Warning, text); }
    void error(std::string_view text) { add(LogLevel::Error, text); }
    void add(LogLevel level, std::string_view text);

    const std::vector<LogLine>& lines() const { return lines_; }
    /// Lines whose text contains `needle`.
    size_t count(std::string_view needle) const;
    bool contains(std::string_view needle) const { return count(needle) > 0; }
    void clear() { lines_.clear(); }

    using Sink = std::function<void(const LogLine&)>;
    void setSink(Sink sink) { sink_ = std::move(sink); }

private:
    std::vector<LogLine> lines_;
    Sink sink_;
};

std::string_view toString(LogLevel level);

}  // namespace zandori
