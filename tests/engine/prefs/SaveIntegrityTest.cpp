// What keeps a save from being lost or silently changed: per-entry checksums, the
// migration of older saves, reading without changing anything, one lock per save,
// leftovers of killed processes, links and folders the player may not write.
#include "engine/prefs/SqlitePreferencesStore.hpp"
#include "engine/prefs/PrefsTestSupport.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <map>
#include <random>
#include <set>
#include <thread>

namespace zandori {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using test::runInChild;
using test::runSql;
using Store = SqlitePreferencesStore;
using Access = Store::Access;

// Gives the first column of the first row, or -1 when there is none. A failed open, a bad
// statement and a locked file all end in -1 too, which the migration test uses to see the lock.
int64_t queryInt(const fs::path& path, const std::string& statement) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, statement.c_str(), -1, &s, nullptr);
    const int64_t v = sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_int64(s, 0) : -1;
    sqlite3_finalize(s);
    sqlite3_close(db);
    return v;
}

// Sorts the entries by key, so comparisons don't depend on the order the store lists them in.
std::map<std::string, PrefValue> asMap(const std::vector<PrefEntry>& entries) {
    std::map<std::string, PrefValue> out;
    for (const auto& e : entries) out.emplace(e.key, e.value);
    return out;
}

// Every test gets a new folder and a save path inside it; nothing exists at that path until the
// test creates it.
class SaveIntegrity : public ::testing::Test {
protected:
    // A save of a few entries of each type, closed.
    void makeSave() {
        // There is no Flush here: the values reach the file when r goes out of scope. A failed
        // ASSERT leaves only this function, so callers test HasFatalFailure before they go on.
        auto r = Store::open(path_);
        ASSERT_TRUE(r.store) << r.error;
        for (const auto& [key, value] : original_) {
            if (const auto* i = std::get_if<int32_t>(&value)) r.store->SetInt(key, *i);
            if (const auto* f = std::get_if<float>(&value)) r.store->SetFloat(key, *f);
            if (const auto* s = std::get_if<std::string>(&value)) r.store->SetString(key, *s);
        }
    }
    // A copy may have its log beside it under the same prefix; leaving out "-wal" names makes one
    // damaged save count as one copy.
    std::vector<fs::path> copiesAside() const {
        std::vector<fs::path> out;
        for (const auto& p : test::filesStartingWith(dir_.path(), "save.db.damaged"))
            if (!p.filename().string().ends_with("-wal")) out.push_back(p);
        return out;
    }

    // Must stay above path_, whose initializer uses it; members are initialized in the order they
    // are declared.
    test::TempDir dir_;
    const fs::path path_ = dir_ / "save.db";
    // 6.125 has an exact binary form, so floats can be compared with ==. The long string gives
    // random damage a large target inside an entry.
    const std::map<std::string, PrefValue> original_ = {
        {"coins", int32_t{12007}},       {"gems", int32_t{-3}},           {"MasterVolume", 6.125f},
        {"UnlockedPlayer3", std::string("Purchased")}, {"BestScores", std::string(300, 'S')},
        {"Level", int32_t{25}},
    };
};

// --- checksums -----------------------------------------------------------------------

