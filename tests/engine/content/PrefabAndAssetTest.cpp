/*
 * Tests the templates built from prefab files, the copies made of them, and data assets read into
 * C++ types. The shared fixture stores kCoin as a prefab and loads a scene in which two objects
 * name it with "prefab:Coin"; tests then take the template out of such a field and pass it to
 * Instantiate. References are the main concern: a path inside the copied tree moves to the copy, a
 * path outside it is looked up in the scene. Error texts are mostly compared word for word, so
 * rewording a message breaks these tests.
 */
#include <gmock/gmock.h>

#include "ContentFixture.hpp"

namespace zandori::testing {
namespace {

// A coin whose fields name its own child (from the root and relative to it) and
// an object of the scene it is used in.
constexpr const char* kCoin = R"({
    "name": "Coin", "position": [0, 1, 0],
    "components": [
        { "type": "Receiver" },
        { "type": "Everything", "object": "Coin/Shine", "where": "Shine",
          "entries": [ { "object": "Spawner" } ], "speed": 3 }
    ],
    "children": [ { "name": "Shine" } ]
})";

// Spawner has two roles: it holds a reference to the template, and it is the outside object that
// the entries of kCoin name. The fixture scene must therefore contain it.
class Prefabs : public ContentTest {
protected:
    void SetUp() override {
        // The prefab file has to exist before load, because loading resolves the two "prefab:Coin"
        // fields.
        folder.prefab("Coin", kCoin);
        load(R"([
            { "name": "Spawner", "components": [ { "type": "Everything", "object": "prefab:Coin" } ] },
            { "name": "Other", "components": [ { "type": "Everything", "object": "prefab:Coin" } ] }
        ])");
    }
    // Goes through Spawner's field and dereferences it unchecked, so Spawner must exist and its
    // reference must be filled. The template belongs to the loaded scene, so the returned
    // reference must not be used after another load.
    GameObject& coinTemplate() { return *component<Everything>("Spawner").object.get(); }
};

TEST_F(Prefabs, ATemplateIsBuiltOncePerLoadAndStaysOutOfTheScene) {
    GameObject& coin = coinTemplate();
    EXPECT_EQ(component<Everything>("Other").object.get(), &coin) << "one template for every field that names it";
    EXPECT_TRUE(coin.isTemplate());
    EXPECT_FALSE(coin.activeInHierarchy());
    EXPECT_EQ(coin.GetComponent<Receiver>()->awakes, 0) << "a template's components never run";
    // Neither the root's path nor the child's name leads to the template.
    EXPECT_EQ(world.findPath("Coin"), nullptr);
    EXPECT_EQ(world.Find("Shine"), nullptr);

    // A Ref reads null once its object is gone, which is what lets the check after the load work;
    // the plain reference above would dangle.
    const Ref<GameObject> old(coin);
    world.loadSceneNow("S");
    EXPECT_EQ(old.get(), nullptr) << "the template went with its scene";
    // Looked up again because the load replaced Spawner and its component as well.
    GameObject* again = component<Everything>("Spawner").object.get();
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->isTemplate()) << "the next load builds its own";
}

TEST_F(Prefabs, EachCopyIsIndependentAndPointsAtItsOwnParts) {
    GameObject& coin = coinTemplate();
    // Without a position the copy takes the prefab's own [0, 1, 0]; the call below replaces it
    // with (5, 0, 0).
    GameObject* a = world.Instantiate(coin);
    GameObject* b = world.Instantiate(coin, Vec3(5, 0, 0), Quat(1, 0, 0, 0));
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    ASSERT_NE(a, b);
    for (GameObject* copy : {a, b}) {
        EXPECT_FALSE(copy->isTemplate());
        EXPECT_TRUE(copy->activeInHierarchy());
        // No frame is run here: the copy's components have woken by the time Instantiate returns.
        EXPECT_EQ(copy->GetComponent<Receiver>()->awakes, 1);
        const auto& e = *copy->GetComponent<Everything>();
        // Shine is the prefab's single child, so index 0 finds it without using the fields under
        // test. "Coin/Shine", written from the root, and "Shine", written relative to it, must
        // both land on this object.
        GameObject& shine = copy->transform().GetChild(0).gameObject();
        EXPECT_EQ(e.object.get(), &shine) << "a path into the prefab names the copy's own child";
        EXPECT_EQ(e.where.get(), &shine.transform());
        EXPECT_EQ(e.entries.at(0).object.get(), &at("Spawner")) << "a path outside it names the scene's object";
    }
    EXPECT_EQ(a->transform().position(), Vec3(0, 1, 0));
    EXPECT_EQ(b->transform().position(), Vec3(5, 0, 0));
    // The prefab file sets speed to 3. Writing 9 to one copy must leave 3 in the other copy and in
    // the template.
    a->GetComponent<Everything>()->speed = 9;
    EXPECT_EQ(b->GetComponent<Everything>()->speed, 3);
    EXPECT_EQ(coin.GetComponent<Everything>()->speed, 3);
    // Both copies are roots named Coin; the path gives the one made first.
    EXPECT_EQ(world.findPath("Coin"), a) << "copies are ordinary scene objects";
}

