// What the save file promises beyond the shared semantics: durability across crashes
// and kills, recovery from files that are not a good save, and clear errors.
#include "engine/prefs/SqlitePreferencesStore.hpp"
#include "engine/prefs/PrefsTestSupport.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <thread>

namespace zandori {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using test::runInChild;
using test::runSql;

using Store = SqlitePreferencesStore;

// Opens a save that must give no error and no warning. The checks are EXPECTs because ASSERT needs
// a void function, so a failed open still returns a null pointer and each caller has to
// ASSERT_TRUE the result before using it.
std::unique_ptr<Store> openClean(const fs::path& path) {
    auto r = Store::open(path);
    EXPECT_TRUE(r.store) << r.error;
    EXPECT_TRUE(r.warnings.empty()) << (r.warnings.empty() ? "" : r.warnings.front());
    return std::move(r.store);
}

class SqliteStore : public ::testing::Test {
protected:
    // The save files moved aside, without the journal files that went with them.
    std::vector<fs::path> setAside() const {
        std::vector<fs::path> out;
        // Matching on the prefix finds the moved files whatever follows "save.db.damaged" in their
        // names. Companion files are filtered out below, so a save moved together with its log
        // counts as one.
        for (const auto& p : test::filesStartingWith(dir_.path(), "save.db.damaged")) {
            const std::string name = p.filename().string();
            if (!name.ends_with("-wal") && !name.ends_with("-journal") && !name.ends_with("-shm")) out.push_back(p);
        }
        return out;
    }

    // dir_ must stay declared before path_: members are initialised in declaration order and path_
    // is built from dir_.
    test::TempDir dir_;
    const fs::path path_ = dir_ / "save.db";
};

TEST_F(SqliteStore, NewInstallCreatesMissingFoldersAndTheDestructorFlushes) {
    const fs::path nested = dir_ / "a" / "b" / "save.db";
    {
        // No Flush() is called in this block, so the values read back below can only have been
        // written when the store was destroyed.
        auto store = openClean(nested);
        ASSERT_TRUE(store);
        store->SetInt("coins", 250);
        store->SetString("QualityLevel", "high");
    }
    auto store = openClean(nested);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetInt("coins"), 250);
    EXPECT_EQ(store->GetString("QualityLevel"), "high");
}

TEST_F(SqliteStore, CrashKeepsTheLastFlushAndLosesOnlyLaterChanges) {
    const int code = runInChild([&] {
        auto r = Store::open(path_);
        CHILD_CHECK(r.store);
        r.store->SetInt("coins", 100);
        r.store->SetInt("gone-later", 1);
        CHILD_CHECK(r.store->Flush().ok());
        // One overwrite, one insert and one delete after the flush. Reopening must undo all three:
        // coins is 100 again and not 999, "unflushed" is absent and "gone-later" is back.
        r.store->SetInt("coins", 999);
        r.store->SetInt("unflushed", 1);
        r.store->DeleteKey("gone-later");
        r.store.release();  // no clean exit: the destructor never runs
        return 0;
    });
    ASSERT_EQ(code, 0);

    auto store = openClean(path_);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetInt("coins"), 100);
    EXPECT_FALSE(store->HasKey("unflushed"));
    EXPECT_TRUE(store->HasKey("gone-later"));
    EXPECT_TRUE(setAside().empty()) << "a good save left by a crash must not be moved aside";
}

