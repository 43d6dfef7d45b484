// `zandori content bundle DIR [--no-check]`: a content folder as one JSON object
// on standard output, for the page (docs/web.md), once the folder checks as
// `scenes check` checks it (or whatever it holds, with --no-check: content
// made to show the game's errors, as some test suites are).
#include <CLI/CLI.hpp>

#include <iostream>

#include "app/CommandLine.hpp"
#include "app/Commands.hpp"
#include "app/ContentBundle.hpp"
#include "engine/content/ContentCheck.hpp"
#include "game/GameTypes.hpp"

namespace zandori::app {

namespace {

struct BundleArgs {
    std::string dir;
    bool noCheck = false;
};

// Standard output is the bundle alone: what the check finds goes to standard error.
int bundle(const BundleArgs& a) {
    const std::string& dir = a.dir;
    game::registerGameTypes();
    const ContentReport report = checkContent(dir);
    for (const auto& w : report.warnings) std::cerr << "warning: " << w << "\n";
    if (a.noCheck) {
        for (const auto& e : report.errors) std::cerr << "warning: " << e << "\n";
    } else if (!report.errors.empty()) {
        for (const auto& e : report.errors) std::cerr << e << "\n";
        const size_t n = report.errors.size();
        return fail(dir + " does not check (" + std::to_string(n) + (n == 1 ? " error" : " errors") +
                    "): no bundle written");
    }
    std::cout << bundleText(dir) << "\n";
    return 0;
}

}  // namespace

void addContentCommands(CommandLine& cli) {
    auto args = std::make_shared<BundleArgs>();
    CLI::App* content = cli.group("content", "content for the page");
    CLI::App* cmd = cli.add(content, "bundle", "write a content folder as one JSON object (the page's content bundle)",
                            [args] { return bundle(*args); });
    CLI::Validator existingFolder = CLI::ExistingDirectory;
    existingFolder.description("");
    cmd->add_option("dir", args->dir, "the content folder, with scenes/, prefabs/ and resources/")
        ->required()
        ->type_name("DIR")
        ->check(existingFolder);
    cmd->add_flag("--no-check", args->noCheck,
                  "bundle the folder even when it does not check (its problems on standard error, as warnings)");
    cli.usage("zandori content bundle DIR [--no-check]");
}

}  // namespace zandori::app
