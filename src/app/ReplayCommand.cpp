// `zandori replay FILE`: a recording run again, shown at its pace or headless.
#include <CLI/CLI.hpp>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>

#include "app/CommandLine.hpp"
#include "app/Commands.hpp"
#include "app/Recording.hpp"
#include "app/Telemetry.hpp"
#include "app/WindowPlay.hpp"

namespace zandori::app {

namespace {

struct ReplayArgs {
    std::string recording;
    bool check = false;
    std::string plot, plotCsv;  // the telemetry's picture and columns, when asked for
    WindowRequest window;
};

/// Writes the telemetry the replay took; false (said on standard error) when a file cannot be written.
bool writeTelemetry(const Telemetry& telemetry, const ReplayArgs& a) {
    const auto write = [](const std::string& file, const std::string& text) {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << text;
        out.close();
        if (out) return true;
        fail("cannot write " + file);
        return false;
    };
    bool ok = true;
    if (!a.plot.empty())
        ok = write(a.plot, telemetry.svg("Telemetry of " + std::filesystem::path(a.recording).filename().string())) && ok;
    if (!a.plotCsv.empty()) ok = write(a.plotCsv, telemetry.csv()) && ok;
    return ok;
}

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
    ReplayOptions options{a.recording, cli.content(), a.check, ::isatty(STDERR_FILENO) == 1, openView};
    if (a.plot.empty() && a.plotCsv.empty()) return replay(options, std::cout, std::cerr);
    // A plot is taken headless: the run as fast as it goes, every frame heard.
    Telemetry telemetry;
    options.window = nullptr;
    options.observer.frame = [&telemetry](World& world, uint64_t, uint64_t) { telemetry.sample(world); };
    const int code = replay(options, std::cout, std::cerr);
    if (code == kUsageError) return code;  // not replayable: nothing to plot
    if (!writeTelemetry(telemetry, a)) return kFailed;
    return code;
}

}  // namespace

void addReplayCommand(CommandLine& cli) {
    auto args = std::make_shared<ReplayArgs>();
    CLI::App* cmd =
        cli.add("replay", "replay a recording: in a window at the recorded pace when there is a display, else headless",
                [args, &cli] { return replayRecording(*args, cli); });
    cmd->add_option("file", args->recording, "the recording")->required()->type_name("FILE");
    cmd->add_flag("--check", args->check, "compare the state with the recorded one, every second and at the end");
    cmd->add_option("--plot", args->plot,
                    "replay headless and write the player car's telemetry (speed, slip, drift points) as an SVG plot")
        ->type_name("OUT.svg");
    cmd->add_option("--plot-csv", args->plotCsv, "replay headless and write the same telemetry as CSV columns")
        ->type_name("OUT.csv");
    cli.contentOption(cmd);
    cmd->add_flag("--headless", args->window.headless, "no window: as fast as it runs");
    cli.windowOptions(cmd, args->window.options);
    cli.usage("zandori replay FILE [--check] [--plot OUT.svg] [--plot-csv OUT.csv] [--content DIR] [--headless]\n"
              "               [--width PIXELS] [--height PIXELS] [--fullscreen]");
}

}  // namespace zandori::app
