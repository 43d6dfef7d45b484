#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../game/GameTestSupport.hpp"
#include "app/Cli.hpp"

namespace zandori::app {
namespace {

namespace fs = std::filesystem;

int cli(std::vector<std::string> args) {
    args.insert(args.begin(), "zandori");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    return runCli(static_cast<int>(argv.size()), argv.data());
}

class Cli : public ::testing::Test {
protected:
    game::testing::ContentDir dir;
    std::string save() const { return (dir.path() / "save.db").string(); }
};

TEST_F(Cli, SaveCommandsEditAndReadTheStore) {
    EXPECT_EQ(cli({"save", "set", "int", "coins", "250", "--save", save()}), 0);
    EXPECT_EQ(cli({"save", "set", "float", "MasterVolume", "0.5", "--save", save()}), 0);
    EXPECT_EQ(cli({"save", "set", "string", "UnlockedPlayer3", "Purchased", "--save", save()}), 0);
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(cli({"save", "list", "--save", save()}), 0);
    EXPECT_EQ(cli({"save", "get", "coins", "--save", save()}), 0);
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, "float MasterVolume 0.5\nstring UnlockedPlayer3 Purchased\nint coins 250\n250\n");
    EXPECT_EQ(cli({"save", "delete", "coins", "--save", save()}), 0);
    EXPECT_EQ(cli({"save", "get", "coins", "--save", save()}), 1) << "a missing key";
}

TEST_F(Cli, BadArgumentsMissingFilesAndDamagedSavesFailWithoutACrash) {
    const std::string damaged = (dir.path() / "damaged.db").string();
    std::ofstream(damaged) << "this is not a save";
    struct Case {
        std::vector<std::string> args;
        const char* why;
    };
    const std::vector<Case> cases = {
        {{"save", "set", "int", "coins", "lots", "--save", save()}, "not an integer"},
        {{"save", "set", "int", "coins", "99999999999", "--save", save()}, "past 32 bits"},
        {{"save", "set", "double", "coins", "1", "--save", save()}, "no such type"},
        {{"save", "list", "--save", (dir.path() / "none.db").string()}, "no save there"},
        {{"save", "list", "--save", damaged}, "a damaged save"},
        {{"scenes", "check", "--content", (dir.path() / "nowhere").string()}, "no such folder"},
        {{"run", (dir.path() / "missing.zs").string(), "--content", dir.path().string()}, "no such script"},
        {{"fly"}, "no such command"},
        {{}, "no command"},
    };
    for (const auto& c : cases) {
        ::testing::internal::CaptureStdout();
        ::testing::internal::CaptureStderr();
        const int code = cli(c.args);
        ::testing::internal::GetCapturedStdout();
        ::testing::internal::GetCapturedStderr();
        EXPECT_NE(code, 0) << c.why;
    }
    EXPECT_FALSE(fs::exists(dir.path() / "none.db")) << "looking creates nothing";
}

TEST_F(Cli, PlaySecondsMustBeAFiniteNumberUpToADay) {
    dir.buildList({"Start"});
    dir.scene("Start", R"({"objects": [{"name": "A"}]})");
    for (const char* bad : {"inf", "nan", "-1", "1e300", "86400.5", "abc", "2s", ""}) {
        SCOPED_TRACE(bad);
        ::testing::internal::CaptureStdout();
        ::testing::internal::CaptureStderr();
        const int code = cli({"play", "--seconds", bad, "--content", dir.path().string(), "--save", save()});
        ::testing::internal::GetCapturedStdout();
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(code, 0);
        EXPECT_NE(err.find("expected seconds from 0 to 86400"), std::string::npos) << err;
    }
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(cli({"play", "--seconds", "0", "--content", dir.path().string(), "--save", save()}), 0);
    EXPECT_NE(::testing::internal::GetCapturedStdout().find("played 0 frames"), std::string::npos);
}

TEST_F(Cli, ScenesCheckReportsEveryBadFile) {
    dir.buildList({"Good", "Bad"});
    dir.scene("Good", R"({"objects": [{"name": "A", "components": [{"type": "Text", "text": "x"}]}]})");
    dir.scene("Bad", R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})");
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(cli({"scenes", "check", "--content", dir.path().string()}), 1);
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("Bad.json"), std::string::npos) << out;
    EXPECT_EQ(out.find("Good.json"), std::string::npos) << out;
}

TEST_F(Cli, PlayRunsTheFirstSceneOnTheSave) {
    dir.buildList({"Start"});
    dir.scene("Start", R"({"objects": [{"name": "Saver", "components": [{"type": "AutoSaver", "saveInterval": 1}]}]})");
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(cli({"play", "--seconds", "2", "--content", dir.path().string(), "--save", save()}), 0);
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("Loaded scene Start"), std::string::npos) << out;
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(cli({"save", "get", "PlayerLevel", "--save", save()}), 0);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "1\n") << "the autosaver's flush reached the file";
}

}  // namespace
}  // namespace zandori::app
