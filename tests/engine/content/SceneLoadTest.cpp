/*
 * Writes small scene files, loads them into a world and checks what was built: the hierarchy with
 * its transforms, plain field values, references, event calls and the waking of components.
 * References are resolved once the objects exist, because a file may name an object further down.
 * The later tests choose scenes by index or by name and load the same one twice. load() takes the
 * object list of a scene stored as "S"; tests that need materials or several scenes write the
 * files themselves and then call open() before loading.
 */
#include <gmock/gmock.h>

#include "ContentFixture.hpp"
#include "engine/PhysicsSystem.hpp"

namespace zandori::testing {
namespace {

using ::testing::ElementsAre;

TEST_F(ContentTest, BuildsObjectsWithTheirHierarchyTransformsAndDefaults) {
    load(R"([
        { "name": "Car", "tag": "Player", "layer": "Road", "position": [1, 2, 3], "rotation": [0, 90, 0],
          "scale": [2, 2, 2],
          "children": [
            { "name": "Body", "active": false, "position": [0, 1, 0],
              "children": [ { "name": "Door" } ] }
          ] },
        { "name": "Plain" }
    ])");
    ASSERT_EQ(world.roots().size(), 2u);
    GameObject& car = at("Car");
    EXPECT_EQ(car.tag(), "Player");
    EXPECT_EQ(car.layer(), world.physics().findLayer("Road"));
    // Rules out that the line above passes because both sides fell back to layer 0, the layer of
    // an object that names none.
    EXPECT_NE(car.layer(), 0);
    EXPECT_EQ(car.transform().localPosition(), Vec3(1, 2, 3));
    // Rotations in the file are Euler angles in degrees; the tolerance absorbs rounding in the
    // conversion.
    EXPECT_NEAR(car.transform().localEulerAngles().y, 90, 1e-3);
    EXPECT_EQ(car.transform().localScale(), Vec3(2));

    // Body's local y of 1 is doubled by Car's scale and added to Car's y of 2, which gives the
    // world height 4 checked below. Car's turn is about the y axis and leaves the height alone.
    GameObject& body = at("Car/Body");
    EXPECT_EQ(body.transform().parent(), &car.transform());
    EXPECT_FALSE(body.activeSelf());
    EXPECT_FALSE(at("Car/Body/Door").activeInHierarchy()) << "an inactive parent hides its children";
    EXPECT_TRUE(at("Car/Body/Door").activeSelf());
    // Local values: the child sits one unit above its parent, scaled and turned.
    EXPECT_NEAR(body.transform().position().y, 2 + 2, 1e-4);

    // Plain lists nothing but its name, so these are the values an object gets for absent keys.
    GameObject& plain = at("Plain");
    EXPECT_EQ(plain.tag(), "Untagged");
    EXPECT_EQ(plain.layer(), 0);
    EXPECT_TRUE(plain.activeInHierarchy());
    EXPECT_EQ(plain.transform().localPosition(), Vec3(0));
    EXPECT_EQ(plain.transform().localScale(), Vec3(1));
}

TEST_F(ContentTest, ReadsEveryPlainKindAndKeepsUnlistedFields) {
    // The whole scene file is written out because it needs a materials section beside its objects,
    // where load() is given just the object list.
    folder.scene("S", R"({
        "materials": { "Paint0": { "color": [1, 0, 0, 0.5] } },
        "objects": [ { "name": "A", "components": [ {
            "type": "Everything", "flag": true, "speed": 2.5, "precise": 0.125, "label": "hi",
            "v2": [1, 2], "v3": [1, 2, 3], "v4": [1, 2, 3, 4], "color": [0.5, 0.25, 1], "turn": [0, 0, 90],
            "mode": "Drift", "paint": "Paint0", "numbers": [3, 1, 2],
            "entries": [ { "count": 2, "label": "x" }, { "label": "y" } ]
        }, { "type": "Everything", "enabled": false, "mode": 1, "count": 4.0 } ] } ]
    })");
    open();
    world.loadSceneNow("S");
    // The object carries two components of the same type. They come back in file order, which the
    // indices below rely on.
    const auto all = at("A").GetComponents<Everything>();
    ASSERT_EQ(all.size(), 2u);
    const Everything& e = *all[0];
    EXPECT_TRUE(e.flag);
    EXPECT_EQ(e.count, 7) << "an unlisted field keeps its constructed value";
    EXPECT_FLOAT_EQ(e.speed, 2.5f);
    EXPECT_DOUBLE_EQ(e.precise, 0.125);
    EXPECT_EQ(e.label, "hi");
    EXPECT_EQ(e.v2, Vec2(1, 2));
    EXPECT_EQ(e.v3, Vec3(1, 2, 3));
    EXPECT_EQ(e.v4, Vec4(1, 2, 3, 4));
    EXPECT_EQ(e.color, (Color{0.5f, 0.25f, 1, 1})) << "alpha defaults to 1";
    EXPECT_NEAR(math::toEuler(e.turn).z, 90, 1e-3);
    EXPECT_EQ(e.mode, Mode::Drift);
    ASSERT_NE(e.paint, nullptr);
    // Pointers are compared, so a second material with equal contents would fail here.
    EXPECT_EQ(e.paint, world.materials().find("Paint0")) << "the field shares the scene's material";
    EXPECT_EQ(e.paint->color, (Color{1, 0, 0, 0.5f}));
    EXPECT_THAT(e.numbers, ElementsAre(3, 1, 2));
    ASSERT_EQ(e.entries.size(), 2u);
    EXPECT_EQ(e.entries[0].count, 2);
    EXPECT_EQ(e.entries[1].label, "y");
    // The first component has no "enabled" key, and absent means enabled.
    EXPECT_TRUE(e.enabled());

