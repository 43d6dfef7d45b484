// `zandori scenes check`: every scene, prefab and data asset loaded, every problem
// reported, and each screen's layout looked at (LayoutCheck.hpp).
#include <CLI/CLI.hpp>

#include <iostream>

#include "app/CommandLine.hpp"
#include "app/Commands.hpp"
#include "app/LayoutCheck.hpp"
#include "engine/content/ContentCheck.hpp"
#include "game/GameTypes.hpp"

namespace zandori::app {

namespace {

int checkScenes(const std::string& content) {
    // Done before the content is read, as contentFor does for a replay.
    game::registerGameTypes();
    ContentReport report = checkContent(content);
    // Layouts are looked at even when the content has errors, and what they turn up is added to
    // the warnings, so a layout problem alone never makes the command fail.
    for (std::string& w : checkLayouts(content)) report.warnings.push_back(std::move(w));
    for (const auto& e : report.errors) std::cout << e << "\n";
    for (const auto& w : report.warnings) std::cout << "warning: " << w << "\n";
    // Gives "1 error" but "2 errors", so a failing check may end with "2 errors, 1 warning"; with
    // no warnings the second part is left out.
    const auto count = [](size_t n, const char* what) { return std::to_string(n) + " " + what + (n == 1 ? "" : "s"); };
    const std::string warnings = report.warnings.empty() ? "" : ", " + count(report.warnings.size(), "warning");
    if (!report.errors.empty()) {
        std::cout << count(report.errors.size(), "error") << warnings << "\n";
        // Errors alone decide the exit code; a run with nothing but warnings returns 0.
        return kFailed;
    }
    std::cout << "content in " << content << ": no errors" << warnings << "\n";
    return 0;
}

}  // namespace

void addScenesCommands(CommandLine& cli) {
    CLI::App* scenes = cli.group("scenes", "content tools");
    CLI::App* check = cli.add(scenes, "check", "load every scene, prefab and asset and report every problem",
                              [&cli] { return checkScenes(cli.content()); });
    cli.contentOption(check);
    cli.usage("zandori scenes check [--content DIR]");
}

}  // namespace zandori::app
