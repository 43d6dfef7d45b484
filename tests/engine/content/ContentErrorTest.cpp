/*
 * Checks the exact wording of the errors and warnings that broken scene files give, and that a
 * failed load leaves the world as it was. Most tests write a scene into a temporary folder, open
 * it afresh and then either load it, which throws on a bad file, or call checkScene, which returns
 * lists of errors and warnings. An error text names the file, then a JSON pointer to the faulty
 * value or the parser's line and column, then what was expected. The last test keeps one world
 * running while other scenes fail to load into it.
 */
#include <gmock/gmock.h>

#include "ContentFixture.hpp"

namespace zandori::testing {
namespace {

// Turns a scene text into the message it produces, so that a test can compare plain strings.
class ContentErrors : public ContentTest {
protected:
    /// Loads scene S written as `text`; the error it gives, or "(loaded)".
    std::string errorOf(const std::string& text) {
        // Each call overwrites the same file, so S.json always holds the latest text, and a test
        // may still run checkScene on it after the call.
        folder.scene("S", text);
        open();  // a fresh cache for every file
        try {
            // Only ContentError is caught. Another kind of exception leaves this helper and fails
            // the test, instead of passing for a content error.
            world.loadSceneNow("S");
        } catch (const ContentError& e) {
            return e.what();
        }
        // No expected message equals this text, so a bad file that is accepted shows up as a
        // mismatch.
        return "(loaded)";
    }
    // Wraps a bare array as the scene's "objects" value, which is why the pointers in the expected
    // messages start with /objects.
    std::string errorOfObjects(const std::string& objects) { return errorOf(R"({"objects": )" + objects + "}"); }
};

// Goes through wrong values, references, event calls and object keys, with one small scene for
// each message.
TEST_F(ContentErrors, EachNamesTheFileThePointerAndWhatWasExpected) {
    // Each scene must hold exactly one problem. A second one would add a count such as "(and 2
    // more problems)" to the text and break the exact comparison.
    struct Case {
        const char* objects;
        const char* message;
    };
    // Pointer indexes start at 0, so where a Receiver stands before Everything the fault lies
    // under components/1. The number cases sit outside their type's range: 3000000000 is above the
    // largest 32-bit integer, 2147483647, the enumeration value 2147483648 is one above it, and
    // 1e300 is far beyond a float's limit of about 3.4e38. The event cases depend on what the
    // called operation takes: Ping takes no argument, SetText takes a string, and a call without a
    // component is the object's SetActive, which takes a boolean.
    const Case cases[] = {
        {R"([{"name": "A", "components": [{"type": "Nope"}]}])",
         R"(S.json: /objects/0/components/0/type: unknown component type "Nope")"},
        {R"([{"name": "A", "components": [{"type": "Everything", "nope": 1}]}])",
         R"(S.json: /objects/0/components/0/nope: Everything has no field "nope")"},
        {R"([{"name": "A", "components": [{"type": "Everything", "count": "six"}]}])",
         R"(S.json: /objects/0/components/0/count: expected an integer, got "six")"},
        {R"([{"name": "A", "components": [{"type": "Everything", "count": 1.5}]}])",
         R"(S.json: /objects/0/components/0/count: expected an integer, got 1.5)"},
        {R"([{"name": "A", "components": [{"type": "Everything", "count": 3000000000}]}])",
         R"(S.json: /objects/0/components/0/count: expected an integer from -2147483648 to 2147483647, got 3000000000)"},
        {R"([{"name": "A", "components": [{"type": "Everything", "speed": 1e300}]}])",
         R"(S.json: /objects/0/components/0/speed: expected a number within the range of a float, got 1e+300)"},
        {R"([{"name": "A", "components": [{"type": "Everything", "v3": [1, 2]}]}])",
         R"(S.json: /objects/0/components/0/v3: expected a vector [x, y, z], got [1,2])"},
        {R"([{"name": "A", "components": [{"type": "Everything", "color": [1, 0, "red"]}]}])",
         R"(S.json: /objects/0/components/0/color/2: expected a number, got "red")"},
        {R"([{"name": "A", "components": [{"type": "Everything", "mode": "Fly"}]}])",
         R"(S.json: /objects/0/components/0/mode: expected one of "Idle", "Drive", "Drift", got "Fly")"},
        {R"([{"name": "A", "components": [{"type": "Everything", "mode": 2147483648}]}])",
         R"(S.json: /objects/0/components/0/mode: expected an enumeration number from -2147483648 to 2147483647, got 2147483648)"},
        {R"([{"name": "A", "components": [{"type": "Everything", "mode": 1.5}]}])",
         R"(S.json: /objects/0/components/0/mode: expected an enumeration number, got 1.5)"},
        {R"([{"name": "A", "components": [{"type": "Everything", "entries": [{"nope": 1}]}]}])",
         R"(S.json: /objects/0/components/0/entries/0/nope: unknown field "nope")"},
        {R"([{"name": "A", "children": [{"name": "B", "components": [{"type": "Everything", "flag": 1}]}]}])",
         R"(S.json: /objects/0/children/0/components/0/flag: expected a boolean, got 1)"},
        // References
        {R"([{"name": "A", "components": [{"type": "Everything", "object": "Nowhere"}]}])",
         R"(S.json: /objects/0/components/0/object: no object at path "Nowhere")"},
        {R"([{"name": "A", "components": [{"type": "Everything", "where": "A/Missing/Child"}]}])",
         R"(S.json: /objects/0/components/0/where: no object at path "A/Missing/Child")"},
        {R"([{"name": "A", "components": [{"type": "Everything", "body": "A"}]}])",
         R"(S.json: /objects/0/components/0/body: "A" has no Rigidbody)"},
        {R"([{"name": "A", "components": [{"type": "Everything", "collider": "A#Rigidbody"}]}])",
         R"(S.json: /objects/0/components/0/collider: Rigidbody is not a Collider)"},
        {R"([{"name": "A", "components": [{"type": "Everything", "object": "A#Rigidbody"}]}])",
         R"(S.json: /objects/0/components/0/object: "#Rigidbody" picks a component, but this is an object path)"},
        {R"([{"name": "A", "components": [{"type": "Everything", "object": 5}]}])",
         R"(S.json: /objects/0/components/0/object: expected an object path, got 5)"},
        {R"([{"name": "A", "components": [{"type": "Everything", "object": "prefab:Nope"}]}])",
         R"(S.json: /objects/0/components/0/object: no prefab "Nope" (prefabs/Nope.json))"},
        // Events
        {R"([{"name": "A", "components": [{"type": "Receiver"},
              {"type": "Everything", "onDone": [{"target": "A", "component": "Receiver", "method": "Nope"}]}]}])",
         R"(S.json: /objects/0/components/1/onDone/0/method: Receiver has no operation "Nope")"},
        {R"([{"name": "A", "components": [
              {"type": "Everything", "onDone": [{"target": "A", "component": "Receiver", "method": "Ping"}]}]}])",
         R"(S.json: /objects/0/components/0/onDone/0/target: "A" has no Receiver)"},
        {R"([{"name": "A", "components": [{"type": "Receiver"}, {"type": "Everything",
              "onDone": [{"target": "A", "component": "Receiver", "method": "SetText", "arg": 5}]}]}])",
         R"(S.json: /objects/0/components/1/onDone/0/arg: expected a string, got 5)"},
        {R"([{"name": "A", "components": [{"type": "Receiver"}, {"type": "Everything",
              "onDone": [{"target": "A", "component": "Receiver", "method": "SetText"}]}]}])",
         R"(S.json: /objects/0/components/1/onDone/0/arg: SetText takes a string, and the call gives none)"},
        {R"([{"name": "A", "components": [{"type": "Receiver"}, {"type": "Everything",
              "onDone": [{"target": "A", "component": "Receiver", "method": "Ping", "arg": 1}]}]}])",
         R"(S.json: /objects/0/components/1/onDone/0/arg: the operation takes no argument, got 1)"},
        {R"([{"name": "A", "components": [{"type": "Receiver"}, {"type": "Everything",
              "onDone": [{"target": "A", "component": "Receiver", "method": "Ping", "arg": "$value"}]}]}])",
         R"(S.json: /objects/0/components/1/onDone/0/arg: "$value" passes a widget's value, and this event has none)"},
        {R"([{"name": "A", "components": [{"type": "Receiver"}, {"type": "Everything",
              "onToggle": [{"target": "A", "component": "Receiver", "method": "SetText", "arg": "$value"}]}]}])",
         R"(S.json: /objects/0/components/1/onToggle/0/arg: "$value" passes the widget's boolean, which SetText does not take)"},
        {R"([{"name": "A", "components": [{"type": "Everything", "onDone": [{"target": "A", "arg": "yes"}]}]}])",
         R"(S.json: /objects/0/components/0/onDone/0/arg: expected true or false for SetActive, got "yes")"},
        {R"([{"name": "A", "components": [{"type": "Everything", "onDone": [{"target": "A", "method": "Hide", "arg": true}]}]}])",
         R"(S.json: /objects/0/components/0/onDone/0/method: without a "component" the call is the object's SetActive, got "Hide")"},
        {R"([{"name": "A", "components": [{"type": "Everything", "onDone": [{"target": "B", "arg": true}]}]}])",
         R"(S.json: /objects/0/components/0/onDone/0/target: no object at path "B")"},
        // Objects
        {R"([{"tag": "Player"}])", R"(S.json: /objects/0: an object needs a "name")"},
        {R"([{"name": "A/B"}])", R"(S.json: /objects/0/name: a name may not contain '/' or '#')"},
        {R"([{"name": "A", "colour": [1, 0, 0]}])", R"(S.json: /objects/0/colour: unknown key "colour" of an object)"},
        {R"([{"name": "A", "layer": 40}])", R"(S.json: /objects/0/layer: expected a layer number from 0 to 31, got 40)"},
        {R"([{"name": "A", "rotation": [0, 90]}])", R"(S.json: /objects/0/rotation: expected Euler angles [x, y, z], got [0,90])"},
    };
    for (const Case& c : cases) {
        // The messages alone do not tell which scene was loaded, so a failure also prints the
        // scene's text.
        SCOPED_TRACE(c.objects);
        EXPECT_EQ(errorOfObjects(c.objects), c.message);
    }
}