    const Everything& second = *all[1];
    EXPECT_FALSE(second.enabled());
    // An enum can be given by number as well as by name, and 1 is Drive. The integer field below
    // likewise accepts 4.0.
    EXPECT_EQ(second.mode, Mode::Drive);
    EXPECT_EQ(second.count, 4);
}

TEST_F(ContentTest, ResolvesReferencesOnceEveryObjectExists) {
    load(R"([
        { "name": "A", "components": [ {
            "type": "Everything",
            "object": "Later/Child", "where": "Later", "body": "Later",
            "collider": "Later#SphereCollider",
            "entries": [ { "object": "A" }, { "object": null } ]
        } ] },
        { "name": "Later", "components": [
            { "type": "BoxCollider" }, { "type": "SphereCollider" }, { "type": "Rigidbody" } ],
          "children": [ { "name": "Child" } ] },
        { "name": "B", "components": [ { "type": "Everything", "collider": "Later" } ] }
    ])");
    const auto& e = component<Everything>("A");
    EXPECT_EQ(e.object.get(), &at("Later/Child")) << "a reference may name an object further down the file";
    // The same string "Later" fills fields of different types: a transform here, a Rigidbody on
    // the next line. The field's type decides which part of the object is taken.
    EXPECT_EQ(e.where.get(), &at("Later").transform());
    EXPECT_EQ(e.body.get(), at("Later").GetComponent<Rigidbody>());
    // Later lists its box before its sphere, so the bare path would give the box, as it does for B
    // below.
    EXPECT_EQ(e.collider.get(), at("Later").GetComponent<SphereCollider>()) << "#Type picks the component";
    EXPECT_EQ(e.entries[0].object.get(), &at("A"));
    // A null in the file means no target and does not stop the load.
    EXPECT_TRUE(e.entries[1].object.unset());
    EXPECT_EQ(component<Everything>("B").collider.get(), at("Later").GetComponent<BoxCollider>())
        << "without #Type the first component that fits the field";
}