// The place of the target decides: Group/Item/Tip lies under the copied Item and moves to the
// copy's Tip, while Anchor lies outside it and stays the same object.
TEST_F(Prefabs, ACopyOfASceneObjectMapsPathsIntoItselfOntoTheCopy) {
    folder.scene("Group", R"({"objects": [
        { "name": "Group", "children": [
            { "name": "Item", "components": [ { "type": "Everything", "object": "Group/Item/Tip", "where": "Anchor" } ],
              "children": [ { "name": "Tip" } ] } ] },
        { "name": "Anchor" }
    ]})");
    world.loadSceneNow("Group");
    GameObject& item = at("Group/Item");
    // The copy goes under Anchor, outside Group, so looking up "Group/Item/Tip" afresh in the
    // scene would give the original's Tip. The reference has to be mapped by its place inside
    // Item.
    GameObject* copy = world.Instantiate(item, &at("Anchor").transform());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->transform().parent(), &at("Anchor").transform());
    EXPECT_EQ(copy->GetComponent<Everything>()->object.get(), &copy->transform().GetChild(0).gameObject());
    EXPECT_EQ(copy->GetComponent<Everything>()->where.get(), &at("Anchor").transform());
    // Copying must not redirect the source's own reference.
    EXPECT_EQ(item.GetComponent<Everything>()->object.get(), &at("Group/Item/Tip"));
}

TEST_F(Prefabs, ACopyWhoseSceneTargetIsGoneKeepsAnEmptyReference) {
    GameObject& coin = coinTemplate();
    // The template is fetched first because coinTemplate itself needs Spawner. With Spawner
    // destroyed, the path in entries has nothing to find when the copy is made.
    world.DestroyImmediate(at("Spawner"));
    GameObject* copy = world.Instantiate(coin);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetComponent<Everything>()->entries.at(0).object.get(), nullptr);
    // Here a missing target is logged and the copy is still made, whereas a scene load that meets
    // one throws, as UsesLost shows below.
    EXPECT_TRUE(world.log().contains("no object at path \"Spawner\""));
}

TEST(PrefabFiles, ErrorsInsideAPrefabNameThePrefabFile) {
    registerTestTypes();
    ContentFolder folder;
    folder.prefab("Broken", R"({"name": "Broken", "components": [{"type": "Everything", "count": true}]})");
    folder.prefab("Lost", R"({"name": "Lost", "components": [{"type": "Everything", "object": "Nowhere"}]})");
    folder.scene("UsesBroken", R"({"objects": [{"name": "A", "components": [{"type": "Everything", "object": "prefab:Broken"}]}]})");
    folder.scene("UsesLost", R"({"objects": [{"name": "A", "components": [{"type": "Everything", "object": "prefab:Lost"}]}]})");
    World world;
    auto content = std::make_shared<JsonContent>(folder.dir());
    world.setContent(content);
    try {
        world.loadSceneNow("UsesBroken");
        // Reached when the load did not throw; without this line a load that wrongly succeeds
        // would pass.
        ADD_FAILURE() << "loaded";
    } catch (const ContentError& e) {
        // The path in the message starts at the prefab's root, not at the scene object that uses
        // the prefab.
        EXPECT_STREQ(e.what(), "prefabs/Broken.json: /components/0/count: expected an integer, got true");
    }
    // A path the prefab does not hold is looked up in the scene that builds it.
    try {
        world.loadSceneNow("UsesLost");
        ADD_FAILURE() << "loaded";
    } catch (const ContentError& e) {
        EXPECT_STREQ(e.what(), "prefabs/Lost.json: /components/0/object: no object at path \"Nowhere\"");
    }
    EXPECT_TRUE(content->checkPrefab("Lost").errors.empty()) << "on its own the outside path cannot be judged";
}

