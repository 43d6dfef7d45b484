// The command line and the save: damage is reported where the person sees it, looking
// never changes the file, and a save that could not be written fails the command.
#include <gtest/gtest.h>

#include <csignal>
#include <chrono>
#include <thread>
#include <filesystem>
#include <fstream>
#include <sys/resource.h>

#include "../game/GameTestSupport.hpp"
#include "CliTestSupport.hpp"
#include "engine/prefs/PrefsTestSupport.hpp"

namespace zandori::app {
namespace {

namespace fs = std::filesystem;

using testing::captured;
using testing::Outcome;
using testing::runZandori;

// Supplies a one-scene game, a script that passes, and a save path in the same scratch folder, so
// a snapshot of that folder also catches files left beside the save.
class CliSave : public ::testing::Test {
protected:
    CliSave() {
        dir.buildList({"Start"});
        dir.scene("Start", R"({"objects": [{"name": "Saver", "components": [{"type": "AutoSaver", "saveInterval": 1}]}]})");
        std::ofstream(dir.path() / "ok.zs") << "pref set int coins 3\nexpect pref int coins 3\n";
    }
    // A failed ASSERT leaves only this function, not the test that called it. Callers therefore
    // check HasFatalFailure() before they go on.
    void makeSave() {
        ASSERT_EQ(runZandori({"save", "set", "int", "coins", "12007", "--save", save()}), 0);
        ASSERT_EQ(runZandori({"save", "set", "string", "name", "Ada", "--save", save()}), 0);
    }
    // Writes the value straight into the table, past the game's own save code, so that this one
    // entry no longer checks out while the other stays good.
    void damageEntry(const std::string& key) {
        test::runSql(save(), "UPDATE prefs SET value = 1 WHERE key = '" + key + "'");
    }
    std::string save() const { return (dir.path() / "save.db").string(); }
    // Takes the list by value and appends to the copy, so the save option ends up last, whatever
    // the command.
    std::vector<std::string> withSave(std::vector<std::string> args) const {
        args.push_back("--save");
        args.push_back(save());
        return args;
    }
    std::vector<std::string> play() const {
        return withSave({"play", "--seconds", "2", "--content", dir.path().string()});
    }
    std::vector<std::string> run() const {
        return withSave({"run", (dir.path() / "ok.zs").string(), "--content", dir.path().string()});
    }

