/*
 * Feeds short command scripts to ScriptRunner and compares the printed lines and the exit code
 * with the expected ones. A test writes its script into a temporary content directory, runs it by
 * path and splits the captured output, in which a verdict names its file and line and the totals
 * come last. The exit code is 0 when nothing failed, 1 when a command or check failed while
 * running, and 2 when a file was refused before it ran. A few tests need no runner: they check the
 * word splitter and the command table, the latter also against the documentation page.
 */
#include <algorithm>
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "../game/GameTestSupport.hpp"
#include "app/Script.hpp"
#include "app/ScriptCommands.hpp"
#include "app/ScriptRunner.hpp"

namespace zandori::app {
namespace {

using game::testing::ContentDir;

// GoogleTest builds a new fixture for each test, so the content directory and the captured output
// start empty every time and scripts of different tests may share a name.
class Runner : public ::testing::Test {
protected:
    // Room is the scene most scripts load. Go's button is not interactable on purpose: clicking it
    // gives a command that fails without being an `expect`.
    Runner() {
        content.scene("Room", R"({"objects": [
            {"name": "Label", "components": [{"type": "Text", "text": "hello"}]},
            {"name": "Go", "components": [{"type": "Button", "interactable": false}]}
        ]})");
    }
    // Returns the full path because the runner prints it in front of the line number, and the
    // tests build their expected lines from it. Writing the same name again replaces the old text,
    // which the loops over bad scripts rely on.
    std::string script(const std::string& name, const std::string& text) {
        const auto path = content.path() / name;
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the runner opens the file.
        std::ofstream(path) << text;
        return path.string();
    }
    // The files of one call share a runner and one line of totals; a second call starts a new
    // runner but still appends to `out`.
    int run(const std::vector<std::string>& files) {
        ScriptRunner runner(RunOptions{content.path(), std::nullopt}, out);
        return runner.run(files);
    }
    // The newline that ends the output adds no empty last entry, so the sizes asserted in the
    // tests are exact counts of printed lines, the totals included.
    std::vector<std::string> lines() const {
        std::vector<std::string> v;
        std::istringstream in(out.str());
        for (std::string l; std::getline(in, l);) v.push_back(l);
        return v;
    }
    ContentDir content;
    // Collects across calls of run(). A test that runs several scripts and counts lines has to
    // empty it in between with out.str("").
    std::ostringstream out;
};

// Covers the three verdicts in one script. A check that does not hold and a refused click are
// FAIL, a path that finds no object is ERROR, and both kinds count as failed: 2 ok, 2 FAIL and 1
// ERROR give "2 passed, 3 failed". Commands that simply succeed, here `load` and `pref set`, print
// nothing.
TEST_F(Runner, PrintsOkFailAndErrorLinesAndTheTotals) {
    const auto f = script("a.zs",
                          "load Room\n"
                          "expect text Label \"hello\"   # a comment\n"
                          "expect text Label \"bye\"\n"
                          "click Go\n"
                          "expect active Nowhere true\n"
                          "pref set int coins 5\n"
                          "expect pref int coins 5\n");
    EXPECT_EQ(run({f}), 1);
    const auto l = lines();
    ASSERT_EQ(l.size(), 6u) << out.str();
    EXPECT_EQ(l[0], "ok " + f + ":2");
    EXPECT_EQ(l[1], "FAIL " + f + ":3: expected Label text \"bye\", got \"hello\"");
    EXPECT_EQ(l[2], "FAIL " + f + ":4: the button \"Go\" is not interactable");
    EXPECT_EQ(l[3], "ERROR " + f + ":5: no object at \"Nowhere\"");
    EXPECT_EQ(l[4], "ok " + f + ":7");
    EXPECT_EQ(l[5], "2 passed, 3 failed");
}

