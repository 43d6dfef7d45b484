/*
 * Words the replies to a command line that cannot be run, and looks commands up by name in the
 * CLI11 tree. unknownCommand works on the raw arguments and so can run before parsing, while
 * refusedLine needs the state a failed parse left behind. Both print to standard error and return
 * kUsageError.
 */
#include "app/CommandManners.hpp"

#include <CLI/CLI.hpp>

#include <iostream>

#include "app/CommandLine.hpp"

namespace zandori::app {

namespace {

std::vector<const CLI::App*> commandsOf(const CLI::App& app) {
    // With a filter CLI11 returns registered subcommands, parsed or not; chosenPath calls it
    // without one to get the parsed ones.
    return app.get_subcommands([](const CLI::App*) { return true; });
}

const CLI::App* subcommand(const CLI::App& app, const std::string& name) {
    for (const CLI::App* sub : commandsOf(app))
        if (sub->get_name() == name) return sub;
    return nullptr;
}

std::string listOf(const CLI::App& app) {
    std::string out;
    for (const CLI::App* sub : commandsOf(app)) out += (out.empty() ? "" : ", ") + sub->get_name();
    return out;
}

// The commands the parsed line chose, from the top: "save set".
std::string chosenPath(const CLI::App& app) {
    std::string path;
    for (const CLI::App* at = &app;;) {
        const auto chosen = at->get_subcommands();
        if (chosen.empty()) return path;
        // Goes one level down per pass: the app, then "save", then "set", whose empty list ends
        // the walk with "save set".
        at = chosen.front();
        path += (path.empty() ? "" : " ") + at->get_name();
    }
}

}  // namespace

const CLI::App* commandNamed(const CLI::App& app, const std::vector<std::string>& words) {
    const CLI::App* at = &app;
    for (const std::string& w : words)
        if (!(at = subcommand(*at, w))) return nullptr;
    // No words at all give the app itself, which is how a plain `zandori help` reaches the main
    // usage.
    return at;
}

std::optional<int> unknownCommand(const CLI::App& app, int argc, char** argv) {
    // The program's own options come before the command; none of them takes a value.
    int at = 1;
    while (at < argc && argv[at][0] == '-') ++at;
    // Nothing but options, or nothing at all: left for the parser to handle.
    if (at >= argc) return std::nullopt;
    const CLI::App* command = subcommand(app, argv[at]);
    std::string said = argv[at];
    const CLI::App* within = &app;
    // A word right after a group of commands names one of them.
    if (command && !commandsOf(*command).empty() && at + 1 < argc && argv[at + 1][0] != '-') {
        // For `-v save bogus`, `at` is 2 and the lookup moves inside "save", so the reply lists
        // that group's commands. `save` alone or `save --help` does not get here.
        within = command;
        said += std::string(" ") + argv[at + 1];
        command = subcommand(*command, argv[at + 1]);
    }
    if (command) return std::nullopt;
    const std::string group = within == &app ? "" : within->get_name() + " ";
    std::cerr << "zandori: unknown command '" << said << "'\n"
              << "The " << group << "commands: " << listOf(*within) << "\n"
              << "Run 'zandori help" << (group.empty() ? "" : " " + within->get_name()) << "' for the usage.\n";
    return kUsageError;
}

int refusedLine(const CLI::App& app, const CLI::ParseError& e) {
    const std::string path = chosenPath(app);
    std::string message = e.what();
    // CLI11 says "The following argument was not expected: --bogus".
    if (dynamic_cast<const CLI::ExtrasError*>(&e)) {
        // Skips the colon and the space after it, leaving "--bogus"; the leading dash then selects
        // "unknown option" over "unexpected".
        const std::string words = message.substr(message.find(':') + 2);
        const bool option = !words.empty() && words[0] == '-';
        message = (option ? "unknown option '" : "unexpected '") + words + "'";
        if (!path.empty()) message += " for " + path;
    } else if (!path.empty()) {
        // Other errors keep CLI11's own wording, with the command put in front.
        message = path + ": " + message;
    }
    std::cerr << "zandori: " << message << "\n"
              << "Run 'zandori help" << (path.empty() ? "" : " " + path) << "' for "
              << (path.empty() ? "the usage" : "its options") << ".\n";
    return kUsageError;
}

}  // namespace zandori::app
