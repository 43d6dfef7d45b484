#include "app/Cli.hpp"

#include <CLI/CLI.hpp>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cmath>
#include <filesystem>
#include <iostream>

#include "app/Bot.hpp"
#include "app/ClockText.hpp"
#include "app/Numbers.hpp"
#include "app/PlayProgress.hpp"
#include "app/Recording.hpp"
#include "app/ScriptRunner.hpp"
#include "app/WindowPlay.hpp"
#include "engine/Quoting.hpp"
#include "engine/World.hpp"
#include "engine/content/ContentCheck.hpp"
#include "engine/content/JsonContent.hpp"
#include "engine/prefs/SqlitePreferencesStore.hpp"
#include "game/GameTypes.hpp"
#include "game/data/HiddenData.hpp"

namespace zandori::app {

namespace fs = std::filesystem;

namespace {

// Exit codes, as command-line tools have them.
constexpr int kFailed = 1;      // the command ran and did not succeed
constexpr int kUsageError = 2;  // the command line itself is wrong

/// The longest `play --seconds`: one day of simulated time, some minutes of
/// wall time headless. Longer runs are better split.
constexpr double kLongestPlay = 86400;

/// A command line that cannot run as written: reported as "zandori: MESSAGE".
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

fs::path defaultContent() {
    if (const char* env = std::getenv("ZANDORI_ASSETS"); env && *env) return env;
    return ZANDORI_DEFAULT_ASSETS;
}

int fail(const std::string& message) {
    std::cerr << "zandori: " << message << "\n";
    return kFailed;
}

int usageError(const std::string& message) {
    std::cerr << "zandori: " << message << "\nRun 'zandori help' for the usage.\n";
    return kUsageError;
}

/// Opens a save for the save command. Looking (list, get) reads a copy and never
/// changes the file; editing (set, delete) refuses a damaged save and leaves it as it is.
/// Damaged entries are reported on standard error in `warnings`.
std::unique_ptr<SqlitePreferencesStore> openSave(const fs::path& path, bool editing, bool mustExist, std::string& error,
                                                 std::vector<std::string>& warnings) {
    if (mustExist && !fs::exists(path)) {
        error = "no save at " + path.string();
        return nullptr;
    }
    using Access = SqlitePreferencesStore::Access;
    auto opened = SqlitePreferencesStore::open(path, editing ? Access::ReadWriteIntact : Access::ReadOnly);
    if (!opened.store) {
        error = opened.error;
        return nullptr;
    }
    warnings = std::move(opened.warnings);
    return std::move(opened.store);
}

std::string valueText(const PrefValue& v) {
    switch (v.index()) {
        case 0: return std::to_string(std::get<0>(v));
        case 1: return numberText(std::get<1>(v));
        default: return std::get<2>(v);
    }
}

/// A string in double quotes, with `"`, `\` and control characters escaped as
/// in JSON (\" \\ \n \t \r \b \f \u0001); other bytes, UTF-8 included, as they are.
std::string quotedText(std::string_view s) {
    std::string out = "\"";
    for (const char ch : s) {
        const auto c = static_cast<unsigned char>(ch);
        switch (ch) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\t': out += "\\t"; break;
            case '\r': out += "\\r"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            default:
                if (c < 0x20 || c == 0x7f) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += ch;
                }
        }
    }
    return out + "\"";
}

/// A key as `save list` writes it: bare when it is one plain word, else quoted,
/// so a line always splits into exactly TYPE, KEY and VALUE.
std::string keyText(std::string_view key) {
    const bool plain = !key.empty() && key.front() != '#' && std::none_of(key.begin(), key.end(), [](char ch) {
        const auto c = static_cast<unsigned char>(ch);
        return c <= 0x20 || c == 0x7f || ch == '"' || ch == '\\';
    });
    return plain ? std::string(key) : quotedText(key);
}

/// The line `save list` writes for an entry: `int coins 250`,
/// `string "Achievement Unlocked: Drifter" "1"`; string values always quoted.
std::string listLine(const PrefEntry& e) {
    std::string value = e.type() == PrefType::String ? quotedText(std::get<2>(e.value)) : valueText(e.value);
    return std::string(typeName(e.type())) + " " + keyText(e.key) + " " + value;
}

// --- play --------------------------------------------------------------------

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

// --- run ---------------------------------------------------------------------

