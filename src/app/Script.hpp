#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace zandori::app {

/// One line of a scenario script, taken apart. `words` holds the command's own
/// words ("expect", "field") and its arguments, quotes removed; `json` is the rest
/// of the line for the commands whose last argument is a JSON value.
struct ScriptCommand {
    int line = 0;
    std::string name;  // "load", "expect text", "pref set", ...
    std::vector<std::string> args;
    std::string json;
};

struct ParsedScript {
    std::string file;  // as given on the command line
    std::vector<ScriptCommand> commands;
    std::vector<std::string> errors;  // "FILE:LINE: ..." for every line that does not parse
};

/// Parses a whole script: every line is checked (command, number of arguments,
/// numbers) before anything runs.
ParsedScript parseScript(std::string_view file, std::string_view text);

/// Splits a line on blanks, with double-quoted strings (\" and \\ inside) as one
/// word. A `#` at the start of a word, outside quotes, begins a comment.
/// Returns false with a message when a quote is left open.
bool splitWords(std::string_view line, std::vector<std::string>& words, std::vector<size_t>& ends,
                std::string& error);

}  // namespace zandori::app
