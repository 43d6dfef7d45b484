// A content folder as one JSON object, and back: what the page reads its
// content from.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/ContentBundle.hpp"
#include "app/CliTestSupport.hpp"
#include "engine/content/JsonContent.hpp"
#include "game/GameTestSupport.hpp"

namespace zandori::app {
namespace {

namespace fs = std::filesystem;
using game::testing::ContentDir;
using Json = nlohmann::ordered_json;

// Written to disk by the tests and also parsed as the expected value, so both sides come from one
// text.
constexpr const char* kScene = R"({"scene": "Menu", "objects": [{"name": "Camera", "tag": "MainCamera",
    "components": [{"type": "Camera"}]}]})";

// A small folder with a prefab in a subfolder and a file that is not content.
void fill(ContentDir& c) {
    c.buildList({"Menu"});
    c.scene("Menu", kScene);
    // The keys are deliberately out of alphabetical order, so a bundle that sorted them would be
    // noticed.
    c.resource("Notes", R"({"zeta": 1, "alpha": [1.5, "x"]})");
    fs::create_directories(c.path() / "prefabs" / "cars");
    std::ofstream(c.path() / "prefabs" / "cars" / "Red.json") << R"({"name": "Red"})";
    // Sits inside a content folder, so only its extension can keep it out of the bundle.
    std::ofstream(c.path() / "scenes" / "notes.txt") << "not content";
}

// Gives the keys in the order of the text. That relies on ordered_json, as the default
// nlohmann::json would return them sorted and hide a change of order.
std::vector<std::string> keysOf(const Json& j) {
    std::vector<std::string> keys;
    for (const auto& [k, v] : j.items()) keys.push_back(k);
    return keys;
}

TEST(ContentBundle, HoldsEveryContentFileByItsPath) {
    ContentDir c;
    fill(c);
    const Json bundle = Json::parse(bundleText(c.path()));
    // Paths are relative to the content folder and sorted; scenes/Menu.json precedes
    // scenes/build.json because capitals sort first.
    EXPECT_EQ(keysOf(bundle), (std::vector<std::string>{"prefabs/cars/Red.json", "resources/Notes.json",
                                                          "scenes/Menu.json", "scenes/build.json"}));
    // Compared as parsed values, so spacing and line breaks in the files do not matter.
    EXPECT_EQ(bundle["scenes/Menu.json"], Json::parse(kScene));
    EXPECT_EQ(bundle["scenes/build.json"], Json::parse(R"(["Menu"])"));
    // A file's keys keep the order the file gives them.
    EXPECT_EQ(keysOf(bundle["resources/Notes.json"]), (std::vector<std::string>{"zeta", "alpha"}));
}

// A folder that borrows another's prefabs through a link keeps them under its own name.
TEST(ContentBundle, FilesBehindALinkedFolderKeepTheFoldersPath) {
    ContentDir shared;
    fill(shared);
    ContentDir c;
    c.buildList({"Menu"});
    c.scene("Menu", kScene);
    // The link takes the name of this folder, and a symlink cannot be created where something
    // already exists.
    fs::remove_all(c.path() / "prefabs");
    fs::create_directory_symlink(shared.path() / "prefabs", c.path() / "prefabs");
    // The link must be followed, and the path must start at prefabs/ and not at the folder the
    // link leads to.
    EXPECT_EQ(keysOf(Json::parse(bundleText(c.path()))),
              (std::vector<std::string>{"prefabs/cars/Red.json", "scenes/Menu.json", "scenes/build.json"}));
}

TEST(ContentBundle, UnpacksIntoAFolderTheEngineReads) {
    ContentDir c;
    fill(c);
    ContentDir out;
    // An empty result means success; otherwise the string is the reason. The target folder does
    // not exist yet, so unpacking has to create it.
    ASSERT_EQ(unpackBundle(bundleText(c.path()), out.path() / "unpacked"), "");
    const fs::path dir = out.path() / "unpacked";
    // Bundling the unpacked folder gives the same text again, so neither files nor key order were
    // lost on the way.
    EXPECT_EQ(bundleText(dir), bundleText(c.path()));
    JsonContent content(dir);
    EXPECT_EQ(content.buildList(), (std::vector<std::string>{"Menu"}));
    EXPECT_TRUE(content.hasScene("Menu"));
    EXPECT_FALSE(fs::exists(dir / "scenes" / "notes.txt"));
}