/// The scripts to run: each FILE as given, each folder's `*.zs` files (in its
/// subfolders too) in name order. A folder with none is a mistake, not a pass.
std::vector<std::string> scriptsOf(const std::vector<std::string>& args) {
    std::vector<std::string> out;
    for (const std::string& arg : args) {
        std::error_code ec;
        if (!fs::is_directory(arg, ec)) {
            out.push_back(arg);
            continue;
        }
        std::vector<std::string> found;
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

// --- scenes check ------------------------------------------------------------

int checkScenes(const std::string& content) {
    game::registerGameTypes();
    const ContentReport report = checkContent(content);
    for (const auto& e : report.errors) std::cout << e << "\n";
    for (const auto& w : report.warnings) std::cout << "warning: " << w << "\n";
    const auto count = [](size_t n, const char* what) { return std::to_string(n) + " " + what + (n == 1 ? "" : "s"); };
    const std::string warnings = report.warnings.empty() ? "" : ", " + count(report.warnings.size(), "warning");
    if (!report.errors.empty()) {
        std::cout << count(report.errors.size(), "error") << warnings << "\n";
        return kFailed;
    }
    std::cout << "content in " << content << ": no errors" << warnings << "\n";
    return 0;
}

}  // namespace

int runCli(int argc, char** argv, view::OpenView openWindow) {
    CLI::App app{"Zandori: the car game and its engine, headless and reproducible.", "zandori"};
    app.set_version_flag("--version", std::string("zandori ") + ZANDORI_VERSION, "print the version and exit");
    app.set_help_flag("-h,--help", "print this usage and exit");
    app.fallthrough();  // -v after the command, too
    bool verbose = false;
    app.add_flag("-v,--verbose", verbose, "show the debug lines of the log while playing");
    const std::string contentDefault = defaultContent().string();
    const std::string saveDefault = defaultSavePath().string();
    std::string content = contentDefault;
    std::string save;
    const std::string contentHelp = "the content folder, with scenes/, prefabs/ and resources/ (default: " +
                                    contentDefault + "; ZANDORI_ASSETS sets another)";
    const std::string saveHelp = "the save file (default: " + saveDefault + ")";
    CLI::Validator existingFolder = CLI::ExistingDirectory;
    existingFolder.description("");  // the option's own type name says DIR

    // Listed here for the usage; `help COMMAND` is read before parsing, as its
    // word names a command instead of running it.
    auto* helpCmd = app.add_subcommand("help", "print this usage, or a command's: zandori help play");

    auto* playCmd = app.add_subcommand(
        "play", "play the game from the first scene of the build list: in a window when there is a display, else headless");
    std::string secondsText = "30";
    playCmd->add_option("--seconds", secondsText,
                        "simulated seconds to play, 0 to " + numberText(kLongestPlay) + " (default: 30)")
        ->type_name("SECONDS");
    playCmd->add_option("--save", save, saveHelp)->type_name("FILE");
    playCmd->add_option("--content", content, contentHelp)->type_name("DIR")->check(existingFolder);
    std::string recordTo;
    playCmd->add_option("--record", recordTo, "write the run's inputs to a recording")->type_name("FILE");
    bool bot = false;
    playCmd->add_flag("--bot", bot, "a scripted player goes through the game (on a fresh save unless --save is given)");
    WindowRequest window;
    window.open = openWindow;
    playCmd->add_flag("--headless", window.headless, "no window: simulated time, as fast as it runs");
    playCmd->add_option("--screenshot", window.screenshot,
                        "play --seconds of simulated time in a window, then write the last frame as PNG")
        ->type_name("FILE");

    auto* replayCmd = app.add_subcommand(
        "replay", "replay a recording: in a window at the recorded pace when there is a display, else headless");
    std::string recording;
    bool check = false;
    replayCmd->add_option("file", recording, "the recording")->required()->type_name("FILE");
    replayCmd->add_flag("--check", check, "compare the state with the recorded one, every second and at the end");
    replayCmd->add_option("--content", content, contentHelp)->type_name("DIR")->check(existingFolder);
    WindowRequest replayWindow;
    replayWindow.open = openWindow;
    replayCmd->add_flag("--headless", replayWindow.headless, "no window: as fast as it runs");

    auto* runCmd = app.add_subcommand("run", "run scenario scripts: files, or folders whose *.zs files run in name order");
    std::vector<std::string> files;
    runCmd->add_option("files", files, "scenario scripts (*.zs) and folders of them")->type_name("FILE|DIR");
    runCmd->add_option("--save", save, "a save file shared by every script (default: a fresh memory store for each)")
        ->type_name("FILE");
    runCmd->add_option("--content", content, contentHelp)->type_name("DIR")->check(existingFolder);
    bool runInAWindow = false;
    runCmd->add_flag("--window", runInAWindow, "show the scripts in a window, in simulated time (screenshot needs it)");
    for (auto [cmd, options] : {std::pair{playCmd, &window.options}, std::pair{runCmd, &window.options},
                                std::pair{replayCmd, &replayWindow.options}}) {
        cmd->add_option("--width", options->width, "the window's width in pixels (default: 1280)")
            ->type_name("PIXELS")->check(CLI::Range(64, 16384));
        cmd->add_option("--height", options->height, "the window's height in pixels (default: 720)")
            ->type_name("PIXELS")->check(CLI::Range(64, 16384));
        cmd->add_flag("--fullscreen", options->fullscreen, "a window filling the screen");
    }

    auto* saveCmd = app.add_subcommand("save", "inspect and edit a save");
    saveCmd->require_subcommand(1);
    saveCmd->add_option("--save", save, saveHelp)->type_name("FILE");
    auto* listCmd = saveCmd->add_subcommand("list", "every key, one TYPE KEY VALUE line each");
    std::string key, type, value;
    auto* getCmd = saveCmd->add_subcommand("get", "print one value (exit 1 when the key is missing)");
    getCmd->add_option("key", key)->required()->type_name("KEY");
    auto* setCmd = saveCmd->add_subcommand("set", "set one value; TYPE is int, float or string");
    setCmd->add_option("type", type)->required()->type_name("TYPE")->check(CLI::IsMember({"int", "float", "string"}));
    setCmd->add_option("key", key)->required()->type_name("KEY");
    setCmd->add_option("value", value)->required()->type_name("VALUE");
    auto* deleteCmd = saveCmd->add_subcommand("delete", "delete one key");
    deleteCmd->add_option("key", key)->required()->type_name("KEY");
    for (auto* sub : {listCmd, getCmd, setCmd, deleteCmd}) sub->add_option("--save", save, saveHelp)->type_name("FILE");

    auto* scenesCmd = app.add_subcommand("scenes", "content tools");
    scenesCmd->require_subcommand(1);
    auto* checkCmd = scenesCmd->add_subcommand("check", "load every scene, prefab and asset and report every problem");
    checkCmd->add_option("--content", content, contentHelp)->type_name("DIR")->check(existingFolder);

    app.footer("In full:\n"
               "  zandori play [--seconds SECONDS] [--save FILE] [--content DIR] [--record FILE] [--bot] [-v]\n"
               "               [--headless] [--width PIXELS] [--height PIXELS] [--fullscreen] [--screenshot FILE]\n"
               "  zandori replay FILE [--check] [--content DIR] [--headless] [--width PIXELS] [--height PIXELS]\n"
               "                 [--fullscreen]\n"
               "  zandori run FILE|DIR... [--save FILE] [--content DIR] [--window [--width PIXELS] [--height PIXELS]]\n"
               "  zandori save list|get KEY|set TYPE KEY VALUE|delete KEY [--save FILE]\n"
               "  zandori scenes check [--content DIR]\n"
               "  zandori help [COMMAND]        a command's options and their defaults\n"
               "Exit status: 0 done, 1 the command failed, 2 the command line is wrong.");

    // The usage of the whole command line, or of one command.
    const auto usage = [&app](const CLI::App* sub = nullptr) {
        const CLI::App* of = sub ? sub : &app;
        return of->get_formatter()->make_help(of, sub ? "zandori " + sub->get_name() : "zandori",
                                              CLI::AppFormatMode::Normal);
    };
    if (argc >= 2 && std::string_view(argv[1]) == "help") {
        if (argc > 3) return usageError("help: give one command to explain");
        if (argc == 2) {
            std::cout << usage();
            return 0;
        }
        const std::string topic = argv[2];
        for (const CLI::App* sub : app.get_subcommands([](CLI::App*) { return true; }))
            if (sub->get_name() == topic && sub != helpCmd) {
                std::cout << usage(sub);
                return 0;
            }
        return usageError("help: no command \"" + topic + "\"");
    }

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::cout << app.help();
        return 0;
    } catch (const CLI::CallForAllHelp&) {
        std::cout << app.help("", CLI::AppFormatMode::All);
        return 0;
    } catch (const CLI::CallForVersion& e) {
        std::cout << e.what() << "\n";
        return 0;
    } catch (const CLI::ParseError& e) {
        return usageError(e.what());
    }

    if (app.get_subcommands().empty() || *helpCmd) {
        std::cout << usage();
        return 0;
    }

    const fs::path savePath = save.empty() ? defaultSavePath() : fs::path(save);
    try {
        if (*playCmd) {
            PlayOptions o{content, savePath, 30, verbose, recordTo, bot, !save.empty(), window};
            // The bot runs its own loop in simulated time: it plays headless.
            if (bot) o.window.headless = true;
            if (const std::string why = readNumber(secondsText, 0, kLongestPlay, o.seconds); !why.empty())
                throw UsageError("--seconds: " + why);
            o.window.secondsGiven = playCmd->get_option("--seconds")->count() > 0;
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
        if (*replayCmd) {
            // The recorded run's own 1920x1080 screen, drawn scaled to the
            // window; what the player does in the window is not the run's.
            replayWindow.options.gameScreen = Vec2(1920, 1080);
            replayWindow.options.takesInput = false;
            replayWindow.options.vsync = false;  // the replay keeps the recorded pace itself
            const auto openView = [&replayWindow] {
                std::string unused;  // only a screenshot makes a missing window an error
                std::unique_ptr<view::View> shown = openForPlay(replayWindow, unused, std::cerr, "replaying headless");
                if (shown)
                    shown->setLastWords([](view::Closed why) {
                        std::cerr << "zandori: " << describe(why) << "; the replay stopped" << std::endl;
                        return kFailed;
                    });
                return shown;
            };
            return replay(ReplayOptions{recording, content, check, ::isatty(STDERR_FILENO) == 1, openView}, std::cout,
                          std::cerr);
        }
        if (*runCmd) {
            if (files.empty()) throw UsageError("run: give the scenario scripts (FILE.zs) or folders of them to run");
            const std::vector<std::string> scripts = scriptsOf(files);
            RunOptions opts{content, save.empty() ? std::nullopt : std::optional<fs::path>(savePath)};
            std::unique_ptr<view::View> shown;
            if (runInAWindow) {
                // Scripts drive the game alone, on the screen they are written for.
                window.options.takesInput = false;
                window.options.gameScreen = Vec2(1920, 1080);
                window.options.vsync = false;
                window.options.audio = false;
                std::string why = "this build has no window";
                if (window.open && !view::displayNamed()) why = "no display (DISPLAY is not set)";
                if (window.open && view::displayNamed()) shown = window.open(window.options, why);
                if (!shown) return fail("run --window needs a window: " + why);
                opts.view = shown.get();
            }
            ScriptRunner runner(opts, std::cout);
            return runner.run(scripts);
        }
        if (*checkCmd) return checkScenes(content);
        if (*saveCmd) {
            // What the command line says is checked before the save is opened.
            int32_t intValue = 0;
            float floatValue = 0;
            if (*setCmd) {
                if (key.empty()) throw UsageError("save set: the key is empty");
                const std::string why = type == "int"     ? readInt32(value, intValue)
                                        : type == "float" ? readFloat(value, floatValue)
                                                          : std::string();
                if (!why.empty()) throw UsageError("save set: " + why);
            }
            std::string error;
            std::vector<std::string> damaged;
            auto store = openSave(savePath, *setCmd || *deleteCmd, !*setCmd, error, damaged);
            if (!store) return fail(error);
            // What checks out is still shown; the damage makes the command fail.
            for (const auto& w : damaged) fail(w);
            const int shown = damaged.empty() ? 0 : kFailed;
            if (*listCmd) {
                for (const auto& e : store->entries()) std::cout << listLine(e) << "\n";
                return shown;
            } else if (*getCmd) {
                for (const auto& e : store->entries())
                    if (e.key == key) {
                        std::cout << valueText(e.value) << "\n";
                        return shown;
                    }
                return fail("no key " + quotedText(key) + " in " + savePath.string());
            } else if (*setCmd) {
                if (type == "int")
                    store->SetInt(key, intValue);
                else if (type == "float")
                    store->SetFloat(key, floatValue);
                else
                    store->SetString(key, value);
            } else if (*deleteCmd) {
                if (!store->HasKey(key)) return fail("no key " + quotedText(key) + " in " + savePath.string());
                store->DeleteKey(key);
            }
            if (FlushResult r = store->Flush(); !r.ok()) return fail(r.error);
            return 0;
        }
    } catch (const UsageError& e) {
        return usageError(e.what());
    } catch (const std::exception& e) {
        return fail(e.what());
    }
    return 0;
}

}  // namespace zandori::app