TEST_F(ContentTest, ADataAssetReadsIntoItsTypeAndKeepsItsTemplatesAcrossLoads) {
    folder.prefab("Coin", kCoin);
    folder.asset("Tuning", R"({"driftFactor": 0.5, "cars": [{"count": 2, "label": "red"}], "car": "prefab:Coin"})");
    // Spawner needs no component here; it is present so that the copy made at the end can resolve
    // its entries.
    load(R"([{ "name": "Spawner" }])");
    // This pointer is used again after the reload below, so the asset must stay at the same
    // address while scenes come and go.
    const Tuning* t = world.loadResource<Tuning>("Tuning");
    ASSERT_NE(t, nullptr);
    EXPECT_FLOAT_EQ(t->driftFactor, 0.5f);
    ASSERT_EQ(t->cars.size(), 1u);
    EXPECT_EQ(t->cars[0].label, "red");
    ASSERT_NE(t->car.get(), nullptr);
    EXPECT_TRUE(t->car.get()->isTemplate());
    EXPECT_EQ(world.loadResource<Tuning>("Tuning"), t) << "loaded once per world";

    world.loadSceneNow("S");
    ASSERT_NE(t->car.get(), nullptr) << "the asset outlives the scene, and so must its template";
    GameObject* copy = world.Instantiate(*t->car.get());
    ASSERT_NE(copy, nullptr);
    // at() now gives the Spawner of the second load. An outside path is thus resolved in the scene
    // that is current when the copy is made, not in the one loaded when the template was built.
    EXPECT_EQ(copy->GetComponent<Everything>()->entries.at(0).object.get(), &at("Spawner"));
}

TEST_F(ContentTest, DataAssetErrorsNameTheAsset) {
    folder.asset("Bad", R"({"cars": [{"count": "x"}]})");
    open();
    struct Case {
        const char* name;
        const char* message;
    };
    // Bad fails inside a nested record, so its message gives the way there: cars, index 0, count.
    // Nope has no file, so its message has no path into one.
    for (const Case& c : {Case{"Bad", "resources/Bad.json: /cars/0/count: expected an integer, got \"x\""},
                          Case{"Nope", "no data asset \"Nope\" (resources/Nope.json)"}}) {
        try {
            world.loadResource<Tuning>(c.name);
            ADD_FAILURE() << c.name << " loaded";
        } catch (const ContentError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

/// Assets say what they are with "type", as components do; the name must match
/// the type asked for, and scenes check reads each file as the type it names.
struct Gearing {
    int32_t gears = 5;
    float ratio = 3.5f;
    // The strings are the keys used in the JSON files, tied here to the members they fill.
    static void reflect(RecordReflect<Gearing>& r) { r.field("gears", &Gearing::gears).field("ratio", &Gearing::ratio); }
};

TEST_F(ContentTest, AnAssetNamesItsTypeAndKeepsConstructedValuesForUnlistedFields) {
    // The name given here is the one a file's "type" has to match.
    TypeRegistry::instance().addAsset<Gearing>("Gearing");
    folder.asset("Box", R"({"type": "Gearing", "gears": 6})");
    folder.asset("Plain", R"({"gears": 4})");
    folder.asset("Wrong", R"({"type": "Tuning", "gears": 6})");
    folder.asset("Odd", R"({"type": 7})");
    open();
    const Gearing* g = world.loadResource<Gearing>("Box");
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->gears, 6);
    EXPECT_FLOAT_EQ(g->ratio, 3.5f) << "unlisted fields keep their constructed values";
    EXPECT_EQ(world.loadResource<Gearing>("Plain")->gears, 4) << "the type may be left out";
    // Wrong names another type than the one asked for, and Odd gives a number where a name
    // belongs; both are reported at /type.
    for (const auto& [name, message] :
         {std::pair{"Wrong", "resources/Wrong.json: /type: expected a \"Gearing\" asset, got \"Tuning\""},
          std::pair{"Odd", "resources/Odd.json: /type: expected the name of a data asset type, got 7"}}) {
        try {
            world.loadResource<Gearing>(name);
            ADD_FAILURE() << name << " loaded";
        } catch (const ContentError& e) {
            EXPECT_STREQ(e.what(), message);
        }
    }

    folder.asset("Bad", R"({"type": "Gearing", "gears": "six"})");
    folder.asset("Nobody", R"({"type": "Nobody"})");
    // A separate reader over the same folder. With a null type, checkAsset goes by the file's own
    // "type" key, which is how it knows that gears in Bad must be an integer. Problems come back
    // in a list instead of being thrown.
    JsonContent content(folder.dir());
    EXPECT_TRUE(content.checkAsset("Box", nullptr).errors.empty());
    EXPECT_THAT(content.checkAsset("Bad", nullptr).errors,
                ::testing::ElementsAre("resources/Bad.json: /gears: expected an integer, got \"six\""));
    EXPECT_THAT(content.checkAsset("Nobody", nullptr).errors,
                ::testing::ElementsAre("resources/Nobody.json: /type: unknown data asset type \"Nobody\""));
}

}  // namespace
}  // namespace zandori::testing
