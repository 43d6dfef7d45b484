#pragma once
// How the command line answers a mistake: an unknown command with the list of
// the commands there are, and any other mistake inside a command with the way
// to that command's own usage.
#include <optional>
#include <string>
#include <vector>

namespace CLI {
class App;
class ParseError;
}  // namespace CLI

namespace zandori::app {

/// `zandori X` or `zandori GROUP X` where X is no command: "zandori: unknown
/// command 'X'" on standard error with the commands there are; exit 2. Empty
/// when the line names its commands rightly.
std::optional<int> unknownCommand(const CLI::App& app, int argc, char** argv);

/// A line CLI11 refused: the message, and the help of the command it was
/// for (`zandori help play`), or of the whole line when it names none; exit 2.
int refusedLine(const CLI::App& app, const CLI::ParseError& e);

/// The commands the words name, from the top (`{"save", "set"}`); null when
/// one of them names no command.
const CLI::App* commandNamed(const CLI::App& app, const std::vector<std::string>& words);

}  // namespace zandori::app