// A child rewrites every key to its generation number and flushes, over and over, until
// killed while a flush is under way. Whenever the kill lands, the file must open
// cleanly with one generation in every key: the last flush that finished, or the one
// the kill cut short if its commit was already written.
TEST_F(SqliteStore, KillDuringFlushesLeavesOneWholeGeneration) {
    constexpr int kKeys = 300;
    struct Progress {
        std::atomic<int> started{0}, finished{0};  // the generation whose flush began, ended
    };
    int landedInFlush = 0;
    for (int target : {1, 3, 11, 29, 60}) {
        SCOPED_TRACE("killed in flush " + std::to_string(target) + " or later");
        for (const auto& e : fs::directory_iterator(dir_.path())) fs::remove(e.path());
        test::Shared<Progress> progress;
        std::fflush(nullptr);
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            auto r = Store::open(path_);
            CHILD_CHECK(r.store);
            for (int g = 1;; ++g) {
                for (int k = 0; k < kKeys; ++k) r.store->SetInt("k" + std::to_string(k), g);
                // Large enough to span several pages.
                r.store->SetString("blob", std::string(20000, char('a' + g % 26)) + std::to_string(g));
                progress->started = g;
                CHILD_CHECK(r.store->Flush().ok());
                progress->finished = g;
            }
        }
        // The kill goes in while a flush is running; most of a generation is its flush.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!(progress->started >= target && progress->started > progress->finished) &&
               std::chrono::steady_clock::now() < giveUp) {
        }
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped on its own, status " << status;
        const int started = progress->started, finished = progress->finished;
        landedInFlush += started > finished;

        auto store = openClean(path_);
        ASSERT_TRUE(store);
        const int g = store->GetInt("k0");  // 0: no flush finished
        EXPECT_TRUE(g == finished || g == started) << "generation " << g << " of " << finished << ".." << started;
        int mismatched = 0;
        for (int k = 0; k < kKeys; ++k) mismatched += store->GetInt("k" + std::to_string(k)) != g;
        EXPECT_EQ(mismatched, 0) << "generation " << g;
        EXPECT_EQ(store->GetString("blob"), g == 0 ? "" : std::string(20000, char('a' + g % 26)) + std::to_string(g));
        EXPECT_TRUE(setAside().empty());
    }
    // A flush takes milliseconds, the check and the kill microseconds: all but a rare
    // kill land inside one. Every one did, or the test tested nothing.
    EXPECT_GE(landedInFlush, 4) << "kills that landed in a flush";
}

TEST_F(SqliteStore, ASecondProcessIsToldTheSaveIsInUseAndTheFirstKeepsWorking) {
    // The two pipes fix the order: the child flushes and signals, the parent tries to open and
    // signals back, then the child flushes again. The child holds its store open through the whole
    // exchange.
    int toParent[2], toChild[2];
    ASSERT_EQ(::pipe(toParent), 0);
    ASSERT_EQ(::pipe(toChild), 0);
    std::fflush(nullptr);
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        char c = 0;
        auto r = Store::open(path_);
        CHILD_CHECK(r.store);
        r.store->SetInt("first", 1);
        CHILD_CHECK(r.store->Flush().ok());
        CHILD_CHECK(::write(toParent[1], "x", 1) == 1);
        CHILD_CHECK(::read(toChild[0], &c, 1) == 1);  // the parent has tried to open
        r.store->SetInt("after", 2);
        CHILD_CHECK(r.store->Flush().ok());
        // The store is closed by hand because _exit runs no destructors for local objects.
        r.store.reset();
        ::_exit(0);
    }
    char c = 0;
    ASSERT_EQ(::read(toParent[0], &c, 1), 1);

    auto second = Store::open(path_);
    EXPECT_FALSE(second.store);
    EXPECT_THAT(second.error, HasSubstr("in use by another process"));
    EXPECT_THAT(second.error, HasSubstr(path_.string()));
    // A save that is merely busy must not be treated as damaged: no warning here, and nothing set
    // aside at the end.
    EXPECT_TRUE(second.warnings.empty());

    ASSERT_EQ(::write(toChild[1], "x", 1), 1);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // The exit status carries the child's own checks, including the flush it made after the
    // parent's failed open.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    for (int fd : {toParent[0], toParent[1], toChild[0], toChild[1]}) ::close(fd);

    auto store = openClean(path_);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetInt("first"), 1);
    EXPECT_EQ(store->GetInt("after"), 2);
    EXPECT_TRUE(setAside().empty());
}

// A full disk is simulated with a file size limit, which also holds for root. The flush
// fails with a clear error, the game keeps its values, and the file keeps the last
// good flush; a later flush with room again writes everything.
class SqliteStoreFullDisk : public SqliteStore, public ::testing::WithParamInterface<bool> {};

