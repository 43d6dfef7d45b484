#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zandori::app {

struct CommandForm;

/// One line of a scenario script, taken apart and checked against its form in
/// the command table. `args` holds the arguments as written, quotes removed;
/// `numbers[i]` is args[i] read as a number wherever the form wants one (already
/// checked to be finite and in range), NaN elsewhere; `json` is the rest of the
/// line for the forms whose last argument is a JSON value.
struct ScriptCommand {
    int line = 0;
    std::string name;  // "load", "expect text", "pref set", ...
    std::vector<std::string> args;
    std::vector<double> numbers;
    std::string json;
    const CommandForm* form = nullptr;

    double number(size_t i) const { return numbers.at(i); }
    float real(size_t i) const { return static_cast<float>(numbers.at(i)); }
    int64_t integer(size_t i) const { return static_cast<int64_t>(numbers.at(i)); }
    bool has(size_t i) const { return i < args.size(); }
};

struct ParsedScript {
    std::string file;  // as given on the command line
    std::vector<ScriptCommand> commands;
    std::vector<std::string> errors;  // "FILE:LINE: ..." for every line that does not parse
};

/// Parses a whole script: every line is checked against the command table
/// (command, number of arguments, numbers and their ranges, choices, JSON values)
/// before anything runs.
ParsedScript parseScript(std::string_view file, std::string_view text);

/// Splits a line on blanks, with double-quoted strings (\" and \\ inside) as one
/// word. A `#` at the start of a word, outside quotes, begins a comment.
/// Returns false with a message when a quote is left open.
bool splitWords(std::string_view line, std::vector<std::string>& words, std::vector<size_t>& ends,
                std::string& error);

}  // namespace zandori::app