TEST_F(ContentTest, WiresEditorEventsToOperations) {
    load(R"([
        { "name": "Ui", "components": [ {
            "type": "Everything",
            "onDone": [
                { "target": "Panel", "component": "Receiver", "method": "Ping" },
                { "target": "Panel", "component": "Receiver", "method": "SetText", "arg": "go" },
                { "target": "Panel", "component": "Receiver", "method": "Open", "arg": "Ui" },
                { "target": "Panel", "component": "Receiver", "method": "SetMode", "arg": "Drive" },
                { "target": "Panel", "component": "Receiver", "method": "Take", "arg": "Ui" },
                { "target": "Hidden", "arg": true }
            ],
            "onSlide": [ { "target": "Panel", "component": "Receiver", "method": "SetNumber", "arg": "$value" } ],
            "onToggle": [
                { "target": "Panel", "component": "Receiver", "method": "SetFlag", "arg": "$value" },
                { "target": "Hidden", "method": "SetActive", "arg": "$value" }
            ]
        } ] },
        { "name": "Panel", "components": [ { "type": "Receiver" } ] },
        { "name": "Hidden", "active": false }
    ])");
    auto& ui = component<Everything>("Ui");
    auto& r = component<Receiver>("Panel");
    // This one call runs the six onDone entries, and the checks from here to Hidden depend on it.
    ui.onDone.Invoke();
    EXPECT_EQ(r.pings, 1);
    EXPECT_EQ(r.text, "go");
    // Open and Take are given the same string "Ui". Open's parameter turns it into the object,
    // Take's into the Everything component on that object.
    EXPECT_EQ(r.opened, &at("Ui"));
    EXPECT_EQ(r.mode, Mode::Drive);
    EXPECT_EQ(r.taken, &ui);
    // The last onDone entry has a target and an argument but no component or method; such an entry
    // sets whether the target is active.
    EXPECT_TRUE(at("Hidden").activeSelf());

    // "$value" passes on what the event was invoked with. 0.75 is exact in both float and double,
    // so the widened number compares equal.
    ui.onSlide.Invoke(0.75f);
    EXPECT_DOUBLE_EQ(r.number, 0.75);
    // onDone has already activated Hidden, so it is the later call with false that shows the value
    // reaching SetActive.
    ui.onToggle.Invoke(true);
    EXPECT_TRUE(r.flag);
    ui.onToggle.Invoke(false);
    EXPECT_FALSE(at("Hidden").activeSelf()) << "SetActive takes the toggle's value";
    EXPECT_FALSE(world.log().contains("editor event")) << "every call found its target";
}

TEST_F(ContentTest, ComponentsRunNothingUntilTheSceneIsBuiltThenWakeOnce) {
    load(R"([ { "name": "A", "components": [ { "type": "Receiver" } ] },
              { "name": "Off", "active": false, "components": [ { "type": "Receiver" } ] } ])");
    // No frame has been run: the load itself wakes the components of active objects before it
    // returns.
    EXPECT_EQ(component<Receiver>("A").awakes, 1);
    EXPECT_EQ(component<Receiver>("Off").awakes, 0) << "an inactive object wakes on its first activation";
}

TEST_F(ContentTest, BuildListGivesIndicesAndOtherScenesStillLoadByName) {
    folder.write("scenes/build.json", R"(["First", "Second"])");
    folder.scene("First", R"({"objects": [ {"name": "One"} ]})");
    folder.scene("Second", R"({"objects": [ {"name": "Two"} ]})");
    folder.scene("Extra", R"({"objects": [ {"name": "Three"} ]})");
    // The build list fixes the indices: First is 0, Second is 1, and Extra has none because it is
    // not listed.
    open();
    EXPECT_THAT(content->buildList(), ElementsAre("First", "Second"));
    EXPECT_TRUE(content->hasScene("Extra"));
    EXPECT_FALSE(content->hasScene("Missing"));
    EXPECT_FALSE(content->hasScene("build")) << "the build list is no scene";
    // The file this leads to does exist, so the name is turned down for its form: a scene name may
    // not step through folders.
    EXPECT_FALSE(content->hasScene("../scenes/First"));

    // LoadScene is given a frame before its result is checked, while loadSceneNow below has taken
    // effect when it returns.
    world.LoadScene(1);
    world.frame();
    EXPECT_EQ(world.activeSceneName(), "Second");
    EXPECT_EQ(world.activeSceneIndex(), 1);
    EXPECT_NE(world.findPath("Two"), nullptr);
    world.loadSceneNow("Extra");
    // -1 is the index of an active scene that is not in the build list.
    EXPECT_EQ(world.activeSceneIndex(), -1);
    // A load replaces the previous scene instead of adding to it.
    EXPECT_EQ(world.findPath("Two"), nullptr);
    EXPECT_NE(world.findPath("Three"), nullptr);
}

TEST_F(ContentTest, LoadingTheSameFileAgainBuildsAFreshScene) {
    load(R"([ { "name": "A", "components": [ { "type": "Everything", "object": "A", "speed": 1 } ] } ])");
    // This changes the live component and not the file, so the second load must bring back the
    // file's 1.
    component<Everything>("A").speed = 5;
    world.loadSceneNow("S");
    // A single root shows that the first A was removed, so the self-reference checked below has to
    // name the new one.
    EXPECT_EQ(world.roots().size(), 1u);
    EXPECT_EQ(component<Everything>("A").speed, 1);
    EXPECT_EQ(component<Everything>("A").object.get(), &at("A"));
}

}  // namespace
}  // namespace zandori::testing
