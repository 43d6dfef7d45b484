/*
 * Covers single values turned into JSON and back, and the check of a whole content folder. The
 * Values tests load a scene where A has its fields filled and B is both the target of A's
 * references and a spare component to read into; writeValue and readValue are then run on fields
 * found through the type registry. The CheckContent tests write folders with known faults and
 * compare the report's errors and warnings. Those tests use no fixture, because checkContent makes
 * its own worlds and refuses to run while another one exists.
 */
#include <gmock/gmock.h>

#include "ContentFixture.hpp"
#include "engine/content/ContentCheck.hpp"
#include "engine/content/Values.hpp"

namespace zandori::testing {
namespace {

using nlohmann::json;

/// Equal, with numbers within 1e-4 (what `expect field` allows).
bool near(const json& a, const json& b) {
    // Both sides are compared as doubles, so an integer 7 matches 7.0, and a float that was
    // rounded on the way still matches.
    if (a.is_number() && b.is_number()) return std::abs(a.get<double>() - b.get<double>()) < 1e-4;
    if (a.is_array() && b.is_array()) {
        // Checked before the loop, which would otherwise read past the end of a shorter b.
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (!near(a[i], b[i])) return false;
        return true;
    }
    if (a.is_object() && b.is_object()) {
        if (a.size() != b.size()) return false;
        // With equal sizes, finding each key of a in b is enough to show that the key sets match.
        // contains comes first because indexing a const json with a missing key is undefined.
        for (const auto& [k, v] : a.items())
            if (!b.contains(k) || !near(v, b[k])) return false;
        return true;
    }
    // Strings, booleans and nulls must match exactly, and values of different kinds, such as a
    // number and a string, come out unequal.
    return a == b;
}

// B owns one of each component that A's references and events ask for. Its own Everything lists no
// fields and so starts from the constructed values.
class Values : public ContentTest {
protected:
    void SetUp() override {
        // Written before the scene is loaded, since an entry of A names "prefab:Coin".
        folder.prefab("Coin", R"({"name": "Coin"})");
        folder.scene("S", R"({
            "materials": { "Paint0": { "color": [1, 0, 0, 1] } },
            "objects": [
                { "name": "A", "components": [ {
                    "type": "Everything", "flag": true, "speed": 2.5, "precise": 0.25, "label": "hi",
                    "v2": [1, 2], "v3": [1, 2, 3], "v4": [1, 2, 3, 4], "color": [0.5, 0.25, 1], "turn": [0, 0, 90],
                    "mode": "Drift", "object": "B", "where": "B/Child", "body": "B", "collider": "B#SphereCollider",
                    "paint": "Paint0", "numbers": [3, 1, 2], "entries": [ { "count": 2, "label": "x", "object": "prefab:Coin" } ],
                    "onDone": [ { "target": "B", "component": "Receiver", "method": "SetText", "arg": "go" },
                                { "target": "B", "arg": false } ],
                    "onSlide": [ { "target": "B", "component": "Receiver", "method": "SetNumber", "arg": "$value" } ],
                    "onToggle": [ { "target": "B", "component": "Receiver", "method": "Take", "arg": "A" } ]
                } ] },
                { "name": "B", "components": [ { "type": "BoxCollider" }, { "type": "SphereCollider" },
                                               { "type": "Rigidbody" }, { "type": "Receiver" }, { "type": "Everything" } ],
                  "children": [ { "name": "Child" } ] }
            ]
        })");
        open();
        world.loadSceneNow("S");
    }
    // Neither lookup is checked for null, so the name must be a registered field of Everything.
    const FieldInfo& field(const std::string& name) { return *TypeRegistry::instance().find("Everything")->findField(name); }
    // Turns one field into JSON by way of its type description and its address. access is handed
    // the Component base, hence the cast before the call.
    json written(Everything& e, const std::string& name) {
        const FieldInfo& f = field(name);
        return writeValue(*f.type, f.access(static_cast<Component*>(&e)));
    }
};

TEST_F(Values, WriteGivesWhatAFileWouldSay) {
    auto& a = component<Everything>("A");
    // Some results differ from the scene text. count was never listed and gives its constructed 7,
    // color gains its alpha of 1, and the argument "A" comes back as "A#Everything" because the
    // stored value is a component and not an object.
    const std::pair<const char*, json> cases[] = {
        {"flag", true},
        {"count", 7},
        {"speed", 2.5},
        {"label", "hi"},
        {"v2", {1, 2}},
        {"color", {0.5, 0.25, 1, 1}},
        {"turn", {0, 0, 90}},
        {"mode", "Drift"},
        {"object", "B"},
        {"where", "B/Child"},
        {"body", "B"},
        {"collider", "B#SphereCollider"},  // "B" alone would name the box
        {"paint", "Paint0"},
        {"entries", json::array({{{"count", 2}, {"label", "x"}, {"object", "prefab:Coin"}}})},
        {"onDone", json::parse(R"([{"target": "B", "component": "Receiver", "method": "SetText", "arg": "go"},
                                   {"target": "B", "arg": false}])")},
        {"onSlide", json::parse(R"([{"target": "B", "component": "Receiver", "method": "SetNumber", "arg": "$value"}])")},
        {"onToggle", json::parse(R"([{"target": "B", "component": "Receiver", "method": "Take", "arg": "A#Everything"}])")},
    };
    for (const auto& [name, expected] : cases)
        EXPECT_TRUE(near(written(a, name), expected)) << name << ": " << written(a, name).dump();
}

// Copies each registered field from A to B through JSON, then writes B again and compares the two
// texts. Since the loop follows the registry, a newly registered field is covered without a change
// here.
TEST_F(Values, WhatIsWrittenReadsBackToTheSameValue) {
    auto& a = component<Everything>("A");
    auto& b = component<Everything>("B");
    // The second argument is the place that error messages start with, here a script and its line.
    ValueContext ctx(world, "script.zs:1");
    for (const FieldInfo& f : TypeRegistry::instance().find("Everything")->fields) {
        SCOPED_TRACE(f.name);
        const json value = written(a, f.name);
        readValue(*f.type, f.access(static_cast<Component*>(&b)), value, ctx);
        EXPECT_TRUE(near(written(b, f.name), value)) << written(b, f.name).dump();
    }
    // Equal JSON does not prove that the right objects were found, so a pointer is compared as
    // well; at("B") has a box that a careless lookup would return first.
    EXPECT_EQ(b.collider.get(), at("B").GetComponent<SphereCollider>());
    // The event copied into b must still hand over A's component, although both it and the
    // receiver now sit on B.
    b.onToggle.Invoke(true);
    EXPECT_EQ(component<Receiver>("B").taken, &a);
}

TEST_F(Values, AScriptReadsReferencesAtOnceAndItsMessagesNameTheLine) {
    auto& b = component<Everything>("B");
    ValueContext ctx(world, "script.zs:4");
    // The type description and the address are passed separately, so the field name and the member
    // must belong together.
    readValue(*field("body").type, &b.body, "B", ctx);
    EXPECT_EQ(b.body.get(), at("B").GetComponent<Rigidbody>());
    // Null clears a reference that was set before.
    readValue(*field("body").type, &b.body, nullptr, ctx);
    EXPECT_EQ(b.body.get(), nullptr);
    try {
        readValue(*field("object").type, &b.object, "Nowhere", ctx);
        ADD_FAILURE() << "read";
    } catch (const ContentError& e) {
        // The message has the script position alone and no path into a file, as the value did not
        // come from a content file.
        EXPECT_STREQ(e.what(), "script.zs:4: no object at path \"Nowhere\"");
    }
    readValue(*field("object").type, &b.object, "prefab:Coin", ctx);
    ASSERT_NE(b.object.get(), nullptr);
    EXPECT_TRUE(b.object.get()->isTemplate());
    // Reading the prefab name again gives the template that the scene load already built, not a
    // second one.
    EXPECT_EQ(b.object.get(), component<Everything>("A").entries.at(0).object.get()) << "the scene's template";
}

TEST_F(Values, ArgumentsFollowTheOperationsParameter) {
    const ComponentType& receiver = *TypeRegistry::instance().find("Receiver");
    // findMethod is dereferenced unchecked, so the method must be registered on Receiver.
    auto param = [&](const char* method) { return receiver.findMethod(method)->param; };
    ValueContext ctx(world, "script.zs:2");
    // The parameter's type sets the form of the result: the integer 2 becomes the double 2.0
    // because SetNumber takes a number.
    EXPECT_EQ(readArg(param("SetNumber"), 2, ctx), Arg(2.0));
    EXPECT_EQ(readArg(param("SetFlag"), true, ctx), Arg(true));
    EXPECT_EQ(readArg(param("SetText"), "hi", ctx), Arg(std::string("hi")));
    // Enum arguments are held as 64-bit integers. The names run Idle, Drive, Drift from 0, so
    // "Drift" gives 2, and the number 1 is taken as it stands.
    EXPECT_EQ(readArg(param("SetMode"), "Drift", ctx), Arg(int64_t{2}));
    EXPECT_EQ(readArg(param("SetMode"), 1, ctx), Arg(int64_t{1}));
    EXPECT_EQ(readArg(param("Open"), "B/Child", ctx), Arg(&at("B/Child")));
    // Null for an object parameter gives an empty Arg, the same result as for Ping, which has no
    // parameter.
    EXPECT_EQ(readArg(param("Open"), nullptr, ctx), Arg());
    // B has five components; the parameter's type picks Everything. The expected pointer is cast
    // because an Arg holds components by their base class.
    EXPECT_EQ(readArg(param("Take"), "B", ctx), Arg(static_cast<Component*>(&component<Everything>("B"))));
    EXPECT_EQ(readArg(param("Ping"), nullptr, ctx), Arg());

    struct Bad {
        const char* method;
        json value;
        const char* message;
    };
    // The last case names an object that exists but lacks the needed component, which gets a
    // different message from a path that finds nothing.
    for (const Bad& c : {Bad{"SetNumber", "fast", "script.zs:2: expected a number, got \"fast\""},
                         Bad{"SetMode", "Fly", "script.zs:2: expected one of \"Idle\", \"Drive\", \"Drift\", got \"Fly\""},
                         Bad{"Ping", 1, "script.zs:2: the operation takes no argument, got 1"},
                         Bad{"Take", "B/Child", "script.zs:2: \"B/Child\" has no Everything"}}) {
        try {
            readArg(param(c.method), c.value, ctx);
            ADD_FAILURE() << c.method << " took " << c.value.dump();
        } catch (const ContentError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

TEST(CheckContent, ReportsEveryBrokenFileAndNothingForSoundOnes) {
    registerTestTypes();
    ContentFolder folder;
    folder.write("scenes/build.json", R"(["Good", "Missing"])");
    folder.scene("Good", R"({"objects": [{"name": "A", "components": [{"type": "Everything", "object": "prefab:Coin"}]}]})");
    folder.scene("Loose", R"({"objects": [{"name": "A", "components": [{"type": "Everything", "speed": "fast"}]}]})");
    // "A" lies outside this prefab. Good contains an A, and checking the prefab alone does not
    // report the path.
    folder.prefab("Coin", R"({"name": "Coin", "components": [{"type": "Everything", "object": "A"}]})");
    folder.prefab("Broken", R"({"name": "Broken", "components": [{"type": "Nope"}]})");
    folder.asset("Junk", "{");
    folder.asset("Free", R"({"anything": [1, 2]})");
    folder.asset("Typed", R"({"driftFactor": "high", "car": "prefab:Gone"})");
    // Typed has no "type" key, so its type is supplied here by asset name. Free has neither, and
    // as long as it parses it is not reported.
    const std::unordered_map<std::string, const TypeDesc*> types{{"Typed", &typeOf<Tuning>()}};
    // ElementsAre also fixes the order: build list, scenes, prefabs, then resources. Typed appears
    // twice, so checking goes on past the first fault in a file, while a normal load stops there
    // with an exception.
    EXPECT_THAT(checkContent(folder.dir().string(), types).errors,
                ::testing::ElementsAre(
                    "build.json: /1: no scene file scenes/Missing.json",
                    "Loose.json: /objects/0/components/0/speed: expected a number, got \"fast\"",
                    "prefabs/Broken.json: /components/0/type: unknown component type \"Nope\"",
                    "resources/Junk.json: line 1, column 2: syntax error while parsing object key - unexpected end "
                    "of input; expected string literal",
                    "resources/Typed.json: /driftFactor: expected a number, got \"high\"",
                    "resources/Typed.json: /car: no prefab \"Gone\" (prefabs/Gone.json)"));
    EXPECT_EQ(World::tryCurrent(), nullptr) << "the scratch worlds are gone";

    ContentFolder sound;
    sound.write("scenes/build.json", R"(["Good"])");
    sound.scene("Good", R"({"objects": [{"name": "A"}]})");
    const ContentReport clean = checkContent(sound.dir().string());
    EXPECT_THAT(clean.errors, ::testing::IsEmpty());
    EXPECT_THAT(clean.warnings, ::testing::IsEmpty());

    // Comes last because a living World makes checkContent throw, which would spoil the calls
    // above.
    World running;
    EXPECT_THROW(checkContent(sound.dir().string()), std::logic_error);
}

TEST(CheckContent, ContentTheGameCannotStartFromFails) {
    registerTestTypes();
    struct Case {
        const char* name;
        const char* build;  // scenes/build.json, null: none
        bool scene;         // scenes/Start.json
        // Beginnings of the expected errors, in the order they are reported.
        std::vector<std::string> errors;
    };
    const Case cases[] = {
        {"Empty", nullptr, false,
         {"no scenes in", "build.json: missing (scenes/build.json lists the scenes in build order; the game starts "
                          "from the first)"}},
        {"NoBuildList", nullptr, true,
         {"build.json: missing (scenes/build.json lists the scenes in build order; the game starts from the first)"}},
        {"EmptyBuildList", "[]", true, {"build.json: the build list is empty (the game starts from its first scene)"}},
        {"OnlyABuildList", R"(["Start"])", false, {"no scenes in", "build.json: /0: no scene file scenes/Start.json"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ContentFolder folder;
        if (c.build) folder.write("scenes/build.json", c.build);
        if (c.scene) folder.scene("Start", R"({"objects": []})");
        const ContentReport report = checkContent(folder.dir().string());
        // Must stop the test on a mismatch, because the loop below indexes the report by the
        // number of expected errors.
        ASSERT_EQ(report.errors.size(), c.errors.size()) << ::testing::PrintToString(report.errors);
        for (size_t i = 0; i < c.errors.size(); ++i) EXPECT_THAT(report.errors[i], ::testing::StartsWith(c.errors[i]));
    }
    // A missing folder gives this one error, without the further complaints about scenes and build
    // list that an empty folder gets.
    const ContentReport report = checkContent("/nonexistent-zandori-folder");
    EXPECT_THAT(report.errors, ::testing::ElementsAre("no content folder /nonexistent-zandori-folder"));
}

TEST(CheckContent, WarningsAreKeptApartFromErrors) {
    registerTestTypes();
    ContentFolder folder;
    folder.write("scenes/build.json", R"(["Start"])");
    // Mode has names for 0 to 2, so 9 here and 5 in the prefab match none. An unnamed number is a
    // warning, whereas an unknown name such as "Fly" is an error when read as an argument.
    folder.scene("Start", R"({"objects": [{"name": "A", "components": [{"type": "Everything", "mode": 9}]}]})");
    folder.prefab("Odd", R"({"name": "Odd", "components": [{"type": "Everything", "mode": 5}]})");
    const ContentReport report = checkContent(folder.dir().string());
    EXPECT_THAT(report.errors, ::testing::IsEmpty());
    EXPECT_THAT(report.warnings, ::testing::ElementsAre(::testing::StartsWith("Start.json: /objects/0/components/0/mode: 9 "),
                                                        ::testing::StartsWith("prefabs/Odd.json: /components/0/mode: 5 ")));
}

}  // namespace
}  // namespace zandori::testing
