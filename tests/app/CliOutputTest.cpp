// What the command line writes reaches where it goes, or the command fails:
// standard output is flushed and checked at the end of every command. And a
// save named by nothing is a mistake, not the player's default save.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "../game/GameTestSupport.hpp"
#include "CliTestSupport.hpp"
#include "engine/prefs/PrefsTestSupport.hpp"

namespace zandori::app {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using testing::captured;
using testing::Outcome;
using testing::runZandori;

// Gives the commands a small game to run: one scene whose AutoSaver has an interval of 1, with the
// save kept in the same scratch folder.
class CliOutput : public ::testing::Test {
protected:
    CliOutput() {
        dir.buildList({"Start"});
        dir.scene("Start", R"({"objects": [{"name": "Saver", "components": [{"type": "AutoSaver", "saveInterval": 1}]}]})");
    }
    std::string save() const { return (dir.path() / "save.db").string(); }
    std::string content() const { return dir.path().string(); }

    game::testing::ContentDir dir;
};

TEST_F(CliOutput, AnOutputThatCannotBeWrittenFailsTheCommand) {
    // The save and the recording are made with a working output first, so the failures below come
    // from the output alone and not from a missing input.
    ASSERT_EQ(captured({"save", "set", "int", "coins", "250", "--save", save()}).code, 0);
    const std::string recording = (dir.path() / "run.zrec").string();
    ASSERT_EQ(captured({"play", "--seconds", "1", "--content", content(), "--save", save(), "--record", recording}).code,
              0);
    const std::vector<std::vector<std::string>> commands = {
        {"save", "list", "--save", save()},
        {"save", "get", "coins", "--save", save()},
        {"scenes", "check", "--content", content()},
        {"replay", recording, "--check", "--headless", "--content", content()},
        {"play", "--seconds", "1", "--content", content(), "--save", save()},
        {"help"},
        {"--version"},
    };
    const fs::path errFile = dir.path() / "stderr.txt";
    for (const auto& args : commands) {
        SCOPED_TRACE(args.front());
        // Standard output is redirected in a child process, which leaves the test's own streams
        // alone. /dev/full opens normally but refuses writes, and short output sits in a buffer
        // until it is flushed, so the error may surface only at that point. Standard error goes to
        // a file the parent can read.
        const int code = test::runInChild([&] {
            CHILD_CHECK(std::freopen("/dev/full", "w", stdout) != nullptr);
            CHILD_CHECK(std::freopen(errFile.c_str(), "w", stderr) != nullptr);
            return runZandori(args);
        });
        const std::string err = test::readFile(errFile);
        EXPECT_EQ(code, 1) << err;
        EXPECT_THAT(err, HasSubstr("zandori: cannot write standard output"));
    }
    EXPECT_EQ(captured({"save", "get", "coins", "--save", save()}).out, "250\n") << "play still saved";
}

TEST_F(CliOutput, AnEmptySaveNameIsRefusedBeforeAnySaveIsTouched) {
    const char* kept = std::getenv("XDG_DATA_HOME");
    // The value is copied because setenv may invalidate the pointer from getenv. Afterwards `kept`
    // serves only to tell whether the variable was set.
    const std::string before = kept ? kept : "";
    // This folder does not exist yet, so a command that fell back to the default save would give
    // itself away by creating it.
    const fs::path home = dir.path() / "home";
    ::setenv("XDG_DATA_HOME", home.c_str(), 1);
    // The temporary stream closes at the end of the statement, so the script is complete before
    // `run` reads it.
    std::ofstream(dir.path() / "ok.zs") << "pref set int coins 3\n";
    const std::vector<std::vector<std::string>> commands = {
        {"play", "--seconds", "1", "--content", content(), "--save", ""},
        {"play", "--bot", "--content", content(), "--save", ""},
        {"run", (dir.path() / "ok.zs").string(), "--content", content(), "--save", ""},
        {"save", "list", "--save", ""},
        {"save", "set", "int", "coins", "1", "--save", ""},
        {"save", "--save", "", "delete", "coins"},
    };
    for (const auto& args : commands) {
        SCOPED_TRACE(args[0] + " " + args[1]);
        const Outcome o = captured(args);
        EXPECT_EQ(o.code, 2);
        EXPECT_THAT(o.err, HasSubstr("zandori: --save: the file name is empty"));
        EXPECT_EQ(o.out, "");
    }
    EXPECT_FALSE(fs::exists(home)) << "the default save was left alone";
    // A variable that was unset is removed again, since setting it to an empty string would leave
    // a different environment for later tests.
    if (kept)
        ::setenv("XDG_DATA_HOME", before.c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");
}

}  // namespace
}  // namespace zandori::app