// Text that is not JSON has no pointer to give, so the message carries the parser's line and
// column. Text that parses but has the wrong shape goes back to naming the value.
TEST_F(ContentErrors, MalformedFilesGiveTheParserPosition) {
    // The third line is four spaces and then {"name": "A",}. The comma after "A" is column 17, so
    // the brace found where a key should follow is column 18.
    EXPECT_EQ(errorOf("{\n  \"objects\": [\n    {\"name\": \"A\",}\n  ]\n}"),
              "S.json: line 3, column 18: syntax error while parsing object key - unexpected '}'; expected string literal");
    EXPECT_EQ(errorOf(""), "S.json: line 1, column 1: syntax error while parsing value - unexpected end of input; "
                           "expected '[', '{', or a literal");
    // Valid JSON, but the fault is the document's root, whose pointer is empty, so the message
    // goes straight from the file name to the expectation.
    EXPECT_EQ(errorOf("[]"), R"(S.json: expected a scene {"scene", "materials", "objects"}, got [])");
    EXPECT_EQ(errorOf(R"({"objects": [], "extra": 1})"), R"(S.json: /extra: unknown key "extra" of a scene)");
}

// A loader that stopped at the first problem could not give the count. The scene has three: an
// unknown type, a number for a boolean and an unknown key, so the message shows one and counts 2
// more.
TEST_F(ContentErrors, EveryProblemOfAFileIsCountedAndTheFirstShown) {
    EXPECT_EQ(errorOfObjects(R"([{"name": "A", "components": [{"type": "Nope"}, {"type": "Everything", "flag": 2}]},
                                 {"name": "B", "size": 1}])"),
              R"(S.json: /objects/0/components/0/type: unknown component type "Nope" (and 2 more problems))");
    // The file written by errorOfObjects is still in place. ElementsAre also fixes the order,
    // which is the order of the file here, and so settles which problem the exception shows first.
    EXPECT_THAT(content->checkScene("S").errors, ::testing::ElementsAre(
        R"(S.json: /objects/0/components/0/type: unknown component type "Nope")",
        R"(S.json: /objects/0/components/1/flag: expected a boolean, got 2)",
        R"(S.json: /objects/1/size: unknown key "size" of an object)"));
}

