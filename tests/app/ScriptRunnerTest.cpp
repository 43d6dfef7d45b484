#include <gtest/gtest.h>

#include <sstream>

#include "../game/GameTestSupport.hpp"
#include "app/Script.hpp"
#include "app/ScriptRunner.hpp"

namespace zandori::app {
namespace {

using game::testing::ContentDir;

class Runner : public ::testing::Test {
protected:
    Runner() {
        content.scene("Room", R"({"objects": [
            {"name": "Label", "components": [{"type": "Text", "text": "hello"}]},
            {"name": "Go", "components": [{"type": "Button", "interactable": false}]}
        ]})");
    }
    std::string script(const std::string& name, const std::string& text) {
        const auto path = content.path() / name;
        std::ofstream(path) << text;
        return path.string();
    }
    int run(const std::vector<std::string>& files) {
        ScriptRunner runner(RunOptions{content.path(), std::nullopt}, out);
        return runner.run(files);
    }
    std::vector<std::string> lines() const {
        std::vector<std::string> v;
        std::istringstream in(out.str());
        for (std::string l; std::getline(in, l);) v.push_back(l);
        return v;
    }
    ContentDir content;
    std::ostringstream out;
};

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
    EXPECT_EQ(l[1], "FAIL " + f + ":3: expected text \"bye\", got \"hello\"");
    EXPECT_EQ(l[2], "FAIL " + f + ":4: the button \"Go\" is not interactable");
    EXPECT_EQ(l[3], "ERROR " + f + ":5: no object at \"Nowhere\"");
    EXPECT_EQ(l[4], "ok " + f + ":7");
    EXPECT_EQ(l[5], "2 passed, 3 failed");
}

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
    EXPECT_EQ(l[1], "FAIL " + f + ":4: expected color [0.6,0.25,1,1], got [0.5,0.25,1.0,1.0]");
    EXPECT_EQ(l[2], "ERROR " + f + ":5: Text has no field \"nosuch\"");
}

TEST(ScriptWords, QuotesAndCommentsSplitAsWritten) {
    std::vector<std::string> words;
    std::vector<size_t> ends;
    std::string error;
    ASSERT_TRUE(splitWords(R"(expect log "say \"hi\" # not a comment" # comment)", words, ends, error));
    EXPECT_EQ(words, (std::vector<std::string>{"expect", "log", "say \"hi\" # not a comment"}));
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
                          "expect pref float volume 0.25\n"
                          "expect no-pref coins\n");
    EXPECT_EQ(run({f}), 1);
    const auto l = lines();
    ASSERT_EQ(l.size(), 6u) << out.str();
    EXPECT_EQ(l[0], "ERROR " + f + ":1: \"12abc\" is not a 32-bit integer");
    EXPECT_EQ(l[1], "ERROR " + f + ":2: \"99999999999\" is not a 32-bit integer");
    EXPECT_EQ(l[2], "ERROR " + f + ":3: \"0.5x\" is not a number");
    EXPECT_EQ(l[5], "2 passed, 3 failed");
}

}  // namespace
}  // namespace zandori::app