TEST_F(Runner, FingersGoDownMoveAndLiftAndOnlyAFingerThatIsDownLifts) {
    const auto f = script("touch.zs",
                          "load Room\n"
                          "touch 0 10 20\n"
                          "touch 1 30 40\n"
                          "frames 1\n"
                          "touch 1 35 40\n"
                          "touch 1 up\n"
                          "touch 1 up\n"
                          "touch 7 up\n"
                          "frames 1\n");
    EXPECT_EQ(run({f}), 1);
    const auto l = lines();
    ASSERT_EQ(l.size(), 3u) << out.str();
    EXPECT_EQ(l[0], "ERROR " + f + ":7: finger 1 is not on the screen");
    EXPECT_EQ(l[1], "ERROR " + f + ":8: finger 7 is not on the screen");
}

// The second file would find the coins of the first if the store were shared, and its check would
// fail. The totals add up over both files, one passed check from each.
TEST_F(Runner, EachFileStartsWithAFreshWorldAndStore) {
    const auto a = script("a.zs", "pref set int coins 5\nload Room\nexpect scene Room\n");
    const auto b = script("b.zs", "expect no-pref coins\n");
    EXPECT_EQ(run({a, b}), 0);
    EXPECT_EQ(lines().back(), "2 passed, 0 failed");
}

TEST_F(Runner, AFileThatDoesNotParseRunsNothingAndExitsTwo) {
    struct Case {
        const char* text;
        const char* message;
    };
    for (const Case& c : {Case{"frobnicate\n", "unknown command \"frobnicate\""},
                          Case{"frames many\n", "frames: \"many\" is not an integer"},
                          Case{"expect text Label\n", "expect text takes 2 arguments, got 1"},
                          Case{"expect text Label \"open\n", "a quoted string is not closed"},
                          Case{"expect nonsense x\n", "unknown command \"expect nonsense\""}}) {
        out.str("");
        const auto f = script("bad.zs", std::string("load Room\n") + c.text);
        EXPECT_EQ(run({f}), 2) << c.text;
        const auto l = lines();
        ASSERT_EQ(l.size(), 2u) << out.str();
        EXPECT_EQ(l[0], "ERROR " + f + ":2: " + c.message);
        EXPECT_EQ(l[1], "0 passed, 1 failed");
    }
}

// Numbers inside JSON compare with a tolerance: 0.50001 passes against 0.5, while 0.6 does not.
// Whole and fractional spellings of a number are equal too, since the script's 1 matches the
// stored 1.0.
TEST_F(Runner, FieldsAreSetAndComparedAsJson) {
    const auto f = script("f.zs",
                          "load Room\n"
                          "set Label Text color [0.5, 0.25, 1, 1]\n"
                          "expect field Label Text color [0.50001, 0.25, 1, 1]\n"
                          "expect field Label Text color [0.6, 0.25, 1, 1]\n"
                          "set Label Text nosuch 1\n");
    EXPECT_EQ(run({f}), 1);
    const auto l = lines();
    ASSERT_EQ(l.size(), 4u) << out.str();
    EXPECT_EQ(l[0], "ok " + f + ":3");
    // The expected side is the script's own JSON without its spaces, so 1 stays 1; the other side
    // is read back from the component and shows 1.0.
    EXPECT_EQ(l[1], "FAIL " + f + ":4: expected Label Text color [0.6,0.25,1,1], got [0.5,0.25,1.0,1.0]");
    EXPECT_EQ(l[2], "ERROR " + f + ":5: Text has no field \"nosuch\"");
}

// The coin sits at x = 20 and the car at the origin, so the first three frames pick up nothing. A
// box 42 wide around x = 20 reaches from -1 to 41 and covers the car. The text turning to "1"
// shows that the changed size reached the physics and not just the component's field.
TEST_F(Runner, ASetColliderFieldReachesThePhysicsAtTheNextStep) {
    content.scene("Pickup", R"({"objects": [
        {"name": "CoinBar", "components": [{"type": "Text"}, {"type": "CoinBarController", "coinBarText": "CoinBar"}]},
        {"name": "Coin", "position": [20, 0, 0], "components": [
            {"type": "BoxCollider", "isTrigger": true}, {"type": "Items"}]},
        {"name": "Car", "tag": "Player", "components": [
            {"type": "Rigidbody", "useGravity": false}, {"type": "BoxCollider"}]}
    ]})");
    const auto f = script("p.zs", R"(load Pickup
frames 3
expect text CoinBar ""
set Coin BoxCollider size [42, 1, 1]
frames 3
expect text CoinBar "1"
)");
    EXPECT_EQ(run({f}), 0) << out.str();
}

