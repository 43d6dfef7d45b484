// `zandori replay FILE`: a recording run again, shown at its pace or headless.
#include <CLI/CLI.hpp>

#include <unistd.h>

#include <iostream>

#include "app/CommandLine.hpp"
#include "app/Commands.hpp"
#include "app/Recording.hpp"
#include "app/WindowPlay.hpp"

namespace zandori::app {

namespace {

struct ReplayArgs {
    std::string recording;
    bool check = false;
    WindowRequest window;
};

int replayRecording(ReplayArgs& a, const CommandLine& cli) {
    // The recorded run's own 1920x1080 screen, drawn scaled to the
    // window; what the player does in the window is not the run's.
    WindowRequest& window = a.window;
    window.open = cli.openWindow();
    window.options.gameScreen = Vec2(1920, 1080);
    window.options.takesInput = false;
    window.options.vsync = false;  // the replay keeps the recorded pace itself
    const auto openView = [&window] {
        std::string unused;  // only a screenshot makes a missing window an error
        std::unique_ptr<view::View> shown = openForPlay(window, unused, std::cerr, "replaying headless");
        if (shown)
            shown->setLastWords([](view::Closed why) {
                std::cerr << "zandori: " << describe(why) << "; the replay stopped" << std::endl;
                return kFailed;
            });
        return shown;
    };
    return replay(ReplayOptions{a.recording, cli.content(), a.check, ::isatty(STDERR_FILENO) == 1, openView}, std::cout,
                  std::cerr);
}

}  // namespace

void addReplayCommand(CommandLine& cli) {
    auto args = std::make_shared<ReplayArgs>();
    CLI::App* cmd =
        cli.add("replay", "replay a recording: in a window at the recorded pace when there is a display, else headless",
                [args, &cli] { return replayRecording(*args, cli); });
    cmd->add_option("file", args->recording, "the recording")->required()->type_name("FILE");
    cmd->add_flag("--check", args->check, "compare the state with the recorded one, every second and at the end");
    cli.contentOption(cmd);
    cmd->add_flag("--headless", args->window.headless, "no window: as fast as it runs");
    cli.windowOptions(cmd, args->window.options);
    cli.usage("zandori replay FILE [--check] [--content DIR] [--headless] [--width PIXELS] [--height PIXELS]\n"
              "               [--fullscreen]");
}

}  // namespace zandori::app
