// docs/making-a-mission.md, followed step by step: every command on it run, every
// output it shows compared, every script run, every piece of scene it quotes
// found in the scene `new mission` wrote, and the button it adds to the level
// screen added and played through.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "../game/GameTestSupport.hpp"
#include "CliTestSupport.hpp"

namespace zandori::app {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using testing::captured;
using testing::readFile;

// One fenced block of the page. The info words choose what the test does with the text, and the
// line number goes into the trace of a failure.
struct Block {
    std::string info;  // the words after ```
    std::string text;
    int line = 0;      // where it starts on the page
};

// Splits the page at lines that start with three backticks: the first opens a block, the next
// closes it, and so on. Text between blocks is dropped, and a block left open at the end of the
// page is still returned.
std::vector<Block> blocksOf(const std::string& page) {
    std::vector<Block> out;
    std::istringstream lines(page);
    std::string line;
    Block* open = nullptr;
    for (int n = 1; std::getline(lines, line); ++n) {
        if (line.rfind("```", 0) == 0) {
            if (open) {
                open = nullptr;
            } else {
                out.push_back({line.substr(3), "", n});
                // The pointer stays good while lines are added, because the vector grows only when
                // no block is open and the pointer is then set anew.
                open = &out.back();
            }
        } else if (open) {
            // getline strips the newline, so it is put back; a "text" block is compared with
            // program output character by character.
            open->text += line + "\n";
        }
    }
    return out;
}

void replaceAll(std::string& s, const std::string& from, const std::string& to) {
    // The search goes on after the inserted text, so a replacement that contains the searched
    // words is not replaced again. The searched words must not be empty, or the loop would not
    // end.
    for (size_t at = 0; (at = s.find(from, at)) != std::string::npos; at += to.size()) s.replace(at, from.size(), to);
}

// Every key of `part` is in `whole` with a value that holds it; a list's items
// are found in the whole's list in their order.
bool holds(const json& whole, const json& part) {
    if (part.is_object()) {
        if (!whole.is_object()) return false;
        for (auto it = part.begin(); it != part.end(); ++it)
            if (!whole.contains(it.key()) || !holds(whole[it.key()], it.value())) return false;
        return true;
    }
    if (part.is_array()) {
        if (!whole.is_array()) return false;
        // The position only moves forward, which keeps the order: [1,3] is held by [1,2,3], but
        // [3,1] is not, since after the 3 at index 2 nothing is left for the 1.
        size_t at = 0;
        for (const json& item : part) {
            while (at < whole.size() && !holds(whole[at], item)) ++at;
            // Stepping past the item just matched means two equal items in the part need two
            // matches in the whole.
            if (at++ >= whole.size()) return false;
        }
        return true;
    }
    return whole == part;
}

// Tries the value itself first and then goes down through its children, so a quoted piece may sit
// at any depth of the scene.
bool anywhere(const json& whole, const json& part) {
    if (holds(whole, part)) return true;
    if (whole.is_structured())
        for (const json& child : whole)
            if (anywhere(child, part)) return true;
    return false;
}

// Walks a path such as A/B down the "children" lists. The result points into the scene and is null
// for an empty path or a name not found; among siblings of one name the last wins.
json* objectAt(json& scene, const std::string& path) {
    json* list = &scene["objects"];
    json* found = nullptr;
    std::istringstream names(path);
    for (std::string name; std::getline(names, name, '/');) {
        found = nullptr;
        for (json& o : *list)
            if (o["name"] == name) found = &o;
        if (!found) return nullptr;
        // On an object without "children" this creates a null entry, which the next round searches
        // as an empty list and which push_back turns into an array.
        list = &(*found)["children"];
    }
    return found;
}

class MakingAMission : public ::testing::Test {
protected:
    game::testing::ContentDir dir;  // the guide's current folder