TEST_P(SqliteStoreFullDisk, FlushReportsTheErrorAndKeepsChangesForALaterTry) {
    const bool roomAgain = GetParam();
    // 1 << 20 is 1,048,576 bytes, far more than the 8192 bytes of room left under the limit below.
    const std::string big(1 << 20, 'z');
    const int code = runInChild([&] {
        // By default SIGXFSZ ends the process when a write passes the limit. With the signal
        // ignored, the write fails with an error that the store can report.
        std::signal(SIGXFSZ, SIG_IGN);
        auto r = Store::open(path_);
        CHILD_CHECK(r.store);
        r.store->SetInt("coins", 1);
        CHILD_CHECK(r.store->Flush().ok());

        std::error_code ec;
        rlimit lim{};
        CHILD_CHECK(::getrlimit(RLIMIT_FSIZE, &lim) == 0);
        const rlimit before = lim;
        // The limit applies to each file separately, so it is measured from the larger of the save
        // and its log: if that is 32,768 bytes, the limit becomes 40,960. Only the soft limit is
        // lowered, which lets the process raise it again later.
        lim.rlim_cur = std::max(fs::file_size(path_), fs::file_size(test::withWal(path_), ec)) + 8192;
        CHILD_CHECK(::setrlimit(RLIMIT_FSIZE, &lim) == 0);

        // The small change is flushed together with the one that cannot fit. The file must then
        // still say coins is 1, which shows that a failed flush does not keep half of its changes.
        r.store->SetInt("coins", 2);
        r.store->SetString("big", big);
        FlushResult failed = r.store->Flush();
        CHILD_CHECK(!failed.ok());
        CHILD_CHECK(failed.error.find(path_.string()) != std::string::npos);
        CHILD_CHECK(failed.error.find("writing failed") != std::string::npos);
        CHILD_CHECK(r.store->GetInt("coins") == 2);
        CHILD_CHECK(r.store->GetString("big") == big);
        CHILD_CHECK(!r.store->Flush().ok());  // still failing, still nothing lost

        if (roomAgain) {
            CHILD_CHECK(::setrlimit(RLIMIT_FSIZE, &before) == 0);
            CHILD_CHECK(r.store->Flush().ok());
            // Releasing the store skips its destructor, so what the parent reads back must come
            // from the retried Flush() and not from a write on exit.
            r.store.release();
            return 0;
        }
        // Quitting while the disk is still full: the destructor's failure is reported.
        std::string warned;
        // The sink has to be set before the reset that triggers it. The reset is explicit because
        // warned is declared after r and would be destroyed first at the end of the scope, leaving
        // the sink with a dangling reference.
        r.store->setWarningSink([&](std::string_view w) { warned = w; });
        r.store.reset();
        CHILD_CHECK(warned.find(path_.string()) != std::string::npos);
        return 0;
    });
    ASSERT_EQ(code, 0);

    auto store = openClean(path_);
    ASSERT_TRUE(store);
    if (roomAgain) {
        EXPECT_EQ(store->GetInt("coins"), 2);
        EXPECT_EQ(store->GetString("big"), big);
    } else {
        EXPECT_EQ(store->GetInt("coins"), 1);
        EXPECT_FALSE(store->HasKey("big"));
    }
}

// Bool() runs the test for false and true, and the lambda turns these into the readable suffixes
// StillFull and RoomAgain.
INSTANTIATE_TEST_SUITE_P(, SqliteStoreFullDisk, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "RoomAgain" : "StillFull"; });

// Files at the save's path that are not a good save of ours. Each is kept, byte for
// byte, under another name; the player is warned once and goes on with a new save
// that holds every entry of the old one that still checks out.
struct BadFile {
    const char* name;
    std::function<void(const fs::path&)> make;
    int keeps;  // of the entries it was made with; kSome: some, not all

