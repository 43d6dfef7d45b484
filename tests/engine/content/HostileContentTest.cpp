// Content that would fool the check or stop the game: assets of the wrong type or
// shape, a field a record needs left out, files that are not files, objects whose
// parts are not arrays, and templates whose copies would never end.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "ContentFixture.hpp"
#include "engine/content/ContentCheck.hpp"

namespace zandori::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

/// A data asset the game loads by its type's name, with a field it cannot do without.
struct Garage {
    // A garage must name its car: a file that leaves "car" out is refused as needing it, and one
    // that gives null is refused with another message. price is not required and stays 0 when the
    // file has none.
    Ref<GameObject> car;
    int32_t price = 0;
    static void reflect(RecordReflect<Garage>& r) { r.field("car", &Garage::car).required().field("price", &Garage::price); }
};
struct Lights {
    float brightness = 1;
    static void reflect(RecordReflect<Lights>& r) { r.field("brightness", &Lights::brightness); }
};

/// Copies its template under itself when it starts, as a spawner does.
struct Copier : Component {
    Ref<GameObject> templateToSpawn;
    // The copy hangs under this object, so each generation lies one level deeper than the last. A
    // template that holds a Copier naming itself therefore grows a chain, as every copy has its
    // own Start to run. The template is dereferenced without a test, so content must always set
    // it.
    void Start() override { world().Instantiate(*templateToSpawn, &transform()); }
    static void reflect(Reflect<Copier>& r) { r.field("templateToSpawn", &Copier::templateToSpawn).spawns(); }
};

// Each test calls this first, as the registry is one instance for the whole process and tests may
// run alone or in any order. Run together, they add the same names again and again, so adding a
// type twice has to be harmless.
void registerHostileTypes() {
    registerTestTypes();
    auto& reg = TypeRegistry::instance();
    reg.addAsset<Garage>("Garage");
    reg.addAsset<Lights>("Lights");
    reg.add<Copier>("Copier");
}

// Gives the folder a build list with one empty scene when the test wrote none, so tests of assets
// or prefabs alone get no complaint about missing scenes. A test with a build list of its own must
// write it before calling this.
ContentReport checked(const ContentFolder& folder) {
    if (!std::filesystem::exists(folder.dir() / "scenes" / "build.json")) {
        folder.write("scenes/build.json", R"(["Start"])");
        folder.scene("Start", R"({"objects": []})");
    }
    return checkContent(folder.dir().string());
}

TEST(HostileContent, AnAssetIsCheckedAsTheTypeTheGameLoadsItAs) {
    registerHostileTypes();
    struct Case {
        const char* garage;  // resources/Garage.json
        // Compared whole, not as a part, and as the only error, so a changed word or a second
        // message for the same fault fails the case.
        std::string error;   // the one error the check reports, empty for none
    };
    // The first two load. The third has a type that is registered but is not the one the file's
    // name asks for. The next four are valid JSON but no object, so they fail before any field is
    // looked at. The last two tell a field left out from one given as null.
    const Case cases[] = {
        {R"({"type": "Garage", "car": "prefab:Car", "price": 3})", ""},
        {R"({"car": "prefab:Car"})", ""},  // its type by its name
        {R"({"type": "Lights", "brightness": 2})", R"(resources/Garage.json: /type: expected a "Garage" asset, got "Lights")"},
        {"5", R"(resources/Garage.json: expected a data asset {"type": TYPE, FIELD: VALUE, ...}, got 5)"},
        {"[]", R"(resources/Garage.json: expected a data asset {"type": TYPE, FIELD: VALUE, ...}, got [])"},
        {"null", R"(resources/Garage.json: expected a data asset {"type": TYPE, FIELD: VALUE, ...}, got null)"},
        {R"("x")", R"(resources/Garage.json: expected a data asset {"type": TYPE, FIELD: VALUE, ...}, got "x")"},
        {R"({"type": "Garage"})", R"(resources/Garage.json: needs "car")"},
        {R"({"type": "Garage", "car": null})", "resources/Garage.json: /car: may not be empty (null): the record needs it"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.garage);
        ContentFolder folder;
        // Written for every case so that "prefab:Car" can be resolved, which leaves Garage.json as
        // the only possible source of an error.
        folder.prefab("Car", R"({"name": "Car"})");
        folder.asset("Garage", c.garage);
        const ContentReport report = checked(folder);
        if (c.error.empty())
            EXPECT_THAT(report.errors, IsEmpty());
        else
            EXPECT_THAT(report.errors, ElementsAre(c.error));

        // What the check passes the game loads, and what it refuses the game refuses.
        World world;
        // The world reads the same folder through the loader the game uses, so a rule known only
        // to the check or only to the loader shows up here as a disagreement.
        world.setContent(std::make_shared<JsonContent>(folder.dir()));
        if (c.error.empty())
            EXPECT_NO_THROW(world.loadResource<Garage>("Garage"));
        else
            EXPECT_THROW(world.loadResource<Garage>("Garage"), ContentError);
    }
}