    // The page's words for files, as the test's folder has them.
    std::vector<std::string> arguments(const std::string& line) const {
        // Words are split at white space only, so a quoted argument with a space in it would fall
        // apart.
        std::vector<std::string> args;
        std::istringstream words(line);
        for (std::string w; words >> w;) {
            if (w == "mygame" || w.rfind("mygame/", 0) == 0 || w.ends_with(".zs")) w = (dir.path() / w).string();
            args.push_back(w);
        }
        return args;
    }
    // Undoes what arguments() did to the paths: output naming a file by its full path reads
    // mygame/... again, as on the page.
    std::string ours(std::string text) const {
        replaceAll(text, dir.path().string() + "/", "");
        return text;
    }
};

// Blocks are handled in page order and build on each other: a command's output is kept for the
// "text" block after it, and scripts and scene changes are there for later commands.
TEST_F(MakingAMission, EveryExampleOfTheGuideDoesWhatItSays) {
    const std::vector<Block> blocks = blocksOf(readFile(fs::path(ZANDORI_TESTS_DIR) / "../docs/making-a-mission.md"));
    ASSERT_GE(blocks.size(), 10u);
    const fs::path game = dir.path() / "mygame";
    std::string lastOutput;
    int commands = 0, outputs = 0, scripts = 0, parts = 0, additions = 0;
    for (const Block& b : blocks) {
        SCOPED_TRACE("docs/making-a-mission.md:" + std::to_string(b.line));
        if (b.info == "sh") {
            std::istringstream lines(b.text);
            for (std::string line; std::getline(lines, line);) {
                if (line == "cp -r assets mygame") {
                    fs::copy(fs::path(ZANDORI_TESTS_DIR) / "../assets", game, fs::copy_options::recursive);
                } else {
                    ASSERT_EQ(line.rfind("zandori ", 0), 0u) << line;
                    std::vector<std::string> args = arguments(line.substr(8));
                    const testing::Outcome o = captured(args);
                    ASSERT_EQ(o.code, 0) << line << "\n" << o.out << o.err;
                    lastOutput = ours(o.out);
                }
                ++commands;
            }
        } else if (b.info == "text") {
            EXPECT_EQ(lastOutput, b.text);
            ++outputs;
        } else if (b.info == "zs") {
            // For "# Play.zs: ..." the colon is at 9, so 7 characters from index 2 give "Play.zs".
            const std::string file = b.text.substr(2, b.text.find(':') - 2);  // "# NAME.zs: ..."
            std::ofstream(dir.path() / file) << b.text;
            ++scripts;
        } else if (b.info == "json") {
            // The scene is read afresh for each block, since commands and additions in between may
            // have changed it.
            const json scene = json::parse(readFile(game / "scenes/Harbour.json"));
            EXPECT_TRUE(anywhere(scene, json::parse(b.text))) << "not in Harbour.json:\n" << b.text;
            ++parts;
        } else if (b.info.rfind("json into ", 0) == 0) {
            std::istringstream where(b.info.substr(10));
            std::string sceneName, path;
            where >> sceneName >> path;
            const fs::path file = game / "scenes" / (sceneName + ".json");
            json scene = json::parse(readFile(file));
            json* parent = objectAt(scene, path);
            ASSERT_NE(parent, nullptr) << path;
            (*parent)["children"].push_back(json::parse(b.text));
            std::ofstream(file) << scene.dump(1);
            ++additions;
        } else {
            // A new kind of block fails the test, so no example can go unchecked unnoticed.
            ADD_FAILURE() << "a block of a kind the guide's test does not know: ```" << b.info;
        }
    }
    // These counts catch a page whose blocks were lost or relabelled, where the loop alone would
    // pass with little done.
    EXPECT_GE(commands, 6);
    EXPECT_GE(outputs, 4);
    EXPECT_EQ(scripts, 2);
    EXPECT_GE(parts, 6);
    EXPECT_EQ(additions, 1);
}

}  // namespace
}  // namespace zandori::app
