// `zandori content bundle DIR`: a content folder as one JSON object on standard
// output, for the page (docs/web.md), once the folder checks as `scenes check`
// checks it.
#include <CLI/CLI.hpp>

#include <iostream>

#include "app/CommandLine.hpp"
#include "app/Commands.hpp"
#include "app/ContentBundle.hpp"
#include "engine/content/ContentCheck.hpp"
#include "game/GameTypes.hpp"

namespace zandori::app {

namespace {

// Standard output is the bundle alone: what the check finds goes to standard error.
int bundle(const std::string& dir) {
    game::registerGameTypes();
    const ContentReport report = checkContent(dir);
    for (const auto& w : report.warnings) std::cerr << "warning: " << w << "\n";
    if (!report.errors.empty()) {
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
    auto dir = std::make_shared<std::string>();
    CLI::App* content = cli.group("content", "content for the page");
    CLI::App* cmd = cli.add(content, "bundle", "write a content folder as one JSON object (the page's content bundle)",
                            [dir] { return bundle(*dir); });
    CLI::Validator existingFolder = CLI::ExistingDirectory;
    existingFolder.description("");
    cmd->add_option("dir", *dir, "the content folder, with scenes/, prefabs/ and resources/")
        ->required()
        ->type_name("DIR")
        ->check(existingFolder);
    cli.usage("zandori content bundle DIR");
}

}  // namespace zandori::app