TEST(HostileContent, AnAssetOfNoKnownTypeIsAnObjectAndIsWarnedAbout) {
    registerHostileTypes();
    ContentFolder folder;
    // Neither file name is a registered type. An object without a type might be meant for
    // something else, so it only earns a warning, while a bare number can be no asset at all and
    // is an error.
    folder.asset("Notes", R"({"anything": 1})");
    folder.asset("Number", "5");
    const ContentReport report = checked(folder);
    EXPECT_THAT(report.errors,
                ElementsAre(R"(resources/Number.json: expected a data asset {"type": TYPE, FIELD: VALUE, ...}, got 5)"));
    EXPECT_THAT(report.warnings, ElementsAre(HasSubstr("resources/Notes.json: names no type")));
}

TEST(HostileContent, AFileThatIsNoRegularFileIsReportedAndNeverWaitedOn) {
    registerHostileTypes();
    ContentFolder folder;
    // A FIFO without a writer: opening it the usual way would wait for ever.
    ASSERT_EQ(::mkfifo((folder.dir() / "resources" / "Lights.json").c_str(), 0600), 0);
    // mkfifo makes no parent folders, so prefabs and resources must already be there. A failure
    // ends the test at once, since without the pipes the checks below would prove nothing.
    ASSERT_EQ(::mkfifo((folder.dir() / "prefabs" / "Pipe.json").c_str(), 0600), 0);
    std::filesystem::create_directories(folder.dir() / "resources" / "Folder.json");  // a folder is no file, nor listed
    const ContentReport report = checked(folder);
    // Exactly two errors, prefabs before resources: the folder named Folder.json adds none.
    EXPECT_THAT(report.errors,
                ElementsAre("prefabs/Pipe.json: not a regular file (a FIFO, a device or a folder): content files are plain files",
                            "resources/Lights.json: not a regular file (a FIFO, a device or a folder): content files are plain files"));

    World world;
    // A pipe among the resources does not stop the content from being opened. The refusal comes
    // when that one asset is asked for.
    world.setContent(std::make_shared<JsonContent>(folder.dir()));
    EXPECT_THROW(world.loadResource<Lights>("Lights"), ContentError);

    // The build list is read while JsonContent is constructed, so here the constructor itself
    // throws. It needs a folder of its own, because the world above has to get past that point.
    ContentFolder pipedBuildList;
    ASSERT_EQ(::mkfifo((pipedBuildList.dir() / "scenes" / "build.json").c_str(), 0600), 0);
    EXPECT_THROW(JsonContent{pipedBuildList.dir()}, ContentError);
}

TEST(HostileContent, PartsThatAreNotArraysAreReportedWithTheOtherProblems) {
    registerHostileTypes();
    ContentFolder folder;
    folder.write("scenes/build.json", R"(["Start"])");
    // Each object has one fault of its own. A part of the wrong shape is reported and passed over,
    // so the unknown type in the third object is still found after the faults in the first two,
    // and the prefab after the scene.
    folder.scene("Start", R"({"objects": [
        {"name": "A", "components": 5},
        {"name": "B", "children": {"name": "C"}},
        {"name": "D", "components": [{"type": "Nope"}]}]})");
    folder.prefab("Thing", R"({"name": "Thing", "children": "none"})");
    EXPECT_THAT(checked(folder).errors,
                ElementsAre("Start.json: /objects/0/components: expected an array of components, got 5",
                            R"(Start.json: /objects/1/children: expected an array of objects, got {"name":"C"})",
                            R"(Start.json: /objects/2/components/0/type: unknown component type "Nope")",
                            R"(prefabs/Thing.json: /children: expected an array of objects, got "none")"));
}