// Keys come from a page's query: only content files inside the folder are written.
TEST(ContentBundle, RefusesWhatIsNoContentFileAndWritesNothing) {
    // Each row pairs a bundle with the reason it is refused. `scenes.json` shares the letters of a
    // content folder but is not inside one. The doubled backslash stands in a raw string, so JSON
    // decodes it to a single one. The row with two files puts a good one before a bad one: the
    // good one must not be written either, so the keys have to be checked before the first write.
    const std::vector<std::pair<std::string, std::string>> table = {
        {R"({"../evil.json": {}})", "is not in scenes/, prefabs/ or resources/"},
        {R"({"/etc/evil.json": {}})", "is not in scenes/, prefabs/ or resources/"},
        {R"({"scenes/../../evil.json": {}})", "has an empty, \".\" or \"..\" part"},
        {R"({"scenes/./A.json": {}})", "has an empty, \".\" or \"..\" part"},
        {R"({"scenes//A.json": {}})", "has an empty, \".\" or \"..\" part"},
        {R"({"scenes\\A.json": {}})", "holds a backslash or a zero byte"},
        {R"({"other/A.json": {}})", "is not in scenes/, prefabs/ or resources/"},
        {R"({"scenes.json": {}})", "is not in scenes/, prefabs/ or resources/"},
        {R"({"scenes/A.js": {}})", "does not end in .json"},
        {R"({"scenes/A.json": {}, "scenes/../B.json": {}})", "has an empty, \".\" or \"..\" part"},
        {R"([{"scenes/A.json": {}}])", "the content bundle is not a JSON object of files"},
        {R"({"scenes/A.json": )", "the content bundle is not JSON"},
    };
    for (const auto& [text, why] : table) {
        // A new folder for each row, so nothing left by one row can affect the next.
        ContentDir out;
        const fs::path dir = out.path() / "unpacked";
        const std::string error = unpackBundle(text, dir);
        EXPECT_NE(error.find(why), std::string::npos) << text << ": " << error;
        // Even the target folder must be absent, not just the refused file.
        EXPECT_FALSE(fs::exists(dir)) << text;
    }
}

TEST(ContentBundle, TheCommandWritesOnlyAFolderThatChecks) {
    using testing::captured;
    ContentDir good;
    fill(good);
    const auto ok = captured({"content", "bundle", good.path().string()});
    EXPECT_EQ(ok.code, 0) << ok.err;
    EXPECT_EQ(Json::parse(ok.out), Json::parse(bundleText(good.path())));

    ContentDir bad;
    // Two faults at once: a listed scene with no file, and below it a component type that is not
    // known.
    bad.buildList({"Menu", "Missing"});
    bad.scene("Menu", R"({"scene": "Menu", "objects": [{"name": "A", "components": [{"type": "NoSuchType"}]}]})");
    const auto refused = captured({"content", "bundle", bad.path().string()});
    EXPECT_EQ(refused.code, 1);
    // Output redirected to a file must not end up holding a bundle that failed its check.
    EXPECT_EQ(refused.out, "");
    EXPECT_NE(refused.err.find("NoSuchType"), std::string::npos) << refused.err;
    EXPECT_NE(refused.err.find("does not check"), std::string::npos) << refused.err;

    // Content made to show the game's errors is bundled all the same when asked.
    const auto unchecked = captured({"content", "bundle", bad.path().string(), "--no-check"});
    EXPECT_EQ(unchecked.code, 0) << unchecked.err;
    EXPECT_EQ(Json::parse(unchecked.out), Json::parse(bundleText(bad.path())));
    // The findings are still reported, but as warnings on standard error, so standard output stays
    // pure JSON.
    EXPECT_NE(unchecked.err.find("warning: "), std::string::npos) << unchecked.err;

    // A missing argument and a folder that is not there are usage errors, 2, unlike content that
    // was read and failed its check, 1.
    EXPECT_EQ(captured({"content", "bundle"}).code, 2);
    EXPECT_EQ(captured({"content", "bundle", (bad.path() / "nothing-here").string()}).code, 2);
}

TEST(ContentBundle, TheShippedGameBundles) {
    const auto shipped = testing::captured({"content", "bundle", ZANDORI_ASSETS_DIR});
    // Fatal on failure, because a refused bundle prints nothing and parsing an empty text would
    // throw.
    ASSERT_EQ(shipped.code, 0) << shipped.err;
    EXPECT_TRUE(Json::parse(shipped.out).contains("scenes/build.json"));
}

}  // namespace
}  // namespace zandori::app
