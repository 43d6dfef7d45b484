/*
 * Drives the command line in-process and checks three things about a run: its exit code, its
 * standard output and its standard error. The fixture gives each test a content folder of its own,
 * and tests fill it with scenes, scripts or a save before they run commands on it. Calls within a
 * test share state only through the files in that folder, so a value set by one command and read
 * by the next has been through the save file. Exit codes split the outcomes: 0 for success, 1 for
 * a command that was understood but failed, 2 for a command line that was refused.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "../game/GameTestSupport.hpp"
#include "CliTestSupport.hpp"

namespace zandori::app {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::StartsWith;

using testing::captured;
using testing::Outcome;

class Cli : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture object for each test, so scenes and saves from one test
    // cannot show up in another.
    game::testing::ContentDir dir;
    // Only names the path. The file exists once a command has written it, which lets tests check
    // that a refused command left nothing behind.
    std::string save() const { return (dir.path() / "save.db").string(); }
    std::string content() const { return dir.path().string(); }
    // Parent folders are made first because an ofstream does not create them. The stream is a
    // temporary, so the file is flushed and closed before the path is returned.
    std::string write(const std::string& relative, const std::string& text) const {
        const fs::path p = dir.path() / relative;
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
        return p.string();
    }
};

TEST_F(Cli, SaveCommandsEditAndReadTheStore) {
    EXPECT_EQ(captured({"save", "set", "int", "coins", "250", "--save", save()}).code, 0);
    EXPECT_EQ(captured({"save", "set", "float", "MasterVolume", "0.5", "--save", save()}).code, 0);
    EXPECT_EQ(captured({"save", "set", "string", "UnlockedPlayer3", "Purchased", "--save", save()}).code, 0);
    // Lines come in key order, not in the order of the sets above. Capitals sort before small
    // letters, so MasterVolume and UnlockedPlayer3 precede coins.
    EXPECT_EQ(captured({"save", "list", "--save", save()}).out,
              "float MasterVolume 0.5\nstring UnlockedPlayer3 \"Purchased\"\nint coins 250\n");
    EXPECT_EQ(captured({"save", "get", "coins", "--save", save()}).out, "250\n");
    EXPECT_EQ(captured({"save", "get", "UnlockedPlayer3", "--save", save()}).out, "Purchased\n") << "get prints it bare";
    EXPECT_EQ(captured({"save", "delete", "coins", "--save", save()}).code, 0);
    // Asking for a deleted key is a failure with a message, not an empty line and exit 0, so a
    // script can tell the two apart.
    const Outcome missing = captured({"save", "get", "coins", "--save", save()});
    EXPECT_EQ(missing.code, 1);
    EXPECT_THAT(missing.err, StartsWith("zandori: no key \"coins\""));
}

/// Reads a `save list` line back as a program would: TYPE, then a bare word or a
/// JSON string for the key, then the value (a JSON string for strings).
struct ListEntry {
    // For strings the value is the decoded text; for int and float it stays exactly as printed, so
    // tests compare it without rounding.
    std::string type, key, value;
};
// Splits by position, since both key and value may hold spaces. It needs a well-formed line: a
// type, one space, a key that closes its quote if it opens one, one space, the value. In `int
// coins 250` afterType is 3 and keyEnd ends at 9, so the key is the 9 - 3 - 1 = 5 characters from
// position 4.
ListEntry readListLine(const std::string& line) {
    ListEntry e;
    const size_t afterType = line.find(' ');
    e.type = line.substr(0, afterType);
    size_t keyEnd = afterType + 1;
    if (line[keyEnd] == '"') {
        // A backslash skips the character after it, so the escaped quote in "quote\"in" does not
        // end the key early.
        for (++keyEnd; line[keyEnd] != '"'; ++keyEnd)
            if (line[keyEnd] == '\\') ++keyEnd;
        // Steps past the closing quote, so that the substring holds both quotes and parses as a
        // JSON string. For the key "quote\"in" after `string `, keyEnd becomes 18 and the length
        // is 18 - 6 - 1 = 11.
        ++keyEnd;
        e.key = nlohmann::json::parse(line.substr(afterType + 1, keyEnd - afterType - 1)).get<std::string>();
    } else {
        keyEnd = line.find(' ', keyEnd);
        e.key = line.substr(afterType + 1, keyEnd - afterType - 1);
    }
    EXPECT_EQ(line[keyEnd], ' ') << line;
    // Takes the rest of the line whole, so spaces inside the value survive.
    e.value = line.substr(keyEnd + 1);
    if (e.type == "string") e.value = nlohmann::json::parse(e.value).get<std::string>();
    return e;
}

TEST_F(Cli, SaveListLinesReadBackToTheSameKeysAndValues) {
    // Each row strains the format in its own way: spaces, quotes and backslashes, line breaks and
    // tabs, a leading # with an empty value, and letters outside ASCII. An unescaped line break
    // would split its entry in two when the output is read by line.
    const std::vector<std::pair<std::string, std::string>> strings = {
        {"Achievement Unlocked: Drift King", "two words"},
        {"quote\"in", "back\\slash \"quoted\""},
        {"lines", "one\ntwo\tthree"},
        {"#hash", ""},
        {"ünï", "çödé"},
    };
    for (const auto& [k, v] : strings) ASSERT_EQ(captured({"save", "set", "string", k, v, "--save", save()}).code, 0) << k;
    // The value starts with a dash, yet must be taken as a number and not as an option.
    ASSERT_EQ(captured({"save", "set", "int", "with space", "-7", "--save", save()}).code, 0);
    ASSERT_EQ(captured({"save", "set", "float", "f", "0.1", "--save", save()}).code, 0);

    const std::string out = captured({"save", "list", "--save", save()}).out;
    EXPECT_THAT(out, HasSubstr("string \"Achievement Unlocked: Drift King\" \"two words\"\n"));
    // Quoting is decided for the key alone: a plain word stays bare even though the string value
    // beside it is quoted and escaped.
    EXPECT_THAT(out, HasSubstr("string lines \"one\\ntwo\\tthree\"\n"));
    EXPECT_THAT(out, HasSubstr("int \"with space\" -7\n"));
    std::map<std::string, ListEntry> read;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        ListEntry e = readListLine(line);
        read[e.key] = e;
    }
    // Five strings and two numbers make 7 entries. The map merges equal keys, so two lines that
    // read back to the same key would leave the count short.
    ASSERT_EQ(read.size(), strings.size() + 2) << out;
    for (const auto& [k, v] : strings) {
        EXPECT_EQ(read[k].type, "string") << k;
        EXPECT_EQ(read[k].value, v) << k;
    }
    EXPECT_EQ(read["with space"].value, "-7");
    EXPECT_EQ(read["f"].value, "0.1");
}

TEST_F(Cli, NoArgumentsHelpAndVersionPrintAndSucceed) {
    // An empty list still gives the program its own name as the first argument, as a shell would,
    // so this is `zandori` typed alone.
    for (const std::vector<std::string>& args : {std::vector<std::string>{}, {"help"}, {"--help"}}) {
        const Outcome o = captured(args);
        EXPECT_EQ(o.code, 0);
        EXPECT_THAT(o.out, HasSubstr("Usage: zandori"));
        for (const char* command : {"play", "run", "save", "scenes", "help"}) EXPECT_THAT(o.out, HasSubstr(command));
        EXPECT_THAT(o.out, HasSubstr("zandori save list|get KEY|set TYPE KEY VALUE|delete KEY"));
        EXPECT_EQ(o.err, "");
    }
    const Outcome play = captured({"help", "play"});
    EXPECT_EQ(play.code, 0);
    EXPECT_THAT(play.out, HasSubstr("Usage: zandori play"));
    EXPECT_THAT(play.out, HasSubstr("(default: 30)"));
    EXPECT_THAT(play.out, HasSubstr("0 to 86400"));

    const Outcome version = captured({"--version"});
    EXPECT_EQ(version.code, 0);
    // MatchesRegex must match the whole output, so anything printed before the name or after the
    // one line break fails.
    EXPECT_THAT(version.out, ::testing::MatchesRegex("zandori [0-9]+\\.[0-9]+\\.[0-9]+\n"));
}

TEST_F(Cli, UsageErrorsGoToStandardErrorAndExitTwo) {
    const std::string emptyFolder = (dir.path() / "empty").string();
    fs::create_directories(emptyFolder);
    // Makes a folder that is not empty but holds no .zs file, for the `run` case that must still
    // find no scripts there.
    write("notes/readme.txt", "not a script");
    struct Case {
        std::vector<std::string> args;
        // Text that standard error must contain somewhere after the `zandori: ` prefix.
        std::string says;
    };
    // The seconds rows separate three refusals: text that is no number ("2s" and the empty string
    // included), nan and inf, and numbers outside 0 to 86400. 1e999 is too large for a double and
    // must still be reported as out of range, in the user's own spelling. For saves, 99999999999
    // exceeds a 32-bit int, and 1e39 fits a double but passes the largest float, about 3.4e38.
    const std::vector<Case> cases = {
        {{"fly"}, "fly"},
        {{"play", "--bogus"}, "--bogus"},
        {{"play", "--seconds", "abc"}, "--seconds: \"abc\" is not a number"},
        {{"play", "--seconds", "nan"}, "--seconds: nan is not a finite number"},
        {{"play", "--seconds", "inf"}, "--seconds: inf is not a finite number"},
        {{"play", "--seconds", "-1"}, "--seconds: -1 is out of range (0 to 86400)"},
        {{"play", "--seconds", "86401"}, "--seconds: 86401 is out of range (0 to 86400)"},
        {{"play", "--seconds", "1e999"}, "--seconds: 1e999 is out of range (0 to 86400)"},
        {{"play", "--seconds", "1e300"}, "--seconds: 1e300 is out of range (0 to 86400)"},
        {{"play", "--seconds", "86400.5"}, "--seconds: 86400.5 is out of range (0 to 86400)"},
        {{"play", "--seconds", "2s"}, "--seconds: \"2s\" is not a number"},
        {{"play", "--seconds", ""}, "--seconds: \"\" is not a number"},
        {{"save", "set", "int", "coins", "lots", "--save", save()}, "save set: \"lots\" is not a number"},
        {{"save", "set", "int", "coins", "99999999999", "--save", save()},
         "save set: 99999999999 is out of range (-2147483648 to 2147483647)"},
        {{"save", "set", "int", "coins", "1.5", "--save", save()}, "save set: 1.5 is not an integer"},
        {{"save", "set", "float", "v", "nan", "--save", save()}, "save set: nan is not a finite number"},
        {{"save", "set", "float", "v", "1e39", "--save", save()}, "save set: 1e39 is out of range (a 32-bit float"},
        {{"save", "set", "string", "", "x", "--save", save()}, "save set: the key is empty"},
        {{"save", "set", "double", "coins", "1", "--save", save()}, "double"},
        {{"save"}, "subcommand"},
        {{"scenes", "check", "--content", (dir.path() / "nowhere").string()}, "nowhere"},
        {{"run"}, "run: give the scenario scripts"},
        {{"run", emptyFolder, "--content", content()}, "no scenario scripts (*.zs) in " + emptyFolder},
        {{"run", (dir.path() / "notes").string(), "--content", content()}, "no scenario scripts (*.zs) in"},
        {{"help", "fly"}, "help: no command \"fly\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        const Outcome o = captured(c.args);
        EXPECT_EQ(o.code, 2);
        EXPECT_THAT(o.err, StartsWith("zandori: "));
        EXPECT_THAT(o.err, HasSubstr(c.says));
        // A caller that pipes the output on must not receive error text as if it were a result.
        EXPECT_EQ(o.out, "");
    }
    // Several rows name this save path, so the values have to be checked before the file is
    // created.
    EXPECT_FALSE(fs::exists(save())) << "a refused command line writes no save";
}

// These command lines are well formed, so they give 1 and not 2: what fails is the save or the
// content they point to.
TEST_F(Cli, FailedCommandsExitOne) {
    const std::string damaged = write("damaged.db", "this is not a save");
    struct Case {
        std::vector<std::string> args;
        const char* why;
    };
    const std::vector<Case> cases = {
        {{"save", "list", "--save", (dir.path() / "none.db").string()}, "no save there"},
        {{"save", "list", "--save", damaged}, "a damaged save"},
        {{"save", "delete", "coins", "--save", damaged}, "a damaged save"},
        {{"play", "--content", content(), "--save", save()}, "an empty build list"},
    };
    for (const auto& c : cases) {
        const Outcome o = captured(c.args);
        EXPECT_EQ(o.code, 1) << c.why;
        EXPECT_THAT(o.err, StartsWith("zandori: ")) << c.why;
    }
    EXPECT_FALSE(fs::exists(dir.path() / "none.db")) << "looking creates nothing";
}

TEST_F(Cli, ScenesCheckReportsEveryBadFileAndWarnings) {
    // One scene earns a warning and the other an error. Both must be reported by a single run, so
    // the check cannot stop at the first problem.
    dir.buildList({"Good", "Bad"});
    dir.scene("Good", R"({"objects": [{"name": "A", "components": [{"type": "KavroBigBanner", "SelectBannerType": 7}]}]})");
    dir.scene("Bad", R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})");
    const Outcome bad = captured({"scenes", "check", "--content", content()});
    EXPECT_EQ(bad.code, 1);
    EXPECT_THAT(bad.out, HasSubstr("Bad.json: /objects/0/components/0/type: unknown component type \"Nope\"\n"));
    EXPECT_THAT(bad.out, HasSubstr("warning: Good.json: /objects/0/components/0/SelectBannerType: 7 names no value"));
    EXPECT_THAT(bad.out, HasSubstr("1 error, 1 warning\n"));

    // Replaces the broken scene with a valid one, so the warning about Good is the only finding
    // left.
    dir.scene("Bad", R"({"objects": []})");
    const Outcome warned = captured({"scenes", "check", "--content", content()});
    EXPECT_EQ(warned.code, 0) << "a warning alone does not fail the check";
    EXPECT_THAT(warned.out, HasSubstr(": no errors, 1 warning\n"));
}

TEST_F(Cli, ScenesCheckFailsOnContentThatCannotStart) {
    const Outcome empty = captured({"scenes", "check", "--content", content()});  // an empty build list, no scenes
    EXPECT_EQ(empty.code, 1);
    EXPECT_THAT(empty.out, HasSubstr("no scenes in"));
    EXPECT_THAT(empty.out, HasSubstr("build.json: the build list is empty"));
    // The summary must not claim success when the trouble lies in the folder as a whole and not in
    // one scene.
    EXPECT_THAT(empty.out, ::testing::Not(HasSubstr("no errors")));
}

TEST_F(Cli, RunGivenAFolderRunsItsScriptsInNameOrder) {
    dir.buildList({"Start"});
    dir.scene("Start", R"({"objects": []})");
    const std::string folder = (dir.path() / "scripts").string();
    // Written with b before a, so the order checked below cannot simply be the order of creation.
    // sub/c.zs shows that subfolders are searched too.
    for (const char* name : {"b.zs", "a.zs", "sub/c.zs"}) write(std::string("scripts/") + name, "load Start\nexpect scene Start\n");
    // Would fail if it were run, as there is no scene Nowhere. It shows that only .zs files count
    // as scripts.
    write("scripts/skipped.txt", "expect scene Nowhere\n");
    const Outcome o = captured({"run", folder, "--content", content()});
    EXPECT_EQ(o.code, 0) << o.out;
    const size_t a = o.out.find("ok " + folder + "/a.zs:2");
    const size_t b = o.out.find("ok " + folder + "/b.zs:2");
    const size_t c = o.out.find("ok " + folder + "/sub/c.zs:2");
    // Checked before comparing positions: npos is the largest size_t, so a missing b would
    // otherwise pass a < b.
    ASSERT_NE(a, std::string::npos) << o.out;
    ASSERT_NE(b, std::string::npos) << o.out;
    ASSERT_NE(c, std::string::npos) << o.out;
    EXPECT_LT(a, b);
    EXPECT_LT(b, c);
    EXPECT_THAT(o.out, HasSubstr("3 passed, 0 failed\n"));
}

// Adds a build list to the folder. Its first entry, Start, is the scene a run begins with, so each
// test writes Start before it plays. Next is listed but gets no scene file here, so a test that
// moves on to it has to add one.
class Play : public Cli {
protected:
    Play() { dir.buildList({"Start", "Next"}); }
    // Extra options go last, after the fixed ones. The save is the one the fixture names, so
    // values set before the run are seen by it.
    std::vector<std::string> args(const std::string& seconds, std::vector<std::string> more = {}) const {
        std::vector<std::string> a = {"play", "--seconds", seconds, "--content", content(), "--save", save()};
        a.insert(a.end(), more.begin(), more.end());
        return a;
    }
    // Reads through a separate `save get` run after play has ended, so the value comes from the
    // file. The result keeps the line break that get prints.
    std::string saved(const std::string& key) { return captured({"save", "get", key, "--save", save()}).out; }
};

TEST_F(Play, RunsTheFirstSceneOnTheSaveAndSumsUp) {
    // The interval of 1 fits inside the 2 seconds played, so the autosaver has time to act.
    dir.scene("Start", R"({"objects": [{"name": "Saver", "components": [{"type": "AutoSaver", "saveInterval": 1}]}]})");
    ASSERT_EQ(captured({"save", "set", "int", "coins", "250", "--save", save()}).code, 0);
    ASSERT_EQ(captured({"save", "set", "int", "Level", "3", "--save", save()}).code, 0);
    const Outcome o = captured(args("2"));
    EXPECT_EQ(o.code, 0) << o.err;
    EXPECT_THAT(o.out, HasSubstr("Loaded scene Start\n"));
    // The 120 frames over 2 s are 60 a second of simulated time. Coins and level come from the two
    // sets above; gems was not set and reads as 0.
    EXPECT_THAT(o.out, HasSubstr("played 2 s of simulated time (120 frames): scene Start, coins 250, gems 0, level 3\n"));
    EXPECT_THAT(o.out, ::testing::Not(HasSubstr("[debug]"))) << "debug lines stay hidden";
    EXPECT_THAT(o.err, ::testing::Not(HasSubstr("\r"))) << "no progress line off a terminal";
    // The test does not set this key itself, so finding it shows that the run wrote to the save.
    EXPECT_EQ(saved("PlayerLevel"), "1\n") << "the autosaver's flush reached the file";

    const Outcome verbose = captured(args("2", {"-v"}));
    EXPECT_THAT(verbose.out, HasSubstr("[debug] Auto-saving data...\n"));
}

// Zero is in the allowed range and means no frames at all, yet the first scene is still loaded and
// named in the summary.
TEST_F(Play, ZeroSecondsLoadsTheFirstSceneAndEndsAtOnce) {
    dir.scene("Start", R"({"objects": [{"name": "A"}]})");
    const Outcome o = captured(args("0"));
    EXPECT_EQ(o.code, 0) << o.err;
    EXPECT_THAT(o.out, HasSubstr("played 0 s of simulated time (0 frames): scene Start,"));
}

TEST_F(Play, ASceneThatFailsToLoadIsAnErrorAndEndsTheRun) {
    // Start loads well and then moves on to GameMenu, whose text color is a word that the loader
    // refuses. The failure therefore comes during the run, not at its start.
    dir.scene("Start", R"({"objects": [{"name": "Boot", "components": [{"type": "Loading", "MainMenuScene": "GameMenu"}]}]})");
    dir.scene("GameMenu", R"({"objects": [{"name": "A", "components": [{"type": "Text", "color": "red"}]}]})");
    // Replaces the fixture's list so that GameMenu is a known scene and fails on its content.
    dir.buildList({"Start", "Next", "GameMenu"});
    const Outcome o = captured(args("30"));
    EXPECT_EQ(o.code, 1);
    EXPECT_THAT(o.err, HasSubstr("[error] Scene 'GameMenu' couldn't be loaded: GameMenu.json: /objects/0/components/0/color"));
    EXPECT_THAT(o.err, HasSubstr("zandori: play stopped: a scene failed to load"));
    EXPECT_THAT(o.out, HasSubstr("scene Start,")) << "the summary still comes";
    EXPECT_THAT(o.out, ::testing::Not(HasSubstr("played 30 s"))) << "the run ended at the failure";
}

TEST_F(Play, ASignalEndsTheRunWithTheSaveFlushedAndTheSummary) {
    // Sets a key without flushing: only the end of the run writes it.
    dir.scene("Start", R"({"objects": [{"name": "Ads", "components": [{"type": "rurivezivads"}]}]})");
    for (const int sig : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(sig);
        // Clears the save from the previous signal, so the key found below was written by this
        // pass.
        fs::remove(save());
        std::atomic<bool> sent{false};
        // A second thread is needed because the call to play blocks this one until the run ends.
        std::thread stopper([&] {
            // Once play has taken the signal over, send it, as a terminal or a
            // process manager would; give up if that never happens.
            for (int i = 0; i < 10000; ++i) {
                struct sigaction now {};
                // A null new action only reads the current handler and changes nothing.
                sigaction(sig, nullptr, &now);
                // A signal sent while the default action is in place would kill the test process
                // itself, so the thread waits until play has installed a handler. It polls up to
                // 10000 times with 1 ms pauses, about 10 s or more.
                if (now.sa_handler != SIG_DFL) {
                    ::kill(::getpid(), sig);
                    sent = true;
                    return;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        });
        // The longest run allowed, so that the signal ends it and not the clock.
        const Outcome o = captured(args("86400"));
        // Joined before any check can leave the loop body: destroying a thread that is still
        // joinable ends the program. It also settles the value of sent.
        stopper.join();
        ASSERT_TRUE(sent);
        // An interrupted run counts as a normal end, so the code is 0.
        EXPECT_EQ(o.code, 0) << o.err;
        EXPECT_THAT(o.out, HasSubstr("interrupted after "));
        EXPECT_THAT(o.out, HasSubstr(": scene Start, coins 0, gems 0, level 1\n"));
        EXPECT_EQ(saved("OneTimeBanner"), "1\n");
        struct sigaction after {};
        sigaction(sig, nullptr, &after);
        EXPECT_EQ(after.sa_handler, SIG_DFL) << "the handler is gone with the run";
    }
}

}  // namespace
}  // namespace zandori::app
