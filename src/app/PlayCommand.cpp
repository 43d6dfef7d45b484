// `zandori play`: the game from the first scene of the build list, headless
// or in a window, with its save, a recording and the bot.
#include <CLI/CLI.hpp>

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <ctime>
#include <iostream>

#include "app/Bot.hpp"
#include "app/ClockText.hpp"
#include "app/CommandLine.hpp"
#include "app/Commands.hpp"
#include "app/Numbers.hpp"
#include "app/PlayProgress.hpp"
#include "app/Recording.hpp"
#include "app/Signals.hpp"
#include "app/WindowPlay.hpp"
#include "engine/World.hpp"
#include "engine/content/JsonContent.hpp"
#include "engine/prefs/SqlitePreferencesStore.hpp"
#include "game/GameTypes.hpp"
#include "game/data/HiddenData.hpp"

namespace zandori::app {

namespace fs = std::filesystem;

namespace {

/// The longest `play --seconds`: one day of simulated time, some minutes of
/// wall time headless. Longer runs are better split.
constexpr double kLongestPlay = 86400;

struct PlayOptions {
    fs::path content;
    fs::path save;
    double seconds = 30;
    bool verbose = false;
    std::string recordTo;  // a recording of the run's inputs, when set
    bool bot = false;      // a scripted player plays, instead of time passing
    bool saveGiven = false;
    WindowRequest window;
};

/// The content to play; throws when it cannot be played.
std::shared_ptr<JsonContent> contentToPlay(const fs::path& content) {
    auto provider = std::make_shared<JsonContent>(content);
    if (provider->buildList().empty())
        throw std::runtime_error("the build list of " + content.string() +
                                 " is empty (scenes/build.json): no scene to start from");
    return provider;
}

/// Scene loads and popups on standard output, warnings and errors on standard
/// error, and every other debug line only when verbose.
void showLog(World& world, PlayProgress& progress, bool verbose) {
    world.log().setSink([&progress, verbose](const LogLine& line) {
        const bool story = line.text.rfind("Loaded scene", 0) == 0 || line.text.rfind("Popup", 0) == 0;
        if (line.level == LogLevel::Debug && !story && !verbose) return;
        progress.clear();
        if (story)
            std::cout << line.text << std::endl;
        else
            (line.level == LogLevel::Debug ? std::cout : std::cerr) << "[" << toString(line.level) << "] " << line.text
                                                                   << std::endl;
    });
}

/// The player's save in the world, its warnings in the log. A bot plays on a
/// store of its own unless it is given a save: it must not spend a player's coins.
void useSave(World& world, const PlayOptions& o) {
    if (o.bot && !o.saveGiven) return;
    SqlitePreferencesStore::OpenResult opened = SqlitePreferencesStore::open(o.save);
    if (!opened.store) throw std::runtime_error(opened.error);
    for (const auto& w : opened.warnings) world.log().warning(w);
    opened.store->setWarningSink([&world](std::string_view w) { world.log().warning(w); });
    world.setPrefs(std::move(opened.store));
}

std::unique_ptr<Recorder> startRecording(World& world, const PlayOptions& o) {
    if (o.recordTo.empty()) return nullptr;
    // A recorded run reads the wall clock once, so its replay sees the same dates.
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    world.device().setLocalClock(local, world.clocks().realTime);
    const RunStart start{contentHash(o.content), World::Options{}.randomSeed, world.realFrameTime(), clockText(local),
                         world.prefs().entries()};
    return std::make_unique<Recorder>(world, o.recordTo, start);
}

/// The window to play in, or null to play headless. The display going away
/// ends the process inside the window's last call: the recording and the save
/// are closed there.
std::unique_ptr<view::View> windowToPlayIn(World& world, const PlayOptions& o, std::unique_ptr<Recorder>& recorder) {
    std::string windowError;
    std::unique_ptr<view::View> shown = openForPlay(o.window, windowError, std::cerr);
    if (!windowError.empty()) throw std::runtime_error(windowError);
    if (shown)
        shown->setLastWords([&world, &recorder](view::Closed why) {
            std::string error;
            if (recorder && !recorder->finish(error)) error = "; " + error;
            if (FlushResult r = world.prefs().Flush(); !r.ok()) error += "; " + r.error;
            std::cerr << "zandori: " << describe(why) << (error.empty() ? "; the game is saved" : error) << std::endl;
            return kFailed;
        });
    return shown;
}

/// How a run went, once it stopped.
struct Played {
    double start = 0;  // the world's real time when play began
    bool botDone = true;
    WindowRun window;
};

/// Headless: `seconds` of simulated time, frame by frame, until then or until
/// the game quits, a signal comes or a scene fails to load.
void playHeadless(World& world, double seconds, PlayProgress& progress) {
    const auto wallStart = std::chrono::steady_clock::now();
    const double start = world.clocks().realTime;
    const double until = start + seconds;
    while (world.clocks().realTime < until - 1e-9 && !world.device().quitRequested() && !stopRequested() &&
           world.failedSceneLoads() == 0) {
        world.frame();
        const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - wallStart;
        progress.update(world.clocks().realTime - start, wall.count());
    }
    progress.clear();
}

/// The summary line, the recording closed and the save flushed however the
/// run ended (a stopped run keeps its progress); returns the exit code.
int endOfPlay(World& world, const PlayOptions& o, const view::View* shown, const Played& p, Recorder* recorder) {
    const bool interrupted = stopRequested();
    const bool loadFailed = world.failedSceneLoads() > 0;
    std::string recordError;
    const bool recorded = !recorder || recorder->finish(recordError);
    const FlushResult flushed = world.prefs().Flush();
    const auto& data = game::HiddenData::Instance();
    const double simulated = std::round((world.clocks().realTime - p.start) * 1000) / 1000;
    std::cout << (interrupted ? "interrupted after " : world.device().quitRequested() ? "quit after " : "played ")
              << numberText(simulated) << (shown && o.window.screenshot.empty() ? " s of play (" : " s of simulated time (")
              << world.clocks().frameCount << " frames): scene " << world.activeSceneName() << ", coins "
              << data.Coins() << ", gems " << data.Gems() << ", level " << data.Mission() << std::endl;
    if (shown) std::cout << "shown at " << static_cast<int>(p.window.framesPerSecond + 0.5) << " frames per second\n";
    if (!recorded) return fail(recordError);
    if (!flushed.ok()) return fail(flushed.error);
    if (loadFailed) return fail("play stopped: a scene failed to load (the error above)");
    if (!p.botDone) return fail("the bot did not get through every step (the timeline above)");
    if (!p.window.error.empty()) return fail(p.window.error);
    // The player closing the window is the ordinary end; losing the display
    // or the graphics is not, though the game is saved all the same.
    if (p.window.closed == view::Closed::DisplayLost || p.window.closed == view::Closed::ContextLost)
        return fail(describe(p.window.closed) + "; the game is saved");
    return 0;
}

/// The world from build index 0, headless or in a window, with the bot or as
/// time passes.
int play(const PlayOptions& o) {
    game::registerGameTypes();
    const std::shared_ptr<JsonContent> provider = contentToPlay(o.content);
    PlayProgress progress(std::cerr, ::isatty(STDERR_FILENO) == 1, o.seconds);
    World world;
    showLog(world, progress, o.verbose);
    useSave(world, o);
    world.setContent(provider);
    std::unique_ptr<Recorder> recorder = startRecording(world, o);
    std::unique_ptr<view::View> shown = windowToPlayIn(world, o, recorder);
    world.loadSceneNow(provider->buildList().front());

    StopOnSignals signals;
    Played p;
    p.start = world.clocks().realTime;
    if (o.bot) p.botDone = Bot(world, std::cout).run([] { return stopRequested(); });
    if (shown)
        p.window = runInWindow(world, *shown, o.window, o.seconds,
                               [&] { return stopRequested() || world.failedSceneLoads() > 0; });
    if (!o.bot && !shown) playHeadless(world, o.seconds, progress);
    return endOfPlay(world, o, shown.get(), p, recorder.get());
}

struct PlayArgs {
    std::string seconds = "30";
    const CLI::Option* secondsOption = nullptr;  // given or not: how long a window plays
    std::string recordTo;
    bool bot = false;
    WindowRequest window;
};

int playGame(const PlayArgs& a, const CommandLine& cli) {
    PlayOptions o{cli.content(), cli.savePath(), 30, cli.verbose(), a.recordTo, a.bot, cli.saveGiven(), a.window};
    o.window.open = cli.openWindow();
    // The bot runs its own loop in simulated time: it plays headless.
    if (a.bot) o.window.headless = true;
    if (const std::string why = readNumber(a.seconds, 0, kLongestPlay, o.seconds); !why.empty())
        throw UsageError("--seconds: " + why);
    o.window.secondsGiven = a.secondsOption->count() > 0;
    // A recording replays headless on the 1920x1080 screen: the window
    // keeps that screen too, so every pointer lands where it will again.
    if (!o.recordTo.empty()) o.window.options.gameScreen = Vec2(1920, 1080);
    if (!o.window.screenshot.empty()) {
        // Simulated time: the picture shows what that many seconds of play come to.
        o.window.options.vsync = false;
        o.window.options.audio = false;
    }
    return play(o);
}

}  // namespace

void addPlayCommand(CommandLine& cli) {
    auto args = std::make_shared<PlayArgs>();
    CLI::App* cmd = cli.add(
        "play", "play the game from the first scene of the build list: in a window when there is a display, else headless",
        [args, &cli] { return playGame(*args, cli); });
    cli.stopsBetweenFrames(cmd);
    args->secondsOption = cmd->add_option("--seconds", args->seconds,
                    "simulated seconds to play, 0 to " + numberText(kLongestPlay) + " (default: 30)")
        ->type_name("SECONDS");
    cli.saveOption(cmd);
    cli.contentOption(cmd);
    cmd->add_option("--record", args->recordTo, "write the run's inputs to a recording")->type_name("FILE");
    cmd->add_flag("--bot", args->bot, "a scripted player goes through the game (on a fresh save unless --save is given)");
    cmd->add_flag("--headless", args->window.headless, "no window: simulated time, as fast as it runs");
    cmd->add_option("--screenshot", args->window.screenshot,
                    "play --seconds of simulated time in a window, then write the last frame as PNG")
        ->type_name("FILE");
    cli.windowOptions(cmd, args->window.options);
    cli.usage("zandori play [--seconds SECONDS] [--save FILE] [--content DIR] [--record FILE] [--bot] [-v]\n"
              "             [--headless] [--width PIXELS] [--height PIXELS] [--fullscreen] [--screenshot FILE]");
}

}  // namespace zandori::app