    // GoogleTest finds this overload by argument lookup and prints the case name in failure
    // messages instead of the raw bytes of the struct.
    friend void PrintTo(const BadFile& b, std::ostream* os) { *os << b.name; }
};
constexpr int kSome = -1;

const PrefValue kSaved = std::string(100, 'v');  // every entry makeSave writes

void makeSave(const fs::path& path, int keys) {
    auto r = Store::open(path);
    ASSERT_TRUE(r.store) << r.error;
    for (int k = 0; k < keys; ++k) r.store->SetString("key" + std::to_string(k), std::get<std::string>(kSaved));
}

// A good save of three entries with one byte of its header set to `value`.
void headerByte(const fs::path& path, std::size_t at, char value) {
    makeSave(path, 3);
    std::string bytes = test::readFile(path);
    bytes[at] = value;
    test::writeFile(path, bytes);
}

// Leaves a save whose last flush is still only in its write-ahead log, as a crash does.
void crashAfterFlush(const fs::path& path) {
    const int code = runInChild([&] {
        auto r = Store::open(path);
        CHILD_CHECK(r.store);
        for (int k = 0; k < 50; ++k) r.store->SetInt("logged" + std::to_string(k), k);
        CHILD_CHECK(r.store->Flush().ok());
        r.store.release();
        return 0;
    });
    ASSERT_EQ(code, 0);
    // Proves that the log really holds data; without that, the tests built on this helper would
    // pass without trying a leftover log.
    ASSERT_GT(fs::file_size(test::withWal(path)), 0u);
}

const BadFile kBadFiles[] = {
    {"Garbage", [](const fs::path& p) { test::writeFile(p, std::string(5000, '\x5a') + "not a database"); }, 0},
    {"Empty", [](const fs::path& p) { test::writeFile(p, ""); }, 0},
    {"CutHeader", [](const fs::path& p) { test::writeFile(p, std::string("SQLite format 3\0", 16) + "abc"); }, 0},
    {"OtherProgramsDatabase",
     [](const fs::path& p) { runSql(p, "CREATE TABLE contacts(name TEXT); INSERT INTO contacts VALUES('ada');"); }, 0},
    // What a newer game wrote is not read: its entries may mean something else.
    {"NewerSaveFormat",
     [](const fs::path& p) {
         makeSave(p, 3);
         runSql(p, "PRAGMA user_version=" + std::to_string(Store::kSchemaVersion + 1) + ";");
     },
     0},
    {"OurIdButNoTable", [](const fs::path& p) { runSql(p, "PRAGMA application_id=1514036306; PRAGMA user_version=1;"); },
     0},
    // Writes to tables like these could fail for ever, or do things of their own.
    {"OurIdButATableOfItsOwn",
     [](const fs::path& p) {
         runSql(p, "PRAGMA application_id=" + std::to_string(Store::kApplicationId) + "; PRAGMA user_version=2;"
                   "CREATE TABLE prefs(key TEXT PRIMARY KEY, type INTEGER, value CHECK(value < 0), crc INTEGER);");
     },
     0},
    {"ASaveWithATrigger",
     [](const fs::path& p) {
         makeSave(p, 3);
         runSql(p, "CREATE TRIGGER no BEFORE INSERT ON prefs BEGIN SELECT RAISE(ABORT, 'no'); END;");
     },
     3},
    // The table's name stored as bytes reads as "prefs" but is not the name SQLite
    // drops or makes a table by: neither of its checks sees it.
    {"TableNameStoredAsBytes",
     [](const fs::path& p) {
         makeSave(p, 3);
         runSql(p, "PRAGMA writable_schema=ON; UPDATE sqlite_schema SET name = CAST(name AS BLOB);");
     },
     3},
    // The versions SQLite needs to write and to read the file: anything above 2 and
    // it opens the file read-only, or not at all.
    {"WriteVersionTooNew", [](const fs::path& p) { headerByte(p, 18, 3); }, 3},
    {"ReadVersionTooNew", [](const fs::path& p) { headerByte(p, 19, 3); }, 3},
    {"CorruptPages",
     [](const fs::path& p) {
         makeSave(p, 400);
         std::string bytes = test::readFile(p);
         ASSERT_GT(bytes.size(), 4u * 4096);
         for (std::size_t i = 4096; i < 4u * 4096; ++i) bytes[i] = static_cast<char>(0xA5);
         test::writeFile(p, bytes);
     },
     0},
    // The entries up to the damage are read and kept.
    {"CorruptLastPage",
     [](const fs::path& p) {
         makeSave(p, 400);
         std::string bytes = test::readFile(p);
         for (std::size_t i = bytes.size() - 4096; i < bytes.size(); ++i) bytes[i] = static_cast<char>(0xA5);
         test::writeFile(p, bytes);
     },
     kSome},
    {"GarbageBesideItsLog",
     [](const fs::path& p) {
         crashAfterFlush(p);
         if (::testing::Test::HasFatalFailure()) return;
         test::writeFile(p, std::string(fs::file_size(p), '\x01'));
     },
     0},
};