    game::testing::ContentDir dir;
};

TEST_F(CliSave, LookingAtADamagedSaveReportsItAndLeavesItWhereItIs) {
    test::writeFile(save(), std::string(5000, 'x'));
    // The snapshot is taken once and compared after each command. The list is asked for twice, so
    // a first look that left something behind would show in the second.
    const auto before = test::filesIn(dir.path());
    for (const auto& args : {withSave({"save", "list"}), withSave({"save", "get", "coins"}),
                             withSave({"save", "list"})}) {
        const Outcome o = captured(args);
        EXPECT_EQ(o.code, 1);
        EXPECT_NE(o.err.find("damaged"), std::string::npos) << o.err;
        EXPECT_NE(o.err.find(save()), std::string::npos) << o.err;
        EXPECT_TRUE(test::filesIn(dir.path()) == before) << "looking changed the folder";
    }
    // Editing refuses it too, rather than starting over.
    EXPECT_EQ(captured(withSave({"save", "set", "int", "coins", "1"})).code, 1);
    EXPECT_EQ(test::readFile(save()), std::string(5000, 'x'));
}

TEST_F(CliSave, ADamagedEntryIsNamedWhileTheRestIsStillShown) {
    makeSave();
    if (HasFatalFailure()) return;
    // Coins is damaged and name is left good, so the output below should hold the name alone.
    damageEntry("coins");
    const auto before = test::filesIn(dir.path());
    const Outcome list = captured(withSave({"save", "list"}));
    EXPECT_EQ(list.code, 1);
    EXPECT_EQ(list.out, "string name \"Ada\"\n");
    EXPECT_NE(list.err.find("'coins'"), std::string::npos) << list.err;
    // The entry asked for is sound and is printed, yet the exit code is still 1, because the save
    // holds damage elsewhere.
    const Outcome get = captured(withSave({"save", "get", "name"}));
    EXPECT_EQ(get.code, 1);
    EXPECT_EQ(get.out, "Ada\n");
    EXPECT_TRUE(test::filesIn(dir.path()) == before);
}

TEST_F(CliSave, PlayAndRunSayWhereADamagedSaveWent) {
    for (const bool playing : {true, false}) {
        SCOPED_TRACE(playing ? "play" : "run");
        // The prefix also catches files such as save.db.damaged from the pass before; left there,
        // it would make the count of set-aside files 2 instead of 1.
        for (const auto& e : fs::directory_iterator(dir.path()))
            if (e.path().filename().string().rfind("save.db", 0) == 0) fs::remove(e.path());
        test::writeFile(save(), "not a save at all");
        const Outcome o = captured(playing ? play() : run());
        // Damage does not stop play or run: the old file is moved aside with its bytes unchanged,
        // its new path is told on standard error, and the command succeeds.
        EXPECT_EQ(o.code, 0) << o.out << o.err;
        const auto aside = test::filesStartingWith(dir.path(), "save.db.damaged");
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_NE(o.err.find(aside[0].string()), std::string::npos) << o.err;
        EXPECT_EQ(test::readFile(aside[0]), "not a save at all");
    }
}

// A full disk, played by a file size limit in a child process: the flush at the end
// fails, and so does the command, on standard error.
TEST_F(CliSave, AFinalFlushThatFailsFailsTheCommand) {
    // 20000 bytes cannot fit under the 4096-byte limit set below, so storing this value must fail.
    const std::string big(20000, 'b');
    std::ofstream(dir.path() / "big.zs") << "pref set string big " << big << "\n";
    const std::vector<std::vector<std::string>> commands = {
        withSave({"save", "set", "string", "big", big}),
        withSave({"run", (dir.path() / "big.zs").string(), "--content", dir.path().string()}),
        play(),
    };
    for (const auto& args : commands) {
        SCOPED_TRACE(args[0]);
        for (const auto& e : fs::directory_iterator(dir.path()))
            if (e.path().filename().string().rfind("save.db", 0) == 0) fs::remove(e.path());
        // The good save is written before the limit applies, in the parent. Its coins are what
        // must survive the failed flush.
        makeSave();
        if (HasFatalFailure()) return;
        const fs::path errFile = dir.path() / "stderr.txt";
        // The limit, the ignored signal and the redirected stream belong to the process, and a
        // lowered hard limit cannot be raised again without privilege, so they are confined to a
        // child.
        const int code = test::runInChild([&] {
            // By default SIGXFSZ ends a process that writes past its file size limit. Ignored, it
            // lets the write return an error that the command can report.
            std::signal(SIGXFSZ, SIG_IGN);
            std::FILE* err = std::freopen(errFile.c_str(), "w", stderr);
            CHILD_CHECK(err != nullptr);
            // The limit holds for whatever file the child writes, the one for standard error
            // included, so the messages must also stay under 4096 bytes.
            rlimit lim{4096, 4096};
            CHILD_CHECK(::setrlimit(RLIMIT_FSIZE, &lim) == 0);
            std::ostringstream ignored;
            // Output goes to a string for the length of the command. The old buffer is put back
            // before `ignored` is destroyed, or std::cout would point at a buffer that is gone.
            auto* old = std::cout.rdbuf(ignored.rdbuf());
            const int c = runZandori(args);
            std::cout.rdbuf(old);
            return c;
        });
        const std::string err = test::readFile(errFile);
        EXPECT_EQ(code, 1) << err;
        EXPECT_NE(err.find("cannot write save file"), std::string::npos) << err;
        EXPECT_NE(err.find(save()), std::string::npos) << err;
        // What was saved before is still there.
        const Outcome after = captured(withSave({"save", "get", "coins"}));
        EXPECT_EQ(after.out, "12007\n");
    }
}

TEST_F(CliSave, AReadOnlyFolderIsStillReadAndEditingSaysWhy) {
    makeSave();
    if (HasFatalFailure()) return;
    fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                    fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    // The error file lies outside the folder, which can no longer be written to, and carries the
    // process id so that test runs side by side do not share it.
    const fs::path errFile = fs::temp_directory_path() / ("zandori-cli-" + std::to_string(::getpid()) + ".txt");
    const int code = test::runInChild([&] {
        // Root is not held back by permission bits, so the child first becomes an ordinary user.
        // The group changes before the user, because after setuid the right to change it is gone.
        // A failure gives 90.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) return 90;
        CHILD_CHECK(std::freopen(errFile.c_str(), "w", stderr) != nullptr);
        ::testing::internal::CaptureStdout();
        CHILD_CHECK(runZandori(withSave({"save", "get", "coins"})) == 0);
        CHILD_CHECK(::testing::internal::GetCapturedStdout() == "12007\n");
        // Reading the same save just gave 0; the edit gives 1, and its reason is looked for in the
        // error file after the child ends.
        CHILD_CHECK(runZandori(withSave({"save", "set", "int", "coins", "1"})) == 1);
        return 0;
    });
    // The rights come back before the checks, since files cannot be removed from a folder without
    // write permission.
    fs::permissions(dir.path(), fs::perms::owner_all);
    const std::string err = test::readFile(errFile);
    fs::remove(errFile);
    EXPECT_EQ(code, 0) << err;
    EXPECT_NE(err.find("read-only (permission denied)"), std::string::npos) << err;
}

// Saves damaged where SQLite's own checks do not look (tests/engine/prefs/fixtures):
// looking shows what checks out and fails, editing refuses, playing repairs.
TEST_F(CliSave, DamageOnlyAWholeReadingShowsIsReportedRefusedAndRepaired) {
    // Each case pairs a fixture with a line that can still be listed and the reason to be
    // reported. The same reason is expected first from `save list` and later from play.
    const struct {
        const char* file;
        const char* listed;  // a line `save list` still shows
        const char* says;
    } cases[] = {
        {"swapped_rows.db", "int Car1Speed 110\n", "out of order"},
        {"duplicate_key.db", "int coins 400\n", "two rows hold it with different values"},
        {"not_finite_floats.db", "int coins 400\n", "its value is not a finite number"},
        {"schema_name_blob.db", "int coins 400\n", "its tables are not a save's"},
        {"write_version_3.db", "int Level 2\n", "its header is damaged"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        for (const auto& e : fs::directory_iterator(dir.path()))
            if (e.path().filename().string().rfind("save.db", 0) == 0) fs::remove(e.path());
        fs::copy_file(fs::path(ZANDORI_TESTS_DIR) / "engine/prefs/fixtures" / c.file, save());
        const std::string damaged = test::readFile(save());
        // The order matters: looking and editing come first, while the damage is still there,
        // because the play below repairs the file.
        const Outcome list = captured(withSave({"save", "list"}));
        EXPECT_EQ(list.code, 1);
        EXPECT_NE(list.out.find(c.listed), std::string::npos) << list.out;
        EXPECT_NE(list.err.find(c.says), std::string::npos) << list.err;
        const Outcome set = captured(withSave({"save", "set", "int", "coins", "1"}));
        EXPECT_EQ(set.code, 1) << "an edit of a damaged save is refused";
        EXPECT_NE(set.err.find("it was left as it is"), std::string::npos) << set.err;
        // The whole file is compared, so neither the listing nor the refused edit may have changed
        // a byte.
        EXPECT_EQ(test::readFile(save()), damaged);

        // Play succeeds and still tells what was wrong. After it the list exits with 0 and keeps
        // the line shown before, and the edit refused above is accepted.
        const Outcome played = captured(play());
        EXPECT_EQ(played.code, 0) << played.err;
        EXPECT_NE(played.err.find(c.says), std::string::npos) << played.err;
        const Outcome after = captured(withSave({"save", "list"}));
        EXPECT_EQ(after.code, 0) << after.err;
        EXPECT_NE(after.out.find(c.listed), std::string::npos) << after.out;
        EXPECT_EQ(captured(withSave({"save", "set", "int", "coins", "1"})).code, 0);
    }
}

// The player deletes the save, or puts another file in its place, while the game
// runs: its last flush cannot go anywhere that keeps it, and the run says so.
TEST_F(CliSave, ASaveDeletedOrReplacedWhileTheGameRunsFailsTheRunWithAMessage) {
    // Sets a key without flushing: only the end of the run writes it.
    dir.scene("Start", R"({"objects": [{"name": "Ads", "components": [{"type": "rurivezivads"}]}]})");
    for (const bool replaced : {false, true}) {
        SCOPED_TRACE(replaced ? "replaced" : "deleted");
        for (const auto& e : fs::directory_iterator(dir.path()))
            if (e.path().filename().string().rfind("save.db", 0) == 0) fs::remove(e.path());
        // play occupies the main thread until it is interrupted, so a second thread removes the
        // save and sends the signal.
        std::thread player([&] {
            // Once play runs (it handles SIGTERM then), the save goes, and the run ends.
            for (int i = 0; i < 10000; ++i) {
                // With a null new action, sigaction only reads the current handler. Once it is no
                // longer the default, play has installed its own, and SIGTERM will end the run
                // instead of the test process. The wait is 10000 rounds of at least 1 ms.
                struct sigaction now {};
                sigaction(SIGTERM, nullptr, &now);
                if (now.sa_handler != SIG_DFL) break;
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            // The file goes before the signal is sent, so the flush at the end of the run finds it
            // deleted or replaced.
            fs::remove(save());
            if (replaced) test::writeFile(save(), "another save");
            ::kill(::getpid(), SIGTERM);
        });
        // A day of play is far longer than the test should take, so the run ends by the signal, as
        // "interrupted after" confirms below.
        const Outcome o = captured(withSave({"play", "--seconds", "86400", "--content", dir.path().string()}));
        // Joined before the checks: destroying a std::thread that is still joinable ends the
        // program.
        player.join();
        EXPECT_EQ(o.code, 1);
        EXPECT_NE(o.out.find("interrupted after"), std::string::npos) << o.out;
        EXPECT_NE(o.err.find("zandori: cannot write save file '" + save() + "'"), std::string::npos) << o.err;
        EXPECT_NE(o.err.find(replaced ? "another file took its place" : "it was deleted while the game ran"),
                  std::string::npos)
            << o.err;
        // The failed flush must not write over the file that took the save's place.
        if (replaced) {
            EXPECT_EQ(test::readFile(save()), "another save");
        }
    }
}

}  // namespace
}  // namespace zandori::app