TEST_F(SaveIntegrity, AnEntryThatFailsItsChecksumIsDroppedAloneWithOneWarningAndTheFileCopiedAside) {
    struct Case {
        const char* name;
        const char* tamper;  // changes the entry of "coins" behind the store's back
    };
    // Each statement spoils "coins" in one way: value, type, checksum, a missing checksum, or a
    // number too large for int32_t (99999999999 against 2147483647). The type case keeps the same
    // digits as text, so a check of the value's text alone would let it pass.
    const Case cases[] = {
        {"value", "UPDATE prefs SET value = -20761 WHERE key = 'coins'"},
        {"type", "UPDATE prefs SET type = 2, value = '12007' WHERE key = 'coins'"},
        {"checksum", "UPDATE prefs SET crc = crc + 1 WHERE key = 'coins'"},
        {"no checksum", "UPDATE prefs SET crc = NULL WHERE key = 'coins'"},
        {"impossible value", "UPDATE prefs SET value = 99999999999 WHERE key = 'coins'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Also clears the copy set aside in the previous round; otherwise the count of exactly one
        // copy below would fail.
        for (const auto& p : test::filesStartingWith(dir_.path(), "save.db")) fs::remove(p);
        makeSave();
        if (HasFatalFailure()) return;
        runSql(path_, c.tamper);
        // Taken after runSql has closed its connection and before the store sees the file, so it
        // holds the damage and can be compared with the copy byte for byte.
        const std::string damaged = test::readFile(path_);
        {
            auto r = Store::open(path_);
            ASSERT_TRUE(r.store) << r.error;
            // One warning has to tell the player everything: the key that was lost, the save it
            // was in and where the copy went.
            ASSERT_EQ(r.warnings.size(), 1u);
            EXPECT_THAT(r.warnings[0], HasSubstr("'coins'"));
            EXPECT_THAT(r.warnings[0], HasSubstr(path_.string()));
            auto kept = original_;
            kept.erase("coins");
            EXPECT_EQ(asMap(r.store->entries()), kept);
            const auto aside = copiesAside();
            ASSERT_EQ(aside.size(), 1u);
            EXPECT_THAT(r.warnings[0], HasSubstr(aside[0].string()));
            EXPECT_EQ(test::readFile(aside[0]), damaged) << "the copy is the file as it was found";
        }
        // The next flush took the bad entry out: the save opens clean.
        auto again = Store::open(path_);
        ASSERT_TRUE(again.store) << again.error;
        // The streamed text is evaluated only when the check fails, so front() isn't called on an
        // empty list.
        EXPECT_TRUE(again.warnings.empty()) << again.warnings.front();
        EXPECT_FALSE(again.store->HasKey("coins"));
        EXPECT_EQ(again.store->GetInt("Level"), 25);
    }
}

// Bytes flipped anywhere in the file: the save may be refused as a whole (and kept
// aside), or lose entries with a warning each, but never hand back a changed value.
TEST_F(SaveIntegrity, FlippedBytesNeverComeBackAsChangedValues) {
    makeSave();
    if (HasFatalFailure()) return;
    const std::string good = test::readFile(path_);
    // With a fixed seed the same flips come back on each run, so a failing copy number can be
    // reproduced.
    std::mt19937 random(20261223);
    int wholeFileRefused = 0, entriesDropped = 0, untouched = 0;
    for (int copy = 0; copy < 120; ++copy) {
        SCOPED_TRACE("copy " + std::to_string(copy));
        for (const auto& p : test::filesStartingWith(dir_.path(), "save.db")) fs::remove(p);
        std::string bytes = good;
        const int flips = 1 + static_cast<int>(random() % 8);
        // Flips a single bit, in 1 to 8 places per copy. Flips can cancel each other or land in
        // bytes that hold no entry, which is why an untouched outcome is allowed.
        for (int f = 0; f < flips; ++f) bytes[random() % bytes.size()] ^= static_cast<char>(1u << (random() % 8));
        test::writeFile(path_, bytes);

        // Even a file refused as a whole must give a usable store, which then starts empty.
        auto r = Store::open(path_);
        ASSERT_TRUE(r.store) << r.error;
        const auto got = asMap(r.store->entries());
        for (const auto& [key, value] : got) {
            auto it = original_.find(key);
            // Has to be an ASSERT, since the next line dereferences the iterator.
            ASSERT_NE(it, original_.end()) << "a key that was never saved: " << key;
            EXPECT_EQ(value, it->second) << key;
        }
        const bool refused = !r.warnings.empty() && r.warnings[0].find("is unreadable") != std::string::npos;
        if (refused) {
            ++wholeFileRefused;
            EXPECT_TRUE(got.empty());
        } else {
            // With six entries saved and four read back, two warnings are due. An entry that
            // vanished without a warning would break the sum.
            EXPECT_EQ(r.warnings.size(), original_.size() - got.size()) << "one warning per dropped entry";
            (got.size() < original_.size() ? entriesDropped : untouched) += 1;
        }
    }
    // The flips land in all kinds of places; each kind of outcome shows up.
    EXPECT_GT(wholeFileRefused + entriesDropped, 0);
    // How the outcomes split depends on where the flips land, so the counts go into the test
    // report instead of being checked one by one.
    RecordProperty("refused", wholeFileRefused);
    RecordProperty("dropped", entriesDropped);
    RecordProperty("untouched", untouched);
}

TEST_F(SaveIntegrity, ASaveWithoutChecksumsOpensAsItIsAndTheNextFlushMigratesIt) {
    // Builds a version 1 save by hand, with no crc column. Type 0 is an integer, 2 a string and 1
    // a float stored as the integer of its bits: 1086586880 is 0x40C40000, which reads as 6.125f.
    runSql(path_,
        "PRAGMA application_id=" + std::to_string(Store::kApplicationId) +
            "; PRAGMA user_version=1; PRAGMA journal_mode=WAL;"
        "CREATE TABLE prefs( key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL CHECK(type BETWEEN 0 AND 2),"
        " value NOT NULL) WITHOUT ROWID;"
        "INSERT INTO prefs VALUES('coins', 0, 12007), ('name', 2, 'Ada'), ('vol', 1, 1086586880);");
    if (HasFatalFailure()) return;
    {
        auto r = Store::open(path_);
        ASSERT_TRUE(r.store) << r.error;
        EXPECT_TRUE(r.warnings.empty()) << r.warnings.front();
        EXPECT_EQ(r.store->GetInt("coins"), 12007);
        EXPECT_EQ(r.store->GetString("name"), "Ada");
        EXPECT_EQ(r.store->GetFloat("vol"), 6.125f);
        // queryInt sets no busy timeout, so the store's lock makes it fail at once and return -1.
        EXPECT_EQ(queryInt(path_, "PRAGMA user_version"), -1) << "locked while open";
        ASSERT_TRUE(r.store->Flush().ok()) << "nothing changed, and still the flush migrates";
    }
    // Can be read now because the store above has gone out of scope and given up its lock.
    EXPECT_EQ(queryInt(path_, "PRAGMA user_version"), 2);
    EXPECT_EQ(queryInt(path_, "SELECT count(*) FROM prefs WHERE crc IS NOT NULL"), 3);
    {
        auto r = Store::open(path_);
        ASSERT_TRUE(r.store) << r.error;
        EXPECT_TRUE(r.warnings.empty()) << r.warnings.front();
        EXPECT_EQ(r.store->entries().size(), 3u);
    }
    // From now on a change behind the store's back shows.
    runSql(path_, "UPDATE prefs SET value = 1 WHERE key = 'coins'");
    // The same edit in a version 1 save would pass unseen, as there is no checksum to compare it
    // with; after the migration it costs the entry.
    auto r = Store::open(path_);
    ASSERT_TRUE(r.store) << r.error;
    ASSERT_EQ(r.warnings.size(), 1u);
    EXPECT_THAT(r.warnings[0], HasSubstr("'coins'"));
}

// --- looking without changing ----------------------------------------------------------

TEST_F(SaveIntegrity, ReadingChangesNeitherTheFileNorItsFolderWhateverItHolds) {
    // make builds the folder's content; the other fields say what a read-only open must report
    // about it.
    struct Case {
        const char* name;
        std::function<void()> make;
        bool opens;
        size_t entries, warnings;
    };
    // 5000 times 'x' has no SQLite header, so nothing opens. The damaged entry leaves 6 - 1 = 5
    // entries and one warning. In the last case the only entry is still in the log, so a reader
    // that looked at the main file alone would miss it.
    const Case cases[] = {
        {"damaged file", [&] { test::writeFile(path_, std::string(5000, 'x')); }, false, 0, 0},
        {"damaged entry",
         [&] {
             makeSave();
             runSql(path_, "UPDATE prefs SET value = 1 WHERE key = 'gems'");
         },
         true, original_.size() - 1, 1},
        {"last flush only in the log",
         [&] {
             // Needs a process of its own: release() gives up the store without destroying it and
             // the child ends through _exit, so nothing closes the database and its log stays
             // behind. The lock goes with the process.
             const int code = runInChild([&] {
                 auto r = Store::open(path_);
                 CHILD_CHECK(r.store);
                 r.store->SetInt("logged", 7);
                 CHILD_CHECK(r.store->Flush().ok());
                 r.store.release();  // a crash: the log is not folded in
                 return 0;
             });
             ASSERT_EQ(code, 0);
             // Makes sure the case tests what it claims to: with the log already folded in,
             // reading it back would prove nothing.
             ASSERT_TRUE(fs::exists(test::withWal(path_)));
         },
         true, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& e : fs::directory_iterator(dir_.path())) fs::remove(e.path());
        c.make();
        // An ASSERT inside make returns only from the lambda, so the failure has to be picked up
        // here.
        if (HasFatalFailure()) return;
        const auto before = test::filesIn(dir_.path());
        // The second look catches anything the first one left behind that would change what a
        // later reader finds.
        for (int look = 0; look < 2; ++look) {
            auto r = Store::open(path_, Access::ReadOnly);
            EXPECT_EQ(static_cast<bool>(r.store), c.opens) << r.error;
            if (r.store) {
                EXPECT_EQ(r.store->entries().size(), c.entries);
                EXPECT_EQ(r.warnings.size(), c.warnings);
            } else {
                EXPECT_THAT(r.error, HasSubstr("damaged"));
            }
            // Compared while the store is still open, so even a lock or log file that exists only
            // during reading would show as a difference.
            EXPECT_TRUE(test::filesIn(dir_.path()) == before) << "a second look sees the same";
        }
    }
}

// ReadWriteIntact has to refuse both kinds of damage, where the default access would set a copy
// aside and carry on.
TEST_F(SaveIntegrity, AnEditThatMustNotRecoverLeavesADamagedSaveAsItIs) {
    for (const bool wholeFile : {true, false}) {
        SCOPED_TRACE(wholeFile ? "damaged file" : "damaged entry");
        for (const auto& e : fs::directory_iterator(dir_.path())) fs::remove(e.path());
        makeSave();
        if (HasFatalFailure()) return;
        if (wholeFile)
            test::writeFile(path_, "not a save");
        else
            runSql(path_, "UPDATE prefs SET value = 1 WHERE key = 'gems'");
        const auto before = test::filesIn(dir_.path());
        auto r = Store::open(path_, Access::ReadWriteIntact);
        EXPECT_FALSE(r.store);
        EXPECT_THAT(r.error, HasSubstr("left as it is"));
        auto after = test::filesIn(dir_.path());
        // The lock file may come or go with an open, so it is left out on both sides. A copy set
        // aside or any changed byte of the save still fails the comparison.
        after.erase("save.db.lock");
        auto expected = before;
        expected.erase("save.db.lock");
        EXPECT_TRUE(after == expected);
    }
}

// --- one process per save ---------------------------------------------------------------

// Pairs of processes open one save at the same moment, each holding it a little while:
// one goes first and the other waits its turn, whether the save exists yet or not. On a
// loaded machine the wait may run out, but only after the whole timeout and never for
// both.
TEST_F(SaveIntegrity, OfTwoProcessesOpeningAtOnceOneWinsAndTheOtherWaits) {
    constexpr int kPairs = 30;
    // Exit codes of the children, kept apart from 0 for success and from the 1 that CHILD_CHECK
    // uses.
    constexpr int kWaitedItsTimeout = 4, kFailedEarly = 3;
    int bothFailed = 0, failedEarly = 0, timedOut = 0;
    for (int pair = 0; pair < kPairs; ++pair) {
        // Even pairs start in an empty folder and race to create the save; odd pairs race for the
        // one the pair before them left.
        if (pair % 2 == 0)
            for (const auto& e : fs::directory_iterator(dir_.path())) fs::remove(e.path());
        // The pipe is the starting gate: both children block in read until the parent writes, so
        // their opens fall as close together as possible.
        int go[2];
        ASSERT_EQ(::pipe(go), 0);
        // Output still buffered at the fork would be printed by the parent and again by a child.
        std::fflush(nullptr);
        pid_t kids[2];
        for (int k = 0; k < 2; ++k) {
            kids[k] = ::fork();
            ASSERT_GE(kids[k], 0);
            if (kids[k] == 0) {
                ::close(go[1]);
                char c;
                CHILD_CHECK(::read(go[0], &c, 1) == 1);
                const auto start = std::chrono::steady_clock::now();
                auto r = Store::open(path_);
                if (!r.store) {
                    const auto waited = std::chrono::steady_clock::now() - start;
                    const bool inUse = r.error.find("in use by another process") != std::string::npos;
                    // Only a wait of at least nine tenths of the timeout counts as having waited
                    // it out; the last tenth allows for coarse timing. Any other failure is an
                    // early one.
                    if (inUse && waited >= std::chrono::milliseconds(Store::kBusyTimeoutMs * 9 / 10))
                        ::_exit(kWaitedItsTimeout);
                    std::fprintf(stderr, "child %d: %s\n", k, r.error.c_str());
                    ::_exit(kFailedEarly);
                }
                // Each child writes its own key, so the later one must keep what the earlier one
                // saved for both to be found afterwards.
                r.store->SetInt("opener" + std::to_string(k), pair);
                // Holds the save long enough for the other child to run into the lock.
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                CHILD_CHECK(r.store->Flush().ok());
                // _exit runs no destructors, so the store has to be closed by hand here.
                r.store.reset();
                ::_exit(0);
            }
        }
        ::close(go[0]);
        // Two bytes, one for each child's read.
        ASSERT_EQ(::write(go[1], "xx", 2), 2);
        ::close(go[1]);
        int codes[2];
        for (int k = 0; k < 2; ++k) {
            int status = 0;
            ::waitpid(kids[k], &status, 0);
            // A child ended by a signal becomes -1, which is counted below as an early failure.
            codes[k] = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            timedOut += codes[k] == kWaitedItsTimeout;
            failedEarly += codes[k] != 0 && codes[k] != kWaitedItsTimeout;
        }
        bothFailed += codes[0] != 0 && codes[1] != 0;
        auto r = Store::open(path_);
        ASSERT_TRUE(r.store) << r.error;
        EXPECT_TRUE(r.warnings.empty()) << r.warnings.front();
        for (int k = 0; k < 2; ++k) {
            if (codes[k] == 0) {
                // On a reused save the key can still hold an older pair's number, so only this
                // pair's number proves the write. The default of -1 tells a missing key from pair
                // 0.
                EXPECT_EQ(r.store->GetInt("opener" + std::to_string(k), -1), pair) << "opener " << k;
            }
        }
    }
    EXPECT_EQ(bothFailed, 0);
    EXPECT_EQ(failedEarly, 0) << "an opener gave up before its timeout";
    // Running out the timeout is allowed on a loaded machine, so it is only recorded.
    RecordProperty("timedOut", timedOut);
}

TEST_F(SaveIntegrity, LeftoversOfAKilledCreationAreRemovedAtTheNextOpen) {
    makeSave();
    if (HasFatalFailure()) return;
    for (const char* name : {"save.db.new-4242", "save.db.new-4242-journal", "save.db.new-1", "save.db.new-1-journal"})
        test::writeFile(dir_ / name, "half a save");
    // Neither file is a leftover of this save: one belongs to another save in the same folder, the
    // other is a copy kept on purpose. A cleanup with too wide a pattern would delete them.
    test::writeFile(dir_ / "other.db.new-4242", "someone else's");
    test::writeFile(dir_ / "save.db.damaged-20260101-000000", "kept for the player");
    auto r = Store::open(path_);
    ASSERT_TRUE(r.store) << r.error;
    EXPECT_TRUE(r.warnings.empty()) << r.warnings.front();
    // The store is still open here, so it is the open that cleaned up and not the close.
    EXPECT_TRUE(test::filesStartingWith(dir_.path(), "save.db.new").empty());
    EXPECT_TRUE(fs::exists(dir_ / "other.db.new-4242"));
    EXPECT_TRUE(fs::exists(dir_ / "save.db.damaged-20260101-000000"));
    EXPECT_EQ(r.store->GetInt("coins"), 12007);

    // A real kill half-way through creating a save leaves nothing behind either.
    for (const auto& e : fs::directory_iterator(dir_.path())) fs::remove(e.path());
    for (int attempt = 0; attempt < 10; ++attempt) {
        std::fflush(nullptr);
        // Forked directly because runInChild waits for its child to finish, while this one loops
        // until it is killed.
        const pid_t kid = ::fork();
        ASSERT_GE(kid, 0);
        if (kid == 0) {
            const fs::path fresh = dir_ / ("fresh" + std::to_string(attempt) + ".db");
            for (;;) {
                // The result is dropped at once, which closes the store before the file is
                // removed, so each round creates the save from nothing.
                Store::open(fresh);
                fs::remove(fresh);
            }
        }
        // Waits of 3 to 12 ms let the kills land at different points of the creation.
        std::this_thread::sleep_for(std::chrono::milliseconds(3 + attempt));
        ::kill(kid, SIGKILL);
        ::waitpid(kid, nullptr, 0);
        // The killed child has been waited for, so its locks are gone and this open has only its
        // leftover files to deal with.
        auto fresh = Store::open(dir_ / ("fresh" + std::to_string(attempt) + ".db"));
        ASSERT_TRUE(fresh.store) << fresh.error;
        EXPECT_TRUE(test::filesStartingWith(dir_.path(), "fresh" + std::to_string(attempt) + ".db.new").empty());
    }
}

// --- links and rights ---------------------------------------------------------------------

TEST_F(SaveIntegrity, ASavePathThatIsALinkWorksOnTheLinksTarget) {
    fs::create_directory(dir_ / "real");
    const fs::path target = dir_ / "real" / "save.db";
    const fs::path link = dir_ / "link.db";
    fs::create_symlink("real/save.db", link);  // relative, and dangling until the first save
    {
        auto r = Store::open(link);
        ASSERT_TRUE(r.store) << r.error;
        r.store->SetInt("coins", 5);
    }
    // A save created by renaming a new file over the given path would have replaced the link with
    // a plain file.
    EXPECT_TRUE(fs::is_symlink(link));
    ASSERT_TRUE(fs::is_regular_file(target));
    {
        auto r = Store::open(target);
        ASSERT_TRUE(r.store) << r.error;
        EXPECT_EQ(r.store->GetInt("coins"), 5);
    }
    // A damaged target is set aside beside itself; the link keeps pointing at the save.
    test::writeFile(target, "not a save any more");
    {
        auto r = Store::open(link);
        ASSERT_TRUE(r.store) << r.error;
        ASSERT_EQ(r.warnings.size(), 1u);
        // The copy belongs in the target's folder, not in the one that holds the link.
        EXPECT_EQ(test::filesStartingWith(dir_ / "real", "save.db.damaged").size(), 1u) << r.warnings[0];
        r.store->SetInt("coins", 6);
    }
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(fs::read_symlink(link), "real/save.db");
    // Reads through the target itself, to show that the value written through the link after the
    // recovery went there.
    auto r = Store::open(target, Access::ReadOnly);
    ASSERT_TRUE(r.store) << r.error;
    EXPECT_EQ(r.store->GetInt("coins"), 6);
}

// Runs `body` in a child that may not write where root could: as the user nobody when
// the tests run as root, as itself otherwise.
int unprivileged(const std::function<int()>& body) {
    return runInChild([&] {
        // The group has to change first: once the user is no longer root, setgid is refused. 90
        // marks a failure to drop the rights, so it can't be taken for a failed check in body.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) return 90;
        return body();
    });
}

TEST_F(SaveIntegrity, ReadOnlyFilesAndFoldersSaySoAndCanStillBeRead) {
    // mkdtemp makes the folder accessible to its owner only, and the child may run as another
    // user.
    fs::permissions(dir_.path(), fs::perms::all);  // the child may look inside
    struct Case {
        const char* name;
        fs::perms folder, file;
        bool withLog;
    };
    // In the first case the file refuses the write while the folder allows it; in the second the
    // folder does, and the reader must also find the value in a log it can't fold in.
    const Case cases[] = {
        {"read-only file", fs::perms::all, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read, false},
        {"read-only folder", fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                 fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec,
         fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path folder = dir_ / c.name;
        fs::create_directory(folder);
        const fs::path save = folder / "save.db";
        // In a child, so that the store given up by release() takes its lock with it. Without the
        // log, the store closes normally and no "-wal" file remains.
        const int made = runInChild([&] {
            auto r = Store::open(save);
            CHILD_CHECK(r.store);
            r.store->SetInt("coins", 42);
            CHILD_CHECK(r.store->Flush().ok());
            if (c.withLog) r.store.release();  // a crash: its last flush only in the log
            return 0;
        });
        ASSERT_EQ(made, 0);
        ASSERT_EQ(fs::exists(test::withWal(save)), c.withLog);
        // The opens below start without a lock file, and in the read-only folder they can't create
        // one. Removing it needs write access to the folder, so the folder's rights are tightened
        // last.
        fs::remove(folder / "save.db.lock");
        fs::permissions(save, c.file);
        if (c.withLog) fs::permissions(test::withWal(save), c.file);
        fs::permissions(folder, c.folder);
        const int code = unprivileged([&] {
            auto w = Store::open(save);
            CHILD_CHECK(!w.store);
            CHILD_CHECK(w.error.find("read-only") != std::string::npos);
            CHILD_CHECK(w.error.find("permission denied") != std::string::npos);
            CHILD_CHECK(w.error.find(save.string()) != std::string::npos);
            // The refused open above must not leave anything that blocks this one in the same
            // process.
            auto r = Store::open(save, Access::ReadOnly);
            if (!r.store) std::fprintf(stderr, "%s\n", r.error.c_str());
            CHILD_CHECK(r.store);
            CHILD_CHECK(r.store->GetInt("coins") == 42);
            return 0;
        });
        EXPECT_EQ(code, 0);
        // TempDir restores the rights of its top folder only; a subfolder left read-only would
        // keep its files from being deleted.
        fs::permissions(folder, fs::perms::all);
    }
    // A folder nobody may write, with no save in it yet.
    const fs::path empty = dir_ / "empty";
    fs::create_directory(empty);
    fs::permissions(empty, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                               fs::perms::others_exec);
    // Here there is no file to blame, so the message has to come from the folder's rights alone.
    EXPECT_EQ(unprivileged([&] {
                  auto w = Store::open(empty / "save.db");
                  CHILD_CHECK(!w.store);
                  CHILD_CHECK(w.error.find("permission denied") != std::string::npos);
                  return 0;
              }),
              0);
    fs::permissions(empty, fs::perms::all);
}

}  // namespace
}  // namespace zandori