class SqliteStoreBadFile : public SqliteStore, public ::testing::WithParamInterface<BadFile> {};

TEST_P(SqliteStoreBadFile, IsKeptAsideWithOneWarningAndANewSaveKeepsWhatChecksOut) {
    GetParam().make(path_);
    if (HasFatalFailure()) return;
    const std::string original = test::readFile(path_);
    const bool hadLog = fs::exists(test::withWal(path_));
    const std::string originalLog = hadLog ? test::readFile(test::withWal(path_)) : "";

    size_t kept = 0;
    {
        auto r = Store::open(path_);
        ASSERT_TRUE(r.store) << r.error;
        ASSERT_EQ(r.warnings.size(), 1u);
        EXPECT_THAT(r.warnings[0], HasSubstr(path_.string()));
        const auto entries = r.store->entries();
        kept = entries.size();
        if (GetParam().keeps != kSome) {
            EXPECT_EQ(kept, static_cast<size_t>(GetParam().keeps)) << r.warnings[0];
        } else {
            EXPECT_GT(kept, 0u) << r.warnings[0];
            EXPECT_LT(kept, 400u) << r.warnings[0];
        }
        for (const PrefEntry& e : entries) EXPECT_EQ(e.value, kSaved) << e.key;
        if (kept > 0) {
            EXPECT_THAT(r.warnings[0], HasSubstr(std::to_string(kept) + " entr"));
        }
        r.store->SetInt("fresh", 1);
        ASSERT_TRUE(r.store->Flush().ok());

        const auto aside = setAside();
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_THAT(r.warnings[0], HasSubstr(aside[0].string()));
        EXPECT_EQ(test::readFile(aside[0]), original);
        if (hadLog) {
            EXPECT_EQ(test::readFile(test::withWal(aside[0])), originalLog) << "the log goes with its file";
        }
    }

    // The new save is a good one: it opens without a word and is not moved again.
    auto store = openClean(path_);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetInt("fresh"), 1);
    EXPECT_EQ(store->entries().size(), kept + 1);
    EXPECT_EQ(setAside().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(, SqliteStoreBadFile, ::testing::ValuesIn(kBadFiles),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SqliteStore, ALogLeftWithoutItsSaveIsKeptAsideNotReplayedIntoANewOne) {
    crashAfterFlush(path_);
    if (HasFatalFailure()) return;
    // Removes the save alone, leaving its log of 50 flushed keys next to a path where a new save
    // is about to be created. None of those keys may appear in it.
    fs::remove(path_);
    {
        auto r = Store::open(path_);
        ASSERT_TRUE(r.store) << r.error;
        ASSERT_EQ(r.warnings.size(), 1u);
        EXPECT_THAT(r.warnings[0], HasSubstr(path_.string()));
        EXPECT_TRUE(r.store->entries().empty());
    }
    auto store = openClean(path_);
    ASSERT_TRUE(store);
    EXPECT_TRUE(store->entries().empty());
    // The files are counted directly because setAside() leaves out logs, and a log is the only
    // thing moved here.
    EXPECT_EQ(test::filesStartingWith(dir_.path(), "save.db.damaged").size(), 1u) << "the log, under its new name";
}

TEST_F(SqliteStore, FilesSetAsideEarlierAreNeverOverwritten) {
    std::vector<std::string> originals;
    for (int i = 0; i < 3; ++i) {
        originals.push_back("broken save number " + std::to_string(i) + std::string(200, '#'));
        // Replaces the new save that the previous round's store created. That store was closed
        // when its round ended, and the number in the text makes each original distinct.
        test::writeFile(path_, originals.back());
        auto r = Store::open(path_);
        ASSERT_TRUE(r.store) << r.error;
        ASSERT_EQ(r.warnings.size(), 1u);
    }
    std::vector<std::string> kept;
    for (const auto& p : setAside()) kept.push_back(test::readFile(p));
    // The order is ignored because the directory listing need not follow the order in which the
    // files were moved.
    EXPECT_THAT(kept, ::testing::UnorderedElementsAreArray(originals));
}

TEST_F(SqliteStore, UnusablePathsGiveAClearOpenError) {
    test::writeFile(dir_ / "a-file", "x");
    fs::create_directory(dir_ / "a-folder");
    const struct {
        fs::path path;
        const char* says;
    } cases[] = {
        {dir_ / "a-file" / "save.db", "cannot create folder"},
        {dir_ / "a-folder", "not a regular file"},
        {fs::path(), "no save file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.string());
        auto r = Store::open(c.path);
        EXPECT_FALSE(r.store);
        EXPECT_THAT(r.error, HasSubstr(c.says));
        EXPECT_THAT(r.error, HasSubstr(c.path.string()));
    }
    // The failed attempt to create a folder at this path must leave the player's file as it was.
    EXPECT_TRUE(fs::is_regular_file(dir_ / "a-file"));
}

// A named pipe where a file of the save belongs would block an open for ever: each is
// refused, and left as it is. The opens run in a child an alarm ends, so a regression
// fails here instead of hanging the run.
TEST_F(SqliteStore, AFileOfTheSaveThatIsNoRegularFileIsRefusedWithoutWaiting) {
    using Access = Store::Access;
    const struct {
        const char* suffix;  // beside the save, "" for the save itself
        const char* says;
    } pipes[] = {
        {"", "' is a named pipe, not a regular file"},
        {".lock", ".lock' is a named pipe"},
        {"-wal", "-wal' is a named pipe, not a regular file"},
        {"-journal", "-journal' is a named pipe, not a regular file"},
    };
    for (const auto& c : pipes) {
        for (const Access access : {Access::ReadWrite, Access::ReadOnly}) {
            SCOPED_TRACE(std::string(c.suffix) + (access == Access::ReadOnly ? " looking" : " playing"));
            for (const auto& e : fs::directory_iterator(dir_.path())) fs::remove(e.path());
            if (*c.suffix) makeSave(path_, 1);
            if (HasFatalFailure()) return;
            const fs::path pipe = test::withSuffix(path_, c.suffix);
            fs::remove(pipe);
            ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
            const fs::path errFile = dir_ / "error.txt";
            const int code = runInChild([&] {
                ::alarm(5);
                auto r = Store::open(path_, access);
                test::writeFile(errFile, r.error);
                return r.store ? 1 : 0;
            });
            const std::string error = test::readFile(errFile);
            EXPECT_EQ(code, 0) << (code == -SIGALRM ? "the open blocked" : "the open went through");
            EXPECT_THAT(error, HasSubstr(path_.string()));
            EXPECT_THAT(error, HasSubstr(c.says));
            EXPECT_TRUE(fs::is_fifo(pipe));
        }
    }
}

// Writing on into a file the save's name no longer stands for would look like saving
// and keep nothing: the flush says what happened instead, and leaves alone whatever
// has the name now.
TEST_F(SqliteStore, ASaveDeletedOrReplacedWhileOpenIsNotWrittenOn) {
    for (const bool replaced : {false, true}) {
        SCOPED_TRACE(replaced ? "replaced" : "deleted");
        for (const auto& e : fs::directory_iterator(dir_.path())) fs::remove(e.path());
        auto store = openClean(path_);
        ASSERT_TRUE(store);
        store->SetInt("coins", 1);
        ASSERT_TRUE(store->Flush().ok());
        for (const auto& p : test::filesStartingWith(dir_.path(), "save.db"))
            if (p.filename() != "save.db.lock") fs::remove(p);
        if (replaced) test::writeFile(path_, "the player's own backup");
        store->SetInt("coins", 2);
        const FlushResult r = store->Flush();
        EXPECT_FALSE(r.ok());
        EXPECT_THAT(r.error, HasSubstr("cannot write save file '" + path_.string() + "'"));
        EXPECT_THAT(r.error, HasSubstr(replaced ? "another file took its place while the game ran"
                                                : "it was deleted while the game ran"));
        EXPECT_EQ(store->GetInt("coins"), 2) << "nothing is lost in memory";
        std::string warned;
        store->setWarningSink([&](std::string_view w) { warned = w; });
        store.reset();
        EXPECT_THAT(warned, HasSubstr(path_.string())) << "and the last flush says so too";
        if (replaced) {
            EXPECT_EQ(test::readFile(path_), "the player's own backup");
        } else {
            EXPECT_FALSE(fs::exists(path_));
        }
    }
}

TEST_F(SqliteStore, UnwritableFolderGivesAClearOpenError) {
    // Root may write to any folder: the open runs as nobody then.
    fs::permissions(dir_.path(), fs::perms::all);
    const fs::path locked = dir_ / "locked";
    fs::create_directory(locked);
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    const fs::path errFile = dir_ / "error.txt";
    const int code = test::unprivileged([&] {
        auto r = Store::open(locked / "save.db");
        test::writeFile(dir_ / "error.txt", r.error);
        return r.store ? 1 : 0;
    });
    const std::string error = test::readFile(errFile);
    EXPECT_EQ(code, 0) << "the open went through";
    EXPECT_THAT(error, HasSubstr((locked / "save.db").string()));
    EXPECT_THAT(error, HasSubstr("read-only (permission denied)"));
    EXPECT_FALSE(fs::exists(locked / "save.db"));
}

TEST(DefaultSavePath, FollowsXdgDataHomeThenHome) {
    // Copies the value into a string, because the pointer from getenv may stop being valid once
    // the variable is changed. An unset variable becomes nullopt, which stays distinct from one
    // set to an empty string.
    const auto keep = [](const char* name) -> std::optional<std::string> {
        const char* v = std::getenv(name);
        return v ? std::optional<std::string>(v) : std::nullopt;
    };
    const auto restore = [](const char* name, const std::optional<std::string>& v) {
        if (v) {
            ::setenv(name, v->c_str(), 1);
        } else {
            ::unsetenv(name);
        }
    };
    // Both variables are saved before the first change, as the environment is shared by every test
    // in the process.
    const auto xdg = keep("XDG_DATA_HOME"), home = keep("HOME");

    const struct {
        std::optional<std::string> xdg;
        fs::path expected;
    } cases[] = {
        {"/data/x", "/data/x/zandori/save.db"},
        {std::nullopt, "/home/p/.local/share/zandori/save.db"},
        {"", "/home/p/.local/share/zandori/save.db"},
        {"relative/dir", "/home/p/.local/share/zandori/save.db"},  // only absolute paths count
    };
    ::setenv("HOME", "/home/p", 1);
    for (const auto& c : cases) {
        restore("XDG_DATA_HOME", c.xdg);
        // EXPECT lets the loop carry on after a mismatch, so the two restoring calls below are
        // still reached. An ASSERT would return first and leave the changed variables to later
        // tests.
        EXPECT_EQ(defaultSavePath(), c.expected) << "XDG_DATA_HOME=" << c.xdg.value_or("(unset)");
    }
    restore("XDG_DATA_HOME", xdg);
    restore("HOME", home);
}

}  // namespace
}  // namespace zandori