// A has faults in its fields, entries, calls and paths at once, and B has one bad field.
TEST_F(ContentErrors, OneCheckNamesEveryProblemOfEveryKind) {
    // Paths are judged beside wrong values; a component with a bad field still
    // counts as the target of a reference; every bad field, entry and call is named.
    folder.scene("S", R"({"objects": [
        {"name": "A", "components": [{"type": "Everything", "object": "Nowhere", "body": "B", "flag": 2, "count": "six",
            "entries": [{"count": "x"}, {"count": 1}, {"label": 5}],
            "onDone": [{"target": "B", "arg": "yes"}, {"target": "Gone", "arg": true}]}]},
        {"name": "B", "components": [{"type": "Rigidbody", "mass": "heavy"}]}]})");
    open();
    // Eight problems in no fixed order. The list is exact, so what is missing from it counts too:
    // entries/1 is valid and not named, and the body reference to B gives no error although the
    // mass of B's Rigidbody is wrong.
    EXPECT_THAT(content->checkScene("S").errors, ::testing::UnorderedElementsAre(
        R"(S.json: /objects/0/components/0/count: expected an integer, got "six")",
        R"(S.json: /objects/0/components/0/entries/0/count: expected an integer, got "x")",
        R"(S.json: /objects/0/components/0/entries/2/label: expected a string, got 5)",
        R"(S.json: /objects/0/components/0/flag: expected a boolean, got 2)",
        R"(S.json: /objects/0/components/0/onDone/0/arg: expected true or false for SetActive, got "yes")",
        R"(S.json: /objects/0/components/0/onDone/1/target: no object at path "Gone")",
        R"(S.json: /objects/0/components/0/object: no object at path "Nowhere")",
        R"(S.json: /objects/1/components/0/mass: expected a number, got "heavy")"));
    EXPECT_THROW(world.loadSceneNow("S"), ContentError) << "a file with errors never loads";
    // A comes first in the file, so finding it here would mean that part of the scene had been
    // built before the load failed.
    EXPECT_EQ(world.findPath("A"), nullptr);
}

