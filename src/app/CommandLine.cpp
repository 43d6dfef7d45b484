/*
 * Builds the command line on a CLI11 app and runs the command that was chosen. Adding a command
 * stores its CLI11 subcommand beside its run function, and the shared options bind straight to
 * members here, so parsing the app fills them in. The getters and runChosen reflect the user's
 * line only after that parse, and the object must stay alive while it happens.
 */
#include "app/CommandLine.hpp"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cstdlib>
#include <iostream>

#include "app/Signals.hpp"
#include "engine/prefs/SqlitePreferencesStore.hpp"

namespace zandori::app {

namespace fs = std::filesystem;

namespace {

fs::path defaultContent() {
    // A variable set to nothing counts as unset, so the built-in folder applies.
    if (const char* env = std::getenv("ZANDORI_ASSETS"); env && *env) return env;
    return ZANDORI_DEFAULT_ASSETS;
}

}  // namespace

int fail(const std::string& message) {
    std::cerr << "zandori: " << message << "\n";
    return kFailed;
}

int usageError(const std::string& message) {
    std::cerr << "zandori: " << message << "\nRun 'zandori help' for the usage.\n";
    return kUsageError;
}

CommandLine::CommandLine(CLI::App& app, view::OpenView openWindow)
    : app_(app), openWindow_(openWindow), content_(defaultContent().string()) {
    app_.add_flag("-v,--verbose", verbose_, "show the debug lines of the log while playing");
}

CommandLine::~CommandLine() = default;

CLI::App* CommandLine::add(const std::string& name, const std::string& description, Run run) {
    return add(&app_, name, description, std::move(run));
}

CLI::App* CommandLine::add(CLI::App* group, const std::string& name, const std::string& description, Run run) {
    CLI::App* cmd = group->add_subcommand(name, description);
    // CLI11 keeps ownership of the subcommand; the pointer here is the key by which
    // stopsBetweenFrames and runChosen find the entry.
    commands_.push_back({cmd, std::move(run)});
    return cmd;
}

CLI::App* CommandLine::group(const std::string& name, const std::string& description) {
    // The accept-all filter makes CLI11 list every registered subcommand; without a filter it
    // lists just the parsed ones.
    for (CLI::App* sub : app_.get_subcommands([](CLI::App*) { return true; }))
        if (sub->get_name() == name) return sub;
    CLI::App* made = app_.add_subcommand(name, description);
    // A bare `zandori save` is then refused by the parser. Groups get no entry in commands_, so
    // they have no run function of their own.
    made->require_subcommand(1);
    return made;
}

void CommandLine::stopsBetweenFrames(CLI::App* cmd) {
    for (Command& c : commands_)
        if (c.app == cmd) c.stopsBetweenFrames = true;
}

void CommandLine::usage(const std::string& lines) { usage_.push_back(lines); }

std::string CommandLine::usageLines() const {
    std::string out;
    for (const std::string& lines : usage_) {
        size_t from = 0;
        // With `<=` an empty text still gives one line. For "a\nb", size 3, the passes start at 0
        // and 2, and 4 ends the loop.
        while (from <= lines.size()) {
            const size_t end = std::min(lines.find('\n', from), lines.size());
            out += "  " + lines.substr(from, end - from) + "\n";
            from = end + 1;
        }
    }
    return out;
}

void CommandLine::contentOption(CLI::App* cmd) {
    // A copy, so that blanking the description leaves CLI11's shared validator as it is.
    CLI::Validator existingFolder = CLI::ExistingDirectory;
    existingFolder.description("");  // the option's own type name says DIR
    cmd->add_option("--content", content_,
                    "the content folder, with scenes/, prefabs/ and resources/ (default: " + defaultContent().string() +
                        "; ZANDORI_ASSETS sets another)")
        ->type_name("DIR")
        ->check(existingFolder);
}

void CommandLine::saveOption(CLI::App* cmd, const std::string& help) {
    // Each command gets its own option object, yet all of them write save_; the list lets
    // saveGiven ask whichever was used.
    saveOptions_.push_back(
        cmd->add_option("--save", save_, help.empty() ? "the save file (default: " + defaultSavePath().string() + ")" : help)
            ->type_name("FILE"));
}

void CommandLine::windowOptions(CLI::App* cmd, view::WindowOptions& options) {
    cmd->add_option("--width", options.width, "the window's width in pixels (default: 1280)")
        ->type_name("PIXELS")
        ->check(CLI::Range(64, 16384));
    cmd->add_option("--height", options.height, "the window's height in pixels (default: 720)")
        ->type_name("PIXELS")
        ->check(CLI::Range(64, 16384));
    cmd->add_flag("--fullscreen", options.fullscreen, "a window filling the screen");
}

bool CommandLine::saveGiven() const {
    const bool given = std::any_of(saveOptions_.begin(), saveOptions_.end(), [](const CLI::Option* o) { return o->count() > 0; });
    // An empty name is a mistake (an unset variable in a script), not a wish
    // for the default save, which it would quietly overwrite.
    if (given && save_.empty()) throw UsageError("--save: the file name is empty");
    return given;
}

fs::path CommandLine::savePath() const { return saveGiven() ? fs::path(save_) : defaultSavePath(); }

int CommandLine::runChosen() const {
    for (const Command& c : commands_) {
        if (!c.app->parsed()) continue;
        // Has to come before the run, which may take long; a command marked as stopping between
        // frames skips it.
        if (!c.stopsBetweenFrames) endOnStopSignals();
        return c.run();
    }
    return -1;
}

}  // namespace zandori::app
