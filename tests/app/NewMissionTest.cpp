/*
 * Runs `new mission` against a temporary content folder and checks both what it prints and what it
 * leaves on disk. The first test goes the whole way: it creates a scene, runs `scenes check` on
 * the folder, then cuts the play script out of the printed text and runs it. The others cover
 * refusals, which must leave the build list as it was, and a folder that has no scenes yet. Each
 * test sets up its own folder through the fixture, and the commands share nothing but the files in
 * it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "../game/GameTestSupport.hpp"
#include "CliTestSupport.hpp"

namespace zandori::app {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;
using testing::captured;
using testing::readFile;
using testing::Outcome;

class NewMission : public ::testing::Test {
protected:
    game::testing::ContentDir dir;
    std::string content() const { return dir.path().string(); }
    fs::path scenes() const { return dir.path() / "scenes"; }
};

// The script `new mission` prints to play the scene: its indented lines after "holding".
std::string printedScript(const std::string& out) {
    // The line with "holding" only switches collecting on. The first line after it with less than
    // seven spaces of indent ends the script, and without such a heading the result is empty.
    std::istringstream lines(out);
    std::string line, script;
    bool inside = false;
    while (std::getline(lines, line)) {
        if (line.find("holding") != std::string::npos) {
            inside = true;
        } else if (inside && line.rfind("       ", 0) == 0) {
            // Only the seven spaces of the printed indent go; deeper indentation stays in the
            // script.
            script += line.substr(7) + "\n";
        } else if (inside) {
            break;
        }
    }
    return script;
}

TEST_F(NewMission, WritesAMissionThatChecksCleanAndPlaysToTheSuccessPanel) {
    dir.buildList({"Menu"});
    dir.scene("Menu", R"({"objects": []})");
    const Outcome made = captured({"new", "mission", "Harbour", "--content", content()});
    ASSERT_EQ(made.code, 0) << made.err;
    EXPECT_THAT(made.out, HasSubstr("wrote " + (scenes() / "Harbour.json").string()));
    EXPECT_THAT(made.out, HasSubstr("zandori scenes check --content " + content()));
    EXPECT_EQ(readFile(scenes() / "build.json"), "[\"Menu\", \"Harbour\"]\n");

    const Outcome checked = captured({"scenes", "check", "--content", content()});
    EXPECT_EQ(checked.code, 0) << checked.out;
    EXPECT_EQ(checked.out, "content in " + content() + ": no errors\n") << "no error and no warning";

    // The script it prints plays the mission: full throttle to the finish, the
    // success panel, the reward and the next level unlocked.
    const std::string script = printedScript(made.out);
    ASSERT_THAT(script, HasSubstr("start mission 0 Harbour\n"));
    // Two of the four passes expected below come from the lines appended here.
    std::ofstream((dir.path() / "Harbour.zs").string()) << script << "expect pref int coins 440\nexpect pref int gems 1\n";
    const Outcome played = captured({"run", (dir.path() / "Harbour.zs").string(), "--content", content()});
    EXPECT_EQ(played.code, 0) << played.out;
    EXPECT_THAT(played.out, HasSubstr("4 passed, 0 failed"));
}

TEST_F(NewMission, RefusesANameThatIsTakenOrNoSceneNameAndWritesNothing) {
    // Listed gets an entry in the build list but no scene written here, so a name counts as taken
    // by either.
    dir.buildList({"Menu", "Listed"});
    dir.scene("Menu", R"({"objects": []})");
    const std::string before = readFile(scenes() / "build.json");
    for (const std::string taken : {"Menu", "Listed"}) {
        const Outcome o = captured({"new", "mission", taken, "--content", content()});
        EXPECT_EQ(o.code, 1) << taken;
        EXPECT_THAT(o.err, HasSubstr("choose another name (nothing was written)")) << taken;
    }
    // A space, a leading digit, the build list's own file name, a path out of the folder, letters
    // outside ASCII, nothing at all, and 65 characters. These exit with 2, a taken name with 1.
    const std::vector<std::string> notNames{"my mission", "1st", "build", "../Escape", "Ünïcode", "", std::string(65, 'a')};
    for (const std::string& bad : notNames) {
        const Outcome o = captured({"new", "mission", bad, "--content", content()});
        EXPECT_EQ(o.code, 2) << bad;
        EXPECT_THAT(o.err, HasSubstr("is not a scene name")) << bad;
    }
    EXPECT_EQ(readFile(scenes() / "build.json"), before);
    // From the scenes folder "../Escape" would land here, one level up.
    EXPECT_FALSE(fs::exists(dir.path() / "Escape.json"));

    // Must come after the comparison with `before`, as it overwrites the list with JSON that stops
    // after a comma.
    std::ofstream(scenes() / "build.json") << "[\"Menu\",";  // broken by hand
    const Outcome broken = captured({"new", "mission", "Harbour", "--content", content()});
    EXPECT_EQ(broken.code, 1);
    EXPECT_THAT(broken.err, HasSubstr("is not a list of scene names; mend it first"));
    EXPECT_FALSE(fs::exists(scenes() / "Harbour.json"));
}

TEST_F(NewMission, StartsAContentFolderFromNothing) {
    // With the folder gone, the command has to make both it and the list; the new list then holds
    // the new scene alone.
    fs::remove_all(scenes());
    const Outcome made = captured({"new", "mission", "First", "--content", content()});
    ASSERT_EQ(made.code, 0) << made.err;
    EXPECT_EQ(readFile(scenes() / "build.json"), "[\"First\"]\n");
    const Outcome checked = captured({"scenes", "check", "--content", content()});
    EXPECT_EQ(checked.code, 0) << checked.out;
    EXPECT_THAT(checked.out, Not(HasSubstr("warning")));
}

}  // namespace
}  // namespace zandori::app