// Inside quotes a backslash keeps the quote mark as a character and # has no special meaning;
// outside them # starts a comment only where a word would begin.
TEST(ScriptWords, QuotesAndCommentsSplitAsWritten) {
    std::vector<std::string> words;
    std::vector<size_t> ends;
    std::string error;
    ASSERT_TRUE(splitWords(R"(expect log "say \"hi\" # not a comment" # comment)", words, ends, error));
    EXPECT_EQ(words, (std::vector<std::string>{"expect", "log", "say \"hi\" # not a comment"}));
    // The same vectors are passed again and still hold the first result. Three words here also
    // mean that splitWords replaces their content; appending would give six.
    ASSERT_TRUE(splitWords("call A#Text X", words, ends, error));
    EXPECT_EQ(words.size(), 3u) << "a # inside a word is not a comment";
}

}  // namespace
}  // namespace zandori::app

namespace zandori::app {
namespace {

TEST_F(Runner, StoreValuesMustBeWholeNumbersOfTheirType) {
    const auto f = script("p.zs",
                          "pref set int coins 12abc\n"
                          "pref set int coins 99999999999\n"
                          "pref set float volume 0.5x\n"
                          "pref set float volume 0.25\n"
                          "expect pref float volume nan\n"
                          "expect no-pref coins\n");
    EXPECT_EQ(run({f}), 2);
    const auto l = lines();
    ASSERT_EQ(l.size(), 5u) << out.str();
    EXPECT_EQ(l[0], "ERROR " + f + ":1: pref set: \"12abc\" is not a 32-bit integer");
    EXPECT_EQ(l[1], "ERROR " + f + ":2: pref set: \"99999999999\" is not a 32-bit integer");
    EXPECT_EQ(l[2], "ERROR " + f + ":3: pref set: \"0.5x\" is not a finite number");
    EXPECT_EQ(l[3], "ERROR " + f + ":5: expect pref: \"nan\" is not a finite number");
    EXPECT_EQ(l[4], "0 passed, 4 failed");
}

}  // namespace
}  // namespace zandori::app

