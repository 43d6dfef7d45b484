#include "app/Cli.hpp"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cmath>
#include <filesystem>
#include <iostream>

#include "app/Numbers.hpp"
#include "app/Recording.hpp"
#include "app/ScriptRunner.hpp"
#include "engine/Quoting.hpp"
#include "engine/World.hpp"
#include "engine/content/ContentCheck.hpp"
#include "engine/content/JsonContent.hpp"
#include "engine/prefs/SqlitePreferencesStore.hpp"
#include "game/GameTypes.hpp"

namespace zandori::app {

namespace fs = std::filesystem;

namespace {

fs::path defaultContent() {
    if (const char* env = std::getenv("ZANDORI_ASSETS"); env && *env) return env;
    return ZANDORI_DEFAULT_ASSETS;
}

int fail(const std::string& message) {
    std::cerr << "zandori: " << message << "\n";
    return 1;
}

/// Opens a save for the save command. A damaged save is reported, not silently replaced.
std::unique_ptr<SqlitePreferencesStore> openSave(const fs::path& path, bool mustExist, std::string& error) {
    if (mustExist && !fs::exists(path)) {
        error = "no save at " + path.string();
        return nullptr;
    }
    auto opened = SqlitePreferencesStore::open(path);
    if (!opened.store) {
        error = opened.error;
        return nullptr;
    }
    if (!opened.warnings.empty()) {
        error = opened.warnings.front();
        return nullptr;
    }
    return std::move(opened.store);
}

std::string valueText(const PrefValue& v) {
    switch (v.index()) {
        case 0: return std::to_string(std::get<0>(v));
        case 1: {
            // The shortest text that reads back as the same float.
            char buf[32];
            auto [end, ec] = std::to_chars(buf, buf + sizeof buf, std::get<1>(v));
            return ec == std::errc{} ? std::string(buf, end) : std::string("nan");
        }
        default: return std::get<2>(v);
    }
}

// Simulated time for `play`: a finite number up to a day, so a run always ends.
CLI::Validator playSeconds() {
    constexpr double kMostSeconds = 86400;
    return CLI::Validator(
        [](std::string& text) -> std::string {
            double v = 0;
            const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
            if (ec != std::errc{} || end != text.data() + text.size() || !std::isfinite(v) || v < 0 || v > kMostSeconds)
                return "expected seconds from 0 to 86400, got \"" + shortened(text) + "\"";
            return {};
        },
        "SECONDS");
}

// Headless play: the world from build index 0 for a stretch of simulated time,
// with scene loads, warnings, errors and popups printed as they happen.
int play(const fs::path& content, const fs::path& save, double seconds, const std::string& recordTo) {
    game::registerGameTypes();
    std::shared_ptr<JsonContent> provider;
    try {
        provider = std::make_shared<JsonContent>(content);
    } catch (const std::exception& e) {
        return fail(e.what());
    }
    if (provider->buildList().empty()) return fail("the build list of " + content.string() + " is empty");
    auto opened = SqlitePreferencesStore::open(save);
    if (!opened.store) return fail(opened.error);
    World world;
    world.log().setSink([](const LogLine& line) {
        const bool shown = line.level != LogLevel::Debug || line.text.rfind("Loaded scene", 0) == 0 ||
                           line.text.rfind("Popup", 0) == 0;
        if (shown) std::cout << "[" << toString(line.level) << "] " << line.text << std::endl;
    });
    for (const auto& w : opened.warnings) world.log().warning(w);
    opened.store->setWarningSink([&world](std::string_view w) { world.log().warning(w); });
    world.setPrefs(std::move(opened.store));
    world.setContent(provider);
    std::unique_ptr<Recorder> recorder;
    if (!recordTo.empty()) {
        // A recorded run reads the wall clock once, so its replay sees the same dates.
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        world.device().setLocalClock(local, world.clocks().realTime);
        RunStart start{contentHash(content), World::Options{}.randomSeed, world.realFrameTime(), "",
                       world.prefs().entries()};
        char text[32];
        std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
        start.clock = text;
        try {
            recorder = std::make_unique<Recorder>(world, recordTo, start);
        } catch (const std::exception& e) {
            return fail(e.what());
        }
    }
    try {
        world.loadSceneNow(provider->buildList().front());
    } catch (const std::exception& e) {
        return fail(e.what());
    }
    const double until = world.clocks().realTime + seconds;
    while (world.clocks().realTime < until - 1e-9 && !world.device().quitRequested()) world.frame();
    if (recorder) {
        std::string error;
        if (!recorder->finish(error)) return fail(error);
    }
    if (FlushResult r = world.prefs().Flush(); !r.ok()) return fail(r.error);
    std::cout << "played " << world.clocks().frameCount << " frames, " << world.clocks().realTime
              << " s; scene " << world.activeSceneName() << (world.device().quitRequested() ? " (quit)" : "") << "\n";
    return 0;
}

}  // namespace

int runCli(int argc, char** argv) {
    CLI::App app{"Zandori: the car game, headless"};
    app.require_subcommand(1);
    std::string content = defaultContent().string();
    std::string save;

    auto* playCmd = app.add_subcommand("play", "play the game from the loading scene, headless");
    double seconds = 30;
    playCmd->add_option("--seconds", seconds, "simulated seconds to play, 0 to 86400")->check(playSeconds());
    playCmd->add_option("--save", save, "the save file");
    playCmd->add_option("--content", content, "the content folder")->check(CLI::ExistingDirectory);
    std::string recordTo;
    playCmd->add_option("--record", recordTo, "write the run's inputs to a recording");

    auto* replayCmd = app.add_subcommand("replay", "replay a recording headless");
    std::string recording;
    bool check = false;
    replayCmd->add_option("file", recording, "the recording")->required();
    replayCmd->add_flag("--check", check, "compare the state with the recorded one, every second and at the end");
    replayCmd->add_option("--content", content, "the content folder")->check(CLI::ExistingDirectory);

    auto* runCmd = app.add_subcommand("run", "run scenario scripts");
    std::vector<std::string> files;
    runCmd->add_option("files", files, "scenario scripts")->required();
    runCmd->add_option("--save", save, "a save file instead of a fresh memory store");
    runCmd->add_option("--content", content, "the content folder")->check(CLI::ExistingDirectory);

    auto* saveCmd = app.add_subcommand("save", "inspect and edit a save");
    saveCmd->require_subcommand(1);
    saveCmd->add_option("--save", save, "the save file");
    auto* listCmd = saveCmd->add_subcommand("list", "every key: TYPE KEY VALUE");
    std::string key, type, value;
    auto* getCmd = saveCmd->add_subcommand("get", "print one value");
    getCmd->add_option("key", key)->required();
    auto* setCmd = saveCmd->add_subcommand("set", "set one value");
    setCmd->add_option("type", type)->required()->check(CLI::IsMember({"int", "float", "string"}));
    setCmd->add_option("key", key)->required();
    setCmd->add_option("value", value)->required();
    auto* deleteCmd = saveCmd->add_subcommand("delete", "delete one key");
    deleteCmd->add_option("key", key)->required();
    for (auto* sub : {listCmd, getCmd, setCmd, deleteCmd}) sub->add_option("--save", save, "the save file");

    auto* scenesCmd = app.add_subcommand("scenes", "content tools");
    scenesCmd->require_subcommand(1);
    auto* checkCmd = scenesCmd->add_subcommand("check", "load every scene, prefab and asset");
    checkCmd->add_option("--content", content, "the content folder")->check(CLI::ExistingDirectory);

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e);
    }
    const fs::path savePath = save.empty() ? defaultSavePath() : fs::path(save);

    try {
        if (*playCmd) return play(content, savePath, seconds, recordTo);
        if (*replayCmd) return replay(ReplayOptions{recording, content, check}, std::cout, std::cerr);
        if (*runCmd) {
            RunOptions opts{content, save.empty() ? std::nullopt : std::optional<fs::path>(savePath)};
            ScriptRunner runner(opts, std::cout);
            return runner.run(files);
        }
        if (*checkCmd) {
            game::registerGameTypes();
            const ContentReport report = checkContent(content);
            for (const auto& e : report.errors) std::cout << e << "\n";
            for (const auto& w : report.warnings) std::cout << "warning: " << w << "\n";
            const auto count = [](size_t n, const char* what) {
                return std::to_string(n) + " " + what + (n == 1 ? "" : "s");
            };
            const std::string warnings = report.warnings.empty() ? "" : ", " + count(report.warnings.size(), "warning");
            if (!report.errors.empty()) {
                std::cout << count(report.errors.size(), "error") << warnings << "\n";
                return 1;
            }
            std::cout << "content in " << content << ": no errors" << warnings << "\n";
            return 0;
        }
        if (*saveCmd) {
            std::string error;
            auto store = openSave(savePath, !*setCmd, error);
            if (!store) return fail(error);
            if (*listCmd) {
                for (const auto& e : store->entries())
                    std::cout << typeName(e.type()) << " " << e.key << " " << valueText(e.value) << "\n";
            } else if (*getCmd) {
                for (const auto& e : store->entries())
                    if (e.key == key) {
                        std::cout << valueText(e.value) << "\n";
                        return 0;
                    }
                return fail("no key " + key + " in " + savePath.string());
            } else if (*setCmd) {
                if (type == "int") {
                    int32_t v;
                    if (!parseInt32(value, v)) return fail("\"" + value + "\" is not a 32-bit integer");
                    store->SetInt(key, v);
                } else if (type == "float") {
                    float v;
                    if (!parseFloat(value, v)) return fail("\"" + value + "\" is not a number");
                    store->SetFloat(key, v);
                } else {
                    store->SetString(key, value);
                }
            } else if (*deleteCmd) {
                if (!store->HasKey(key)) return fail("no key " + key + " in " + savePath.string());
                store->DeleteKey(key);
            }
            if (FlushResult r = store->Flush(); !r.ok()) return fail(r.error);
            return 0;
        }
    } catch (const std::exception& e) {
        return fail(e.what());
    }
    return 0;
}

}  // namespace zandori::app