// The numbers tried all fit in 32 bits but match none of the three names, 0 to 2. One more than
// the largest of them, 2147483648, is an error in the table above, so the range decides between an
// error and a warning.
TEST_F(ContentErrors, AnEnumerationNumberWithoutANameLoadsAndCheckingWarnsOfIt) {
    // What an editor stores: the component decides what an unnamed number means.
    for (const int32_t number : {7, -1, 2147483647}) {
        SCOPED_TRACE(number);
        // The number is written without quotes. A string in this place is looked up among the
        // names and refused if it is not one of them.
        folder.scene("S", R"({"objects": [{"name": "A", "components": [{"type": "Everything", "mode": )" +
                              std::to_string(number) + "}]}]}");
        // Opened again on each pass, so that the check reads the number just written and not the
        // scene of the pass before.
        open();
        // Checking only reports; the load further down must then succeed with the same file.
        const ContentReport report = content->checkScene("S");
        EXPECT_THAT(report.errors, ::testing::IsEmpty());
        EXPECT_THAT(report.warnings, ::testing::ElementsAre(
            "S.json: /objects/0/components/0/mode: " + std::to_string(number) +
            R"( names no value of this enumeration (0 "Idle", 1 "Drive", 2 "Drift"); the component gets the number as it is)"));
        world.loadSceneNow("S");
        // Cast back to an integer because the value has no name to compare with. It must arrive
        // unchanged, neither clamped nor replaced by a default.
        EXPECT_EQ(static_cast<int32_t>(component<Everything>("A").mode), number);
    }
    // 2 is Drift, the last of the three names, so the warning depends on the value and not on
    // writing a number instead of a name.
    folder.scene("S", R"({"objects": [{"name": "A", "components": [{"type": "Everything", "mode": 2}]}]})");
    open();
    EXPECT_THAT(content->checkScene("S").warnings, ::testing::IsEmpty()) << "a named number is fine";
}

// Follows a running scene through three failed loads: one made at once, one asked for during play
// and one of a scene that the build list does not have.
TEST_F(ContentErrors, ABadSceneNeverCostsTheRunningOne) {
    // Both scenes are in the build list, so Bad fails because of its content and not because its
    // name is unknown.
    folder.write("scenes/build.json", R"(["Good", "Bad"])");
    load(R"([{"name": "Keep", "components": [{"type": "Receiver"}]}])", "Good");
    // The bad path is only found by resolving references: it must still be caught
    // before the old scene is unloaded.
    folder.scene("Bad", R"({"objects": [{"name": "X", "components": [{"type": "Everything", "object": "Y"}]}]})");
    // The immediate load reports to its caller by throwing, and the world must stay usable
    // afterwards.
    EXPECT_THROW(world.loadSceneNow("Bad"), ContentError);
    EXPECT_EQ(world.activeSceneName(), "Good");
    // An assertion that ends the test, because the next line follows the pointer.
    ASSERT_NE(world.findPath("Keep"), nullptr);
    // Being found is not enough: a world that had begun to unload could still hold the object but
    // have switched it off.
    EXPECT_TRUE(world.findPath("Keep")->activeInHierarchy());
    // X itself is valid and only its reference fails, so this shows that no object of the bad
    // scene was left behind.
    EXPECT_EQ(world.findPath("X"), nullptr);

    // A load asked for during a frame reports the error in the log instead.
    world.LoadScene("Bad");
    // LoadScene only asks for the change; the load is tried, and its error logged, while this
    // frame runs. No exception reaches the caller.
    world.frame();
    EXPECT_TRUE(world.log().contains("no object at path \"Y\""));
    EXPECT_NE(world.findPath("Keep"), nullptr);
    // Bad has failed twice by now but the count is 1: the failure that loadSceneNow threw is not
    // included.
    EXPECT_EQ(world.failedSceneLoads(), 1) << "counted, so whoever runs the world can tell";
    world.LoadScene("Missing");
    // No frame has run since the request, so a name that is not in the build list is counted as
    // soon as LoadScene is called.
    EXPECT_EQ(world.failedSceneLoads(), 2);
}

}  // namespace
}  // namespace zandori::testing