namespace zandori::app {
namespace {

TEST_F(Runner, NumbersAreCheckedWhenTheFileIsParsed) {
    // Each of these once hung the runner, passed a check on NaN, or leaked the
    // library's own words ("stod") into the message.
    struct Case {
        const char* line;
        const char* message;
    };
    // Two hundred arrays inside one another, well past the limit of 128 levels named in the
    // message.
    const std::string deep = std::string(200, '[') + std::string(200, ']');
    // A number outside its range is quoted as the script wrote it, 1e9 and not 1000000000. A whole
    // number too large for 64 bits is still reported as out of range, not as something that is no
    // integer. For touch and print, which have two forms each, the message ends with the usage of
    // both.
    for (const Case& c : {Case{"advance inf", "advance: \"inf\" is not a finite number"},
                          Case{"framerate inf", "framerate: \"inf\" is not a finite number"},
                          Case{"framerate 1e300", "framerate: 1e300 is out of range (1 to 1000)"},
                          Case{"framerate 0", "framerate: 0 is out of range (1 to 1000)"},
                          Case{"advance 1e9", "advance: 1e9 is out of range (0 to 3600)"},
                          Case{"frames 99999999999999999999", "frames: 99999999999999999999 is out of range (0 to 1000000)"},
                          Case{"frames -1", "frames: -1 is out of range (0 to 1000000)"},
                          Case{"timescale nan", "timescale: \"nan\" is not a finite number"},
                          Case{"timescale -1", "timescale: -1 is out of range (0 to 100)"},
                          Case{"move Label nan nan nan", "move: \"nan\" is not a finite number"},
                          Case{"expect volume nan", "expect volume: \"nan\" is not a finite number"},
                          Case{"expect position Label 1 2 3 -1", "expect position: -1 is out of range (0 to 10000000)"},
                          Case{"expect active Label yes", "expect active takes true or false, got \"yes\""},
                          Case{"clock 2026-13-45", "clock: expected \"YYYY-MM-DD HH:MM:SS\", got \"2026-13-45\""},
                          Case{"set Label Text color [1, 2", "set: not a JSON value: \"[1, 2\""},
                          Case{"set Label Text color {\"r\": 1, \"r\": 2}", "set: /r: duplicate key \"r\""},
                          Case{"set Label Text color [1e400]", "set: not a JSON value: \"[1e400]\""},
                          Case{"touch 100 5 5", "touch: 100 is out of range (0 to 99) (usage: touch ID X Y | touch ID up)"},
                          Case{"touch 1 down", "touch takes 3 arguments, got 2 (usage: touch ID X Y | touch ID up)"},
                          Case{"print Label Text", "print takes 1 argument, got 2 (usage: print PATH | print PATH TYPE FIELD)"}}) {
        out.str("");
        const auto f = script("bad.zs", std::string("load Room\n") + c.line + "\n");
        EXPECT_EQ(run({f}), 2) << c.line;
        const auto l = lines();
        ASSERT_EQ(l.size(), 2u) << out.str();
        EXPECT_EQ(l[0], "ERROR " + f + ":2: " + c.message);
    }
    out.str("");
    const auto f = script("deep.zs", "expect field Label Text text " + deep + "\n");
    EXPECT_EQ(run({f}), 2);
    EXPECT_EQ(lines().at(0), "ERROR " + f + ":1: expect field: the JSON value is nested deeper than 128 levels");
}

// Without the object and the property in the message, a reader would have to open the script to
// see what was compared. The position line also states the tolerance of 0.001 that applies when
// the script gives none.
TEST_F(Runner, FailLinesNameWhatTheyChecked) {
    const auto f = script("names.zs",
                          "load Room\n"
                          "deactivate Label\n"
                          "expect visible Label true\n"
                          "expect interactable Go true\n"
                          "expect position Label 1 2 3\n"
                          "set Label Text text \"x\"   # the comment is not part of the value\n"
                          "expect field Label Text text \"y\"\n");
    EXPECT_EQ(run({f}), 1);
    const auto l = lines();
    ASSERT_EQ(l.size(), 5u) << out.str();
    EXPECT_EQ(l[0], "FAIL " + f + ":3: expected Label visible true, got false");
    EXPECT_EQ(l[1], "FAIL " + f + ":4: expected Go interactable true, got false");
    EXPECT_EQ(l[2], "FAIL " + f + ":5: expected Label position 1 2 3 (within 0.001), got 0 0 0");
    EXPECT_EQ(l[3], "FAIL " + f + ":7: expected Label Text text \"y\", got \"x\"");
}

// The comparison takes the angle between two orientations, so -270 and 90 degrees about the same
// axis are equal. With a tolerance of 5 degrees, 80 is 10 away from 90 and fails, while 86 is 4
// away and passes.
TEST_F(Runner, RotationsCompareAsPosesNotAsEulerText) {
    const auto f = script("turn.zs",
                          "load Room\n"
                          "rotate Label 0 90 0\n"
                          "expect rotation Label 0 90 0\n"
                          "expect rotation Label 0 -270 0\n"
                          "expect rotation Label 0 80 0 5\n"
                          "expect rotation Label 0 86 0 5\n");
    EXPECT_EQ(run({f}), 1);
    const auto l = lines();
    ASSERT_EQ(l.size(), 5u) << out.str();
    EXPECT_EQ(l[0], "ok " + f + ":3");
    EXPECT_EQ(l[1], "ok " + f + ":4");
    // rfind with position 0 tests only the start of the line, so more text may follow the measured
    // angle.
    EXPECT_EQ(l[2].rfind("FAIL " + f + ":5: expected Label rotation 0 80 0 (within 5 degrees), got 0 90 0, 10 degrees off", 0), 0u)
        << l[2];
    EXPECT_EQ(l[3], "ok " + f + ":6");
}

// Successful print and dump lines leave the count at 0 passed. The exit code 1 comes from the last
// command alone, whose unknown field is an error like in any other command.
TEST_F(Runner, PrintAndDumpShowStateWithoutCountingAsChecks) {
    const auto f = script("look.zs",
                          "load Room\n"
                          "move Label 1 2 3\n"
                          "deactivate Go\n"
                          "print Label\n"
                          "print Label Text text\n"
                          "dump\n"
                          "print Label Text nosuch\n");
    EXPECT_EQ(run({f}), 1);
    const auto l = lines();
    ASSERT_EQ(l.size(), 7u) << out.str();
    EXPECT_EQ(l[0], "print " + f + ":4: Label: position 1 2 3, rotation 0 0 0, active true, visible true, "
                    "components [Text]");
    EXPECT_EQ(l[1], "print " + f + ":5: Label Text text = \"hello\"");
    EXPECT_EQ(l[2], "dump " + f + ":6: scene Room");
    EXPECT_EQ(l[3], "  Label [Text]");
    EXPECT_EQ(l[4], "  Go (inactive) [Button]");
    EXPECT_EQ(l[5], "ERROR " + f + ":7: Text has no field \"nosuch\"");
    EXPECT_EQ(l[6], "0 passed, 1 failed");
}

TEST_F(Runner, AHugeValueIsQuotedShortInEveryMessage) {
    // Long enough that a message quoting it whole would bury the rest of the report.
    const std::string huge(100000, 'x');
    // A line that cannot parse stops the file, so each goes in one of its own.
    const std::pair<std::string, std::string> cases[] = {
        {"clock \"" + huge + "\"", "clock: expected \"YYYY-MM-DD HH:MM:SS\", got \"xxx"},
        {"frames 1" + std::string(100000, '0'), "frames: 1000000000000"},
        {"pref set int coins " + huge, "pref set: \"xxx"},
        {"load Room\nclick " + huge, "no object at \"xxx"},
        {"load Room\nclick Go", "the button \"Go\" is not interactable"},  // the short ones stay whole
        {"load Room\nexpect log \"" + huge + "\"", "expected a log line with \"xxx"},
        {"load Room\nexpect no-log \"\"", "expected no log line with \"\", got"},
        {"load Room\nexpect log-count \"" + huge + "\" 2", "expected 2 log lines with \"xxx"},
        {"load Room\nset Label " + huge + " text \"a\"", "no component type \"xxx"},
        {"load Room\nset Label Text " + huge + " \"a\"", "Text has no field \"xxx"},
        {"load Room\nexpect field Label Text " + huge + " \"a\"", "Text has no field \"xxx"},
        {"load Room\ncall Label Text " + huge, "Text has no operation \"xxx"},
        {"load Room\npref set string name " + huge + "\nexpect pref string name " + huge + "y",
         "expected name = string \"...xxx"},
        {"load Room\nexpect text Label \"" + huge + "\"", "expected Label text \"xxx"},
        {"load Room\nset Label Text text \"" + huge + "\"\nexpect text Label \"" + huge + "y\"", "expected Label text \"...xxx"},
    };
    // Some cases are refused while parsing and others fail while running, so the exit code is not
    // compared. Where two long strings differ only at their end, the expected message starts with
    // "...", because the excerpt must show the part near the difference; their common start would
    // look the same on both sides.
    for (const auto& [text, message] : cases) {
        SCOPED_TRACE(message);
        out.str("");
        run({script("long.zs", text + "\n")});
        const auto l = lines();
        ASSERT_GE(l.size(), 2u);
        // The totals are the last line, so the message is the one before it.
        const std::string& said = l[l.size() - 2];
        EXPECT_NE(said.find(message), std::string::npos) << said.substr(0, 300);
        // The limit covers the whole line, the script's path included.
        EXPECT_LT(said.size(), 400u) << said.substr(0, 300);
    }
}

// The first two lines are valid, 2028 being a leap year. The other four are refused: 30 February,
// 31 April, hour 24, and 29 February 2100, since a year divisible by 100 but not by 400 has no
// leap day.
TEST_F(Runner, AClockThatIsNoDayAndAScriptWithoutEndAreRefused) {
    const auto f = script("clock.zs",
                          "clock \"2026-02-28 23:59:59\"\n"
                          "clock \"2028-02-29 12:00:00\"\n"
                          "clock \"2026-02-30 12:00:00\"\n"
                          "clock \"2026-04-31 12:00:00\"\n"
                          "clock \"2026-12-24 24:00:00\"\n"
                          "clock \"2100-02-29 00:00:00\"\n");
    EXPECT_EQ(run({f}), 2);
    const auto l = lines();
    ASSERT_EQ(l.size(), 5u) << out.str();
    for (size_t i = 0; i < 4; ++i) EXPECT_NE(l[i].find(":" + std::to_string(i + 3) + ": clock: expected"), std::string::npos) << l[i];

    out.str("");
    // This device never ends and never yields a newline, so the reader has to stop at a size limit
    // instead of waiting for the end of a file or of a line.
    EXPECT_EQ(run({"/dev/zero"}), 2);
    EXPECT_EQ(lines().front(), "ERROR /dev/zero: the script runs past 64 MiB");
}

// Checks the rules the table has to keep when a form is added: something to run, a summary, and a
// usage text that no other form shares.
TEST(CommandTable, EveryFormHasARunnerAndAUniqueUsage) {
    std::set<std::string> seen;
    for (const CommandForm& f : commandTable()) {
        EXPECT_NE(f.run, nullptr) << f.name;
        EXPECT_FALSE(f.summary.empty()) << f.name;
        EXPECT_TRUE(seen.insert(f.usage()).second) << "two forms read the same: " << f.usage();
        // A JSON value takes the words it needs; what follows it must be plain words, all required.
        const auto json = std::find_if(f.args.begin(), f.args.end(), [](const ArgSpec& a) { return a.kind == ArgKind::Json; });
        if (json != f.args.end())
            for (auto a = json + 1; a != f.args.end(); ++a) {
                // With a single JSON value and only required words behind it, the number of words
                // after the value is fixed, so a line can be divided in just one way. A second
                // JSON value or an optional word would make the end of the value ambiguous.
                EXPECT_NE(a->kind, ArgKind::Json) << f.name << ": one JSON value per form";
                EXPECT_FALSE(a->optional) << f.name << ": nothing optional after a JSON value";
            }
    }
}

}  // namespace
}  // namespace zandori::app

namespace zandori::app {
namespace {

// Ties the documentation to the table: adding a form or changing its usage fails here until the
// page has the same text, written as code.
TEST(CommandTable, TheScriptPageListsEveryForm) {
    std::ifstream in(std::string(ZANDORI_TESTS_DIR) + "/../docs/scenarios.md");
    ASSERT_TRUE(in) << "docs/scenarios.md is missing";
    std::stringstream page;
    page << in.rdbuf();
    std::string text = page.str();
    // The page escapes the alternatives' bars inside its tables.
    for (size_t at; (at = text.find("\\|")) != std::string::npos;) text.replace(at, 2, "|");
    // Only the opening backtick is part of the search, so the page may continue the code span
    // after the usage.
    for (const CommandForm& f : commandTable())
        EXPECT_NE(text.find("`" + f.usage()), std::string::npos) << "docs/scenarios.md does not list " << f.usage();
}

}  // namespace
}  // namespace zandori::app
