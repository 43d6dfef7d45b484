/*
 * Checks what a user is told after mistyping a command line: standard error names the wrong word
 * and points to the help closest to the mistake. An unknown command leads to the list of commands
 * at that level, while a bad option or argument leads to the help of the command it was given to.
 * These cases exit with 2 and need no content folder, since they are refused before any work
 * starts.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "CliTestSupport.hpp"

namespace zandori::app {
namespace {

using ::testing::HasSubstr;
using testing::captured;
using testing::Outcome;

TEST(CommandManners, AnUnknownCommandIsNamedWithTheCommandsThereAre) {
    struct Case {
        std::vector<std::string> args;
        std::string says;
    };
    // The two fly rows check the start and the end of one message, so the commands listed between
    // them may change freely. With -v in front, fly must still be found as the command. In a
    // group, both words are named and only that group's commands are offered.
    const std::vector<Case> cases = {
        {{"fly"}, "zandori: unknown command 'fly'\nThe commands: help, play, replay, run, save, scenes,"},
        {{"fly"}, " new\nRun 'zandori help' for the usage.\n"},
        {{"-v", "fly", "--content", "x"}, "zandori: unknown command 'fly'\n"},
        {{"save", "frob"}, "zandori: unknown command 'save frob'\nThe save commands: list, get, set, delete\n"
                           "Run 'zandori help save' for the usage.\n"},
        {{"new", "level"}, "zandori: unknown command 'new level'\nThe new commands: mission\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        const Outcome o = captured(c.args);
        EXPECT_EQ(o.code, 2);
        EXPECT_THAT(o.err, HasSubstr(c.says));
        // The list of commands is part of the error here, so it must not go to standard output as
        // `help` would send it.
        EXPECT_EQ(o.out, "");
    }
}

TEST(CommandManners, AMistakeInsideACommandPointsToThatCommandsHelp) {
    struct Case {
        std::vector<std::string> args;
        std::string says;
    };
    // The help named is that of the full command, so a mistake in `scenes check` does not lead to
    // the help for `scenes`. The last two rows leave out required arguments.
    const std::vector<Case> cases = {
        {{"play", "--bogus"}, "zandori: unknown option '--bogus' for play\nRun 'zandori help play' for its options.\n"},
        {{"scenes", "check", "extra"}, "zandori: unexpected 'extra' for scenes check\n"
                                       "Run 'zandori help scenes check' for its options.\n"},
        {{"save", "set", "int"}, "Run 'zandori help save set' for its options.\n"},
        {{"new", "mission"}, "zandori: new mission: name is required\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        const Outcome o = captured(c.args);
        EXPECT_EQ(o.code, 2);
        EXPECT_THAT(o.err, HasSubstr(c.says));
    }
    // And that help is there, for a command in a group too.
    const Outcome help = captured({"help", "save", "set"});
    EXPECT_EQ(help.code, 0);
    EXPECT_THAT(help.out, HasSubstr("Usage: zandori save set"));
    EXPECT_THAT(captured({"help", "new", "mission"}).out, HasSubstr("Usage: zandori new mission"));
    // Help for a subcommand that does not exist is itself a usage error.
    EXPECT_EQ(captured({"help", "save", "nothing"}).code, 2);
}

}  // namespace
}  // namespace zandori::app
