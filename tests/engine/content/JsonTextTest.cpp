// Hostile JSON: nesting past any stack, repeated keys, numbers past a double, and
// inputs so long that quoting them would flood a message.
#include <gmock/gmock.h>

#include "ContentFixture.hpp"
#include "engine/content/JsonText.hpp"
#include "engine/content/Values.hpp"

namespace zandori::testing {
namespace {

using nlohmann::json;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// Exercises the reader alone, without a world. The JsonError that readJson throws is caught here
// as a ContentError.
std::string errorOf(const std::string& text, const std::string& label = "T.json") {
    try {
        readJson(text, label);
    } catch (const ContentError& e) {
        return e.what();
    }
    return "(read)";
}

// Wraps the inner text in the given number of levels, which does not count as a level itself:
// nested(2) gives [[1]], and with {"k": as the opening it gives {"k":{"k":1}}.
std::string nested(int levels, const std::string& open = "[", const std::string& close = "]",
                   const std::string& inner = "1") {
    std::string s;
    s.reserve(levels * (open.size() + close.size()) + inner.size());
    for (int i = 0; i < levels; ++i) s += open;
    s += inner;
    for (int i = 0; i < levels; ++i) s += close;
    return s;
}

TEST(ReadJson, NestingUpToTheLimitReadsAndOneLevelMoreIsRefusedWithItsPlace) {
    const json ok = readJson(nested(kJsonNestingLimit), "T.json");
    EXPECT_EQ(jsonNesting(ok), kJsonNestingLimit);
    // dumpJson writes no spaces, so the result must equal the input character for character.
    EXPECT_EQ(dumpJson(ok), nested(kJsonNestingLimit));

    // The object and the array under "a" are two levels, and the 127 nested arrays bring the total
    // to 129, one more than allowed.
    EXPECT_EQ(errorOf(R"({"a": [)" + nested(kJsonNestingLimit - 1) + "]}"),
              "T.json: /a/0" + [] {
                  // The pointer names the first container past the limit. Level 3 is /a/0, so
                  // level 129 needs 126 further steps, which is the limit minus 2.
                  std::string p;
                  for (int i = 0; i < kJsonNestingLimit - 2; ++i) p += "/0";
                  return p;
              }() + ": nested deeper than 128 levels");
}

// The refusal has to come while the text is being read, since building or walking this many levels
// by recursion could exhaust the stack. Arrays and objects both get a turn because their pointers
// grow from indexes and from keys. The label is not a plain file name here and must appear
// unchanged.
TEST(ReadJson, HundredThousandLevelsAreAnErrorNotACrash) {
    for (const auto& [open, close] : {std::pair{"[", "]"}, std::pair{R"({"k":)", "}"}}) {
        SCOPED_TRACE(open);
        const std::string e = errorOf(nested(100000, open, close), "levels.zs:3");
        EXPECT_THAT(e, StartsWith("levels.zs:3: /"));
        EXPECT_THAT(e, HasSubstr("nested deeper than 128 levels"));
        EXPECT_LT(e.size(), 500u) << "the pointer is cut, not 128 levels long";
    }
}

TEST(ReadJson, RepeatedKeysAndNumbersPastADoubleNameTheirPointer) {
    // A double ends near 1.8e308, so 1e400 cannot be stored and the message quotes it as it was
    // written. In a pointer the slash of the key "a/b" is escaped as ~1, while the quoted key
    // keeps it. A number that is the whole document has an empty pointer, so none is printed.
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {R"({"scene": "A", "scene": "B"})", R"(T.json: /scene: duplicate key "scene")"},
        {R"({"objects": [{"name": "A"}, {"name": "B", "tag": "x", "name": "C"}]})",
         R"(T.json: /objects/1/name: duplicate key "name")"},
        {R"({"a/b": 1, "a/b": 2})", R"(T.json: /a~1b: duplicate key "a/b")"},
        {R"({"objects": [{"components": [{"mass": 1e400}]}]})",
         "T.json: /objects/0/components/0/mass: expected a number within the range of a double, got 1e400"},
        {R"({"v": [1, 2, -1e400]})", "T.json: /v/2: expected a number within the range of a double, got -1e400"},
        {"1e400", "T.json: expected a number within the range of a double, got 1e400"},
    };
    for (const auto& c : cases) EXPECT_EQ(errorOf(c.text), c.message) << c.text;
    // The same key in two objects is no repetition.
    EXPECT_EQ(readJson(R"([{"k": 1}, {"k": 2}, {"o": {"k": 3}}])", "T.json").size(), 3u);
}

TEST(ReadJson, ARefusalSaysWhichProblemItIs) {
    using Problem = JsonError::Problem;
    // Syntax appears twice, for text that breaks off and for no text at all. The nesting case is
    // one level past the limit.
    const std::pair<std::string, Problem> cases[] = {
        {"[1, 2", Problem::Syntax},
        {"", Problem::Syntax},
        {nested(kJsonNestingLimit + 1), Problem::Nesting},
        {R"({"k": 1, "k": 2})", Problem::DuplicateKey},
        {"[1e400]", Problem::NumberRange},
    };
    for (const auto& [text, problem] : cases) {
        try {
            readJson(text, "T.json");
            // Reached when nothing was thrown; without it, input wrongly accepted would pass
            // unnoticed.
            ADD_FAILURE() << text << " was read";
        } catch (const JsonError& e) {
            // The nested case is 259 characters long, so failure output shows just the first 40.
            EXPECT_EQ(e.problem, problem) << text.substr(0, 40) << ": " << e.what();
        }
    }
}

TEST(ReadJson, HugeInputIsQuotedShortened) {
    // 1 << 20 is 1048576 characters, far above the 400 allowed for a whole message.
    const std::string huge(1 << 20, 'x');
    // The last input has a huge key and a huge number out of range, so both the pointer and the
    // quoted value have to be shortened.
    const std::string cases[] = {
        "{\"" + huge + "\": 1, \"" + huge + "\": 2}",  // a repeated key
        "[\"" + huge,                                  // a string that never ends
        "[1" + huge + "]",                             // a literal that is none
        "{\"" + huge + "\": 1" + std::string(1 << 20, '9') + "e400}",
    };
    for (const auto& text : cases) {
        const std::string e = errorOf(text);
        EXPECT_THAT(e, StartsWith("T.json: "));
        EXPECT_LT(e.size(), 400u) << e.substr(0, 400);
    }
}

TEST(ReadJson, ValidTextReadsAsTheLibraryReadsIt) {
    // 18446744073709551615 is the largest unsigned 64-bit integer; passing it through a double
    // would round it up by one. The string holds the same letter twice, once directly and once as
    // an escape, and both must decode alike.
    const std::string text = R"({"b": [1, -2, 3.5, 18446744073709551615, "é\u00e9", true, null, {}], "a": {"x": []}})";
    EXPECT_EQ(readJson(text, "T.json"), json::parse(text));
    // The array ends at column 6, so the stray 3 stands at column 8. Text after a complete value
    // is refused.
    EXPECT_THAT(errorOf("[1, 2] 3"), StartsWith("T.json: line 1, column 8: syntax error"));
}

TEST(DumpJson, AValueBuiltDeeperThanTheLimitIsNotWalked) {
    json v = 1;
    // Builds from the inside out, so no parser limit applies. The moves matter: copying would
    // duplicate the whole nested value in every round.
    for (int i = 0; i < 200000; ++i) {
        json a = json::array();
        a.push_back(std::move(v));
        v = std::move(a);
    }
    // A fixed text replaces the value, because writing it out level by level could exhaust the
    // stack.
    EXPECT_EQ(dumpJson(v), "(a value nested deeper than 128 levels)");
    EXPECT_EQ(describeJson(v), "a deeply nested array");
}

// Every file the loader reads goes through the same checks.
class JsonLimitsInContent : public ContentTest {};

TEST_F(JsonLimitsInContent, ScenesPrefabsAssetsAndTheBuildListRefuseRepeatedKeysAndDeepNesting) {
    folder.write("scenes/build.json", R"(["S"])");
    folder.scene("S", R"({"objects": [{"name": "A", "components": [{"type": "Everything", "count": 1, "count": 2}]}]})");
    folder.scene("Deep", R"({"objects": [{"name": "A", "components": [{"type": "Everything", "numbers": )" +
                              nested(100000) + "}]}]}");
    folder.scene("Far", R"({"objects": [{"name": "A", "components": [{"type": "Everything", "speed": 2e400}]}]})");
    folder.prefab("P", R"({"name": "P", "name": "Q"})");
    folder.asset("A", R"({"driftFactor": 1, "driftFactor": 2})");
    // Opening succeeds although several files are bad, because the build list is valid at this
    // point; the others are refused when they are checked.
    open();
    EXPECT_THAT(content->checkScene("S").errors,
                ::testing::ElementsAre(R"(S.json: /objects/0/components/0/count: duplicate key "count")"));
    EXPECT_THAT(content->checkScene("Far").errors,
                ::testing::ElementsAre("Far.json: /objects/0/components/0/speed: expected a number within the range "
                                       "of a double, got 2e400"));
    const auto deep = content->checkScene("Deep").errors;
    // ASSERT guards the deep[0] accesses below, and one error is expected however deep the text
    // goes.
    ASSERT_EQ(deep.size(), 1u);
    EXPECT_THAT(deep[0], StartsWith("Deep.json: /objects/0/components/0/numbers/0/0/"));
    EXPECT_THAT(deep[0], HasSubstr("nested deeper than 128 levels"));
    // Prefabs and assets carry their folder in the label, while scenes show the bare file name.
    EXPECT_THAT(content->checkPrefab("P").errors, ::testing::ElementsAre(R"(prefabs/P.json: /name: duplicate key "name")"));
    EXPECT_THAT(content->checkAsset("A", nullptr).errors,
                ::testing::ElementsAre(R"(resources/A.json: /driftFactor: duplicate key "driftFactor")"));
    EXPECT_THROW(world.loadSceneNow("S"), ContentError);

    folder.write("scenes/build.json", R"({"0": "S", "0": "T"})");
    // The constructor itself reads the build list, so it has to run inside the try. A list in the
    // form of an object with number keys goes through the same check for repeated keys.
    try {
        JsonContent again(folder.dir());
        ADD_FAILURE() << "a build list with a repeated key was read";
    } catch (const ContentError& e) {
        EXPECT_STREQ(e.what(), R"(build.json: /0: duplicate key "0")");
    }
}

TEST_F(JsonLimitsInContent, LongNamesInASceneAreQuotedShortened) {
    const std::string longKey(200000, 'k');
    const std::string longPath(200000, 'p');
    // The long text is in turn an unknown key of an object, a component type, a reference path and
    // an unknown field, because each is reported by a different message.
    const std::string cases[] = {
        R"({"objects": [{"name": "A", ")" + longKey + R"(": 1}]})",
        R"({"objects": [{"name": "A", "components": [{"type": ")" + longKey + R"("}]}]})",
        R"({"objects": [{"name": "A", "components": [{"type": "Everything", "object": ")" + longPath + R"("}]}]})",
        R"({"objects": [{"name": "A", "components": [{"type": "Everything", ")" + longKey + R"(": 1}]}]})",
    };
    for (const auto& text : cases) {
        folder.scene("S", text);
        open();
        const auto errors = content->checkScene("S").errors;
        // One error must come back before errors[0] can be read.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_THAT(errors[0], StartsWith("S.json: /objects/0"));
        // The limit covers the pointer as well as the quoted name, which matters where the long
        // key is itself part of the pointer.
        EXPECT_LT(errors[0].size(), 300u) << errors[0].substr(0, 300);
    }
}

}  // namespace
}  // namespace zandori::testing
