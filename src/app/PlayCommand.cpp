// `zandori play`: the game from the first scene of the build list, headless
// or in a window, with its save, a recording and the bot.
#include <CLI/CLI.hpp>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <csignal>
#include <ctime>
#include <iostream>

#include "app/Bot.hpp"
#include "app/ClockText.hpp"
#include "app/CommandLine.hpp"
#include "app/Commands.hpp"
#include "app/Numbers.hpp"
#include "app/PlayProgress.hpp"
#include "app/Recording.hpp"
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

// Set from a signal handler, read by the play loop: all a handler may safely do,
// and the reason this one flag is process-wide. Lock-free, so the handler may
// run on any thread.
std::atomic<bool> stopRequested{false};
static_assert(std::atomic<bool>::is_always_lock_free);

extern "C" void requestStop(int) { stopRequested.store(true, std::memory_order_relaxed); }

/// Ctrl-C and SIGTERM end `play` at the next frame, so the save is flushed and
/// the summary printed. A second one ends the process the usual way.
class StopOnSignals {
public:
    StopOnSignals() {
        stopRequested.store(false);
        struct sigaction sa {};
        sa.sa_handler = requestStop;
        sigemptyset(&sa.sa_mask);
        sa.sa_flags = SA_RESETHAND;
        sigaction(SIGINT, &sa, &oldInt_);
        sigaction(SIGTERM, &sa, &oldTerm_);
    }
    ~StopOnSignals() {
        sigaction(SIGINT, &oldInt_, nullptr);
        sigaction(SIGTERM, &oldTerm_, nullptr);
    }
    StopOnSignals(const StopOnSignals&) = delete;
    StopOnSignals& operator=(const StopOnSignals&) = delete;

private:
    struct sigaction oldInt_ {};
    struct sigaction oldTerm_ {};
};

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

// Headless play: the world from build index 0 for a stretch of simulated time,
// with scene loads and popups on standard output, warnings and errors on
// standard error, and every other debug line only when verbose.
int play(const PlayOptions& o) {
    game::registerGameTypes();
    std::shared_ptr<JsonContent> provider;
    try {
        provider = std::make_shared<JsonContent>(o.content);
    } catch (const std::exception& e) {
        return fail(e.what());
    }
    if (provider->buildList().empty())
        return fail("the build list of " + o.content.string() + " is empty (scenes/build.json): no scene to start from");
    // A bot plays on a save of its own unless it is given one: it must not
    // spend a player's coins.
    SqlitePreferencesStore::OpenResult opened;
    if (!o.bot || o.saveGiven) {
        opened = SqlitePreferencesStore::open(o.save);
        if (!opened.store) return fail(opened.error);
    }

    PlayProgress progress(std::cerr, ::isatty(STDERR_FILENO) == 1, o.seconds);
    World world;
    world.log().setSink([&](const LogLine& line) {
        const bool story = line.text.rfind("Loaded scene", 0) == 0 || line.text.rfind("Popup", 0) == 0;
        if (line.level == LogLevel::Debug && !story && !o.verbose) return;
        progress.clear();
        if (story)
            std::cout << line.text << std::endl;
        else
            (line.level == LogLevel::Debug ? std::cout : std::cerr) << "[" << toString(line.level) << "] " << line.text
                                                                   << std::endl;
    });
    for (const auto& w : opened.warnings) world.log().warning(w);
    if (opened.store) {
        opened.store->setWarningSink([&world](std::string_view w) { world.log().warning(w); });
        world.setPrefs(std::move(opened.store));
    }
    world.setContent(provider);
    std::unique_ptr<Recorder> recorder;
    if (!o.recordTo.empty()) {
        // A recorded run reads the wall clock once, so its replay sees the same dates.
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        world.device().setLocalClock(local, world.clocks().realTime);
        const RunStart start{contentHash(o.content), World::Options{}.randomSeed, world.realFrameTime(),
                             clockText(local), world.prefs().entries()};
        try {
            recorder = std::make_unique<Recorder>(world, o.recordTo, start);
        } catch (const std::exception& e) {
            return fail(e.what());
        }
    }
    std::string windowError;
    std::unique_ptr<view::View> shown = openForPlay(o.window, windowError, std::cerr);
    if (!windowError.empty()) return fail(windowError);
    if (shown)
        // The display going away ends the process inside the window's last
        // call: the recording and the save are closed there.
        shown->setLastWords([&](view::Closed why) {
            std::string error;
            if (recorder && !recorder->finish(error)) error = "; " + error;
            if (FlushResult r = world.prefs().Flush(); !r.ok()) error += "; " + r.error;
            std::cerr << "zandori: " << describe(why) << (error.empty() ? "; the game is saved" : error) << std::endl;
            return kFailed;
        });
    try {
        world.loadSceneNow(provider->buildList().front());
    } catch (const std::exception& e) {
        return fail(e.what());
    }

    StopOnSignals signals;
    const auto wallStart = std::chrono::steady_clock::now();
    const double start = world.clocks().realTime;
    const double until = start + o.seconds;
    const bool botDone = !o.bot || Bot(world, std::cout).run();
    WindowRun run;
    if (shown) {
        run = runInWindow(world, *shown, o.window, o.seconds,
                          [&] { return stopRequested.load() || world.failedSceneLoads() > 0; });
    }
    while (!o.bot && !shown && world.clocks().realTime < until - 1e-9 && !world.device().quitRequested() && !stopRequested &&
           world.failedSceneLoads() == 0) {
        world.frame();
        const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - wallStart;
        progress.update(world.clocks().realTime - start, wall.count());
    }
    progress.clear();
    const bool interrupted = stopRequested.load();
    const bool loadFailed = world.failedSceneLoads() > 0;

    // The recording is closed and the save flushed however the run ended: a
    // stopped run keeps its progress.
    std::string recordError;
    const bool recorded = !recorder || recorder->finish(recordError);
    const FlushResult flushed = world.prefs().Flush();
    const auto& data = game::HiddenData::Instance();
    const double simulated = std::round((world.clocks().realTime - start) * 1000) / 1000;
    std::cout << (interrupted ? "interrupted after " : world.device().quitRequested() ? "quit after " : "played ")
              << numberText(simulated) << (shown && o.window.screenshot.empty() ? " s of play (" : " s of simulated time (")
              << world.clocks().frameCount
              << " frames): scene " << world.activeSceneName() << ", coins " << data.Coins() << ", gems "
              << data.Gems() << ", level " << data.Mission() << std::endl;
    if (shown) std::cout << "shown at " << static_cast<int>(run.framesPerSecond + 0.5) << " frames per second\n";
    if (!recorded) return fail(recordError);
    if (!flushed.ok()) return fail(flushed.error);
    if (loadFailed) return fail("play stopped: a scene failed to load (the error above)");
    if (!botDone) return fail("the bot did not get through every step (the timeline above)");
    if (!run.error.empty()) return fail(run.error);
    // The player closing the window is the ordinary end; losing the display
    // or the graphics is not, though the game is saved all the same.
    if (run.closed == view::Closed::DisplayLost || run.closed == view::Closed::ContextLost)
        return fail(describe(run.closed) + "; the game is saved");
    return 0;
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
