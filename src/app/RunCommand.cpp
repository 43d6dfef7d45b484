// `zandori run FILE|DIR...`: scenario scripts, headless or shown in a window.
#include <CLI/CLI.hpp>

#include <algorithm>
#include <filesystem>
#include <iostream>

#include "app/CommandLine.hpp"
#include "app/Commands.hpp"
#include "app/ScriptRunner.hpp"

namespace zandori::app {

namespace fs = std::filesystem;

namespace {

/// The scripts to run: each FILE as given, each folder's `*.zs` files (in its
/// subfolders too) in name order. A folder with none is a mistake, not a pass.
std::vector<std::string> scriptsOf(const std::vector<std::string>& args) {
    // Arguments keep their order and only the files within a folder are sorted: `b.zs dir`, with
    // c.zs and a.zs in dir, gives b.zs, dir/a.zs, dir/c.zs. A script named twice is listed twice.
    std::vector<std::string> out;
    for (const std::string& arg : args) {
        std::error_code ec;
        // A path that does not exist is no folder either, so it is passed on as a file and not
        // reported here.
        if (!fs::is_directory(arg, ec)) {
            out.push_back(arg);
            continue;
        }
        std::vector<std::string> found;
        // A failed step sets `ec` and ends the walk, and the check after the loop turns it into an
        // error instead of running half a folder. `fileEc` is separate, so a file whose type
        // cannot be read is merely left out.
        for (fs::recursive_directory_iterator it(arg, ec), end; !ec && it != end; it.increment(ec)) {
            std::error_code fileEc;
            if (it->path().extension() == ".zs" && it->is_regular_file(fileEc)) found.push_back(it->path().string());
        }
        if (ec) throw UsageError("cannot read the folder " + arg + ": " + ec.message());
        if (found.empty()) throw UsageError("no scenario scripts (*.zs) in " + arg);
        std::sort(found.begin(), found.end());
        out.insert(out.end(), found.begin(), found.end());
    }
    return out;
}

struct RunArgs {
    std::vector<std::string> files;
    bool window = false;
    view::WindowOptions options;
};

int runScripts(const RunArgs& a, const CommandLine& cli) {
    if (a.files.empty()) throw UsageError("run: give the scenario scripts (FILE.zs) or folders of them to run");
    const std::vector<std::string> scripts = scriptsOf(a.files);
    // Without --save the path stays empty, which gives each script its own fresh memory store.
    RunOptions opts{cli.content(), cli.saveGiven() ? std::optional<fs::path>(cli.savePath()) : std::nullopt};
    std::unique_ptr<view::View> shown;
    if (a.window) {
        // Scripts drive the game alone, on the screen they are written for.
        view::WindowOptions options = a.options;
        // These four override whatever the command line put in the options; the size asked for is
        // kept.
        options.takesInput = false;
        options.gameScreen = Vec2(1920, 1080);
        options.vsync = false;
        options.audio = false;
        const view::OpenView open = cli.openWindow();
        // Holds the reason for the failure message: no opener keeps this text, an opener without a
        // display gets the next one, and otherwise `open` may write its own. Unlike a replay,
        // --window does not fall back to headless.
        std::string why = "this build has no window";
        if (open && !view::displayNamed()) why = "no display (DISPLAY is not set)";
        if (open && view::displayNamed()) shown = open(options, why);
        if (!shown) return fail("run --window needs a window: " + why);
        // A bare pointer: `shown` is declared before the runner and so outlives it.
        opts.view = shown.get();
    }
    ScriptRunner runner(opts, std::cout);
    return runner.run(scripts);
}

}  // namespace

void addRunCommand(CommandLine& cli) {
    // Shared with the callback, because the options are parsed into it after this function has
    // returned.
    auto args = std::make_shared<RunArgs>();
    CLI::App* cmd = cli.add("run", "run scenario scripts: files, or folders whose *.zs files run in name order",
                            [args, &cli] { return runScripts(*args, cli); });
    cmd->add_option("files", args->files, "scenario scripts (*.zs) and folders of them")->type_name("FILE|DIR");
    cli.saveOption(cmd, "a save file shared by every script (default: a fresh memory store for each)");
    cli.contentOption(cmd);
    cmd->add_flag("--window", args->window, "show the scripts in a window, in simulated time (screenshot needs it)");
    cli.windowOptions(cmd, args->options);
    cli.usage("zandori run FILE|DIR... [--save FILE] [--content DIR] [--window [--width PIXELS] [--height PIXELS]]");
}

}  // namespace zandori::app