TEST(HostileContent, TemplatesWhoseCopiesNeverEndAreNamedWithTheirRound) {
    registerHostileTypes();
    ContentFolder folder;
    folder.write("scenes/build.json", R"(["Start"])");
    // Self copies itself. Floor copies Tower, which holds Floor, so a round can also close through
    // an ancestor. Sibling starts a copy of Self but no copy ever contains Sibling, so it is not
    // reported itself. Fine ends at once, as Leaf has no Copier.
    folder.scene("Start", R"({"objects": [
        {"name": "Self", "components": [{"type": "Copier", "templateToSpawn": "Self"}]},
        {"name": "Tower", "children": [{"name": "Floor", "components": [{"type": "Copier", "templateToSpawn": "Tower"}]}]},
        {"name": "Sibling", "components": [{"type": "Copier", "templateToSpawn": "Self"}]},
        {"name": "Fine", "components": [{"type": "Copier", "templateToSpawn": "prefab:Leaf"}]}]})");
    folder.prefab("Leaf", R"({"name": "Leaf"})");
    // A round of two files, one half of it hidden in a child. Each file gets its own error, and
    // the round in brackets starts at the template that file copies: Ping.json copies Pong, so it
    // reads Pong, Ping, Pong.
    folder.prefab("Ping", R"({"name": "Ping", "components": [{"type": "Copier", "templateToSpawn": "prefab:Pong"}]})");
    folder.prefab("Pong", R"({"name": "Pong", "children": [
        {"name": "Deep", "components": [{"type": "Copier", "templateToSpawn": "prefab:Ping"}]}]})");
    // Only the first component is at fault. The second copies Leaf and ends, so the error names
    // component 0 alone.
    folder.prefab("Twice", R"({"name": "Twice", "components": [
        {"type": "Copier", "templateToSpawn": "prefab:Twice"}, {"type": "Copier", "templateToSpawn": "prefab:Leaf"}]})");
    const std::string endless = ", and each copy makes another for ever (";
    EXPECT_THAT(checked(folder).errors,
                ElementsAre("Start.json: /objects/0/components/0/templateToSpawn: copies \"Self\"" + endless + "Self -> Self)",
                            "Start.json: /objects/1/children/0/components/0/templateToSpawn: copies \"Tower\"" + endless +
                                "Tower -> Tower)",
                            "prefabs/Ping.json: /components/0/templateToSpawn: copies \"prefab:Pong\"" + endless +
                                "prefab:Pong -> prefab:Ping -> prefab:Pong)",
                            "prefabs/Pong.json: /children/0/components/0/templateToSpawn: copies \"prefab:Ping\"" +
                                endless + "prefab:Ping -> prefab:Pong -> prefab:Ping)",
                            "prefabs/Twice.json: /components/0/templateToSpawn: copies \"prefab:Twice\"" + endless +
                                "prefab:Twice -> prefab:Twice)"));
}

TEST(HostileContent, SpawnLimitsEndCopiesThatNeverEndWithOneErrorEach) {
    registerHostileTypes();
    ContentFolder folder;
    folder.scene("Nest", R"({"objects": [{"name": "Self", "components": [{"type": "Copier", "templateToSpawn": "Self"}]}]})");
    // Root is outside the round and copies once. Every Two it leads to copies twice, so the number
    // doubles with each generation while the depth grows slowly.
    folder.scene("Flood", R"({"objects": [{"name": "Root", "components": [{"type": "Copier", "templateToSpawn": "prefab:Two"}]}]})");
    folder.prefab("Two", R"({"name": "Two", "components": [
        {"type": "Copier", "templateToSpawn": "prefab:Two"}, {"type": "Copier", "templateToSpawn": "prefab:Two"}]})");
    World world;
    world.setContent(std::make_shared<JsonContent>(folder.dir()));

    // Each copy nests under the last until the hierarchy is as deep as it may be.
    world.loadSceneNow("Nest");
    // Further frames run after the limit is met, so the counts of 1 below also show that the
    // refusal is not logged again.
    world.runFrames(3);
    EXPECT_EQ(world.log().count("Cannot copy"), 1u);
    EXPECT_EQ(world.log().count("the copy would nest 129 levels deep, and a hierarchy has at most 128"), 1u);
    int depth = 0;
    // Follows the first child downwards from the original Self, which counts as level 1. The
    // deepest copy is thus level 128, and the refused one would have been 129.
    for (const Transform* t = &world.findPath("Self")->transform(); t; t = t->childCount() ? t->children()[0] : nullptr)
        ++depth;
    EXPECT_EQ(depth, World::kDeepestHierarchy);

    // Two copies a copy: the frame's copies run out long before memory does.
    world.loadSceneNow("Flood");
    world.runFrames(3);
    EXPECT_EQ(world.log().count("1000 copies were made this frame, the most a frame makes"), 1u);
    // Root has one Copier and each of the 1000 copies of Two has two: 2 * 1000 + 1 = 2001. The sum
    // holds only if the Nest copiers left with their scene and no later frame made more copies.
    EXPECT_EQ(world.FindObjectsOfType<Copier>().size(), 2u * World::kMostCopiesAFrame + 1);
}

TEST(HostileContent, ANewParentTooDeepIsRefused) {
    registerHostileTypes();
    World world;
    std::vector<GameObject*> chain{&world.createObject("0")};
    // The root is level 1 and the loop adds 127 more, so the last of the chain lies at level 128,
    // the deepest allowed.
    for (int i = 1; i < World::kDeepestHierarchy; ++i)
        chain.push_back(&world.createObject(std::to_string(i), &chain.back()->transform()));
    GameObject& loose = world.createObject("Loose");
    // Under the last object Loose would be at level 129. The move is refused with an error and
    // Loose stays a root.
    loose.transform().SetParent(&chain.back()->transform());
    EXPECT_EQ(loose.transform().parent(), nullptr);
    EXPECT_EQ(world.log().count("Cannot put Loose under"), 1u);
    // One link higher is level 127, so Loose lands exactly on the limit, which is still allowed.
    loose.transform().SetParent(&chain[chain.size() - 2]->transform());
    EXPECT_EQ(loose.transform().depth(), World::kDeepestHierarchy);
}

}  // namespace
}  // namespace zandori::testing
