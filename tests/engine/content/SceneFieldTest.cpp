// A field of an enumeration of scenes: its own names, every other scene of the
// build list by name, and numbers past its names as build indices.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/content/ContentCheck.hpp"
#include "engine/content/ContentFixture.hpp"
#include "engine/content/Values.hpp"

namespace zandori::testing {

enum class Stage : int32_t { Menu, Race };

}  // namespace zandori::testing

template <>
struct zandori::EnumNames<zandori::testing::Stage> {
    static constexpr std::array names{"Menu", "Race"};
    static constexpr bool sceneNames = true;
};

namespace zandori::testing {
namespace {

struct Portal : Component {
    Stage next = Stage::Menu;
    static void reflect(Reflect<Portal>& r) { r.field("next", &Portal::next); }
};

TEST(SceneFields, TakeTheBuildListByNameAndNumbersAsBuildIndices) {
    TypeRegistry::instance().add<Portal>("Portal");
    struct Case {
        const char* value;  // the field as the scene file writes it
        int32_t stored;     // what the component holds once loaded
        const char* error;  // what `scenes check` reports, "" for nothing
        const char* shown;  // how print and expect field write it back
    };
    // The build list holds the two own names out of their order, and two added scenes.
    const Case cases[] = {
        {R"("Race")", 1, "", R"("Race")"},
        {R"("Menu")", 0, "", R"("Menu")"},
        {R"("Shop")", 3, "", R"("Shop")"},     // added after the own names: its build index
        {R"("Garage")", INT32_MIN + 1, "", R"("Garage")"},  // added among them: kept apart from "Race" (1)
        {"3", 3, "", R"("Shop")"},
        {"1", 1, "", R"("Race")"},  // an own number, whatever the build list holds there
        {"4", 4, "/next: build index 4 names no scene: the build list has 4 (indices 0 to 3); loading it fails", "4"},
        {"-1", -1, "/next: build index -1 names no scene", "-1"},
        {R"("Nowhere")", 0,
         R"(/next: expected a scene of the build list ("Race", "Garage", "Menu", "Shop"), got "Nowhere")", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        ContentFolder folder;
        folder.write("scenes/build.json", R"(["Race", "Garage", "Menu", "Shop"])");
        folder.scene("Race", std::string(R"({"objects": [{"name": "Gate", "components": [{"type": "Portal", "next": )") +
                                 c.value + "}]}]}");
        for (const char* other : {"Garage", "Menu", "Shop"}) folder.scene(other, R"({"objects": []})");
        const ContentReport report = checkContent(folder.dir().string());
        if (*c.error)
            EXPECT_THAT(report.errors, ::testing::ElementsAre(::testing::HasSubstr(c.error)));
        else
            EXPECT_THAT(report.errors, ::testing::IsEmpty());
        if (std::string(c.value) == R"("Nowhere")") continue;
        // A fault the game meets only when it loads that scene lets the file load.
        World world;
        world.setContent(std::make_shared<JsonContent>(folder.dir().string()));
        world.loadSceneNow("Race");
        const Portal& gate = *world.findPath("Gate")->GetComponent<Portal>();
        EXPECT_EQ(static_cast<int32_t>(gate.next), c.stored);
        EXPECT_EQ(writeValue(typeOf<Stage>(), &gate.next).dump(), c.shown);
    }
}

}  // namespace
}  // namespace zandori::testing
