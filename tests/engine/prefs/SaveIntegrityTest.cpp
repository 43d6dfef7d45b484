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
using test::unprivileged;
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
    std::mt19937 random(20261223);
    int wholeFileRefused = 0, entriesDropped = 0, untouched = 0;
    for (int copy = 0; copy < 120; ++copy) {
        SCOPED_TRACE("copy " + std::to_string(copy));
        for (const auto& p : test::filesStartingWith(dir_.path(), "save.db")) fs::remove(p);
        std::string bytes = good;
        const int flips = 1 + static_cast<int>(random() % 8);
        for (int f = 0; f < flips; ++f) bytes[random() % bytes.size()] ^= static_cast<char>(1u << (random() % 8));
        test::writeFile(path_, bytes);

        auto r = Store::open(path_);
        ASSERT_TRUE(r.store) << r.error;
        const auto got = asMap(r.store->entries());
        for (const auto& [key, value] : got) {
            auto it = original_.find(key);
            ASSERT_NE(it, original_.end()) << "a key that was never saved: " << key;
            EXPECT_EQ(value, it->second) << key;
        }
        const bool refused = !r.warnings.empty() && r.warnings[0].find("is unreadable") != std::string::npos;
        if (refused) {
            ++wholeFileRefused;
            for (size_t w = 1; w < r.warnings.size(); ++w)
                EXPECT_THAT(r.warnings[w], HasSubstr("is damaged")) << "the others name an entry each";
        } else {
            EXPECT_EQ(r.warnings.size(), original_.size() - got.size()) << "one warning per dropped entry";
            (got.size() < original_.size() ? entriesDropped : untouched) += 1;
        }
    }
    // The flips land in all kinds of places: in pages SQLite checks, in entries only
    // their checksums guard, and in bytes nothing reads. Each kind of outcome shows up.
    EXPECT_GT(wholeFileRefused, 0);
    EXPECT_GT(entriesDropped, 0);
    EXPECT_GT(untouched, 0);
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

// --- damage only a whole reading shows ----------------------------------------------------

// Small saves of one kind of damage each, made by fixtures/make_fixtures.py: SQLite's
// own checks pass them all.
struct Fixture {
    const char* file;
    std::vector<std::string> warned;  // what the warnings say, among other things
    std::map<std::string, PrefValue> kept;
};

std::map<std::string, PrefValue> nameBlobKept() {
    std::map<std::string, PrefValue> kept = {{"coins", int32_t{400}}, {"Level", int32_t{2}}, {"MasterVolume", 0.75f}};
    for (int i = 0; i < 57; ++i) {
        char key[8];
        std::snprintf(key, sizeof key, "key%02d", i);
        if (i != 7) kept.emplace(key, int32_t{i});  // key07's checksum fails
    }
    return kept;
}

const Fixture kFixtures[] = {
    {"swapped_rows.db",
     {"its entries were out of order and are written afresh"},
     {{"Car1Speed", int32_t{110}}, {"Car2Speed", int32_t{112}}, {"coins", int32_t{400}}, {"Level", int32_t{2}},
      {"MasterVolume", 0.5f}, {"UnlockedPlayer3", std::string("Purchased")}}},
    {"duplicate_key.db",
     {"the entry 'Car1Speed' is damaged (two rows hold it with different values) and was dropped"},
     {{"coins", int32_t{400}}, {"Level", int32_t{2}}}},
    {"not_finite_floats.db",
     {"the entry 'MasterVolume' is damaged (its value is not a finite number) and was dropped",
      "the entry 'MusicVolume' is damaged (its value is not a finite number) and was dropped"},
     {{"coins", int32_t{400}}, {"Level", int32_t{2}}}},
    // The table's name in the schema stored as bytes, and one bad entry: a repair in
    // place would drop a table that stays and make a second one.
    {"schema_name_blob.db",
     {"(its tables are not a save's)", "with the 59 entries that check out",
      "the entry 'key07' is damaged (its checksum does not match) and was dropped"},
     nameBlobKept()},
    {"write_version_3.db",
     {"(its header is damaged (file format versions 3 and 1))", "with the 3 entries that check out"},
     {{"coins", int32_t{400}}, {"Level", int32_t{2}}, {"UnlockedPlayer3", std::string("Purchased")}}},
};

std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) out += l + "\n";
    return out;
}

TEST_F(SaveIntegrity, DamageSQLiteDoesNotSeeIsRepairedIntoAFreshSaveThatKeepsEveryGoodEntry) {
    for (const Fixture& f : kFixtures) {
        SCOPED_TRACE(f.file);
        for (const auto& e : fs::directory_iterator(dir_.path())) fs::remove(e.path());
        fs::copy_file(fs::path(ZANDORI_TESTS_DIR) / "engine/prefs/fixtures" / f.file, path_);
        const std::string damaged = test::readFile(path_);
        const auto before = test::filesIn(dir_.path());

        // Looking shows what checks out and says what does not; editing refuses.
        auto looked = Store::open(path_, Access::ReadOnly);
        ASSERT_TRUE(looked.store) << looked.error;
        EXPECT_FALSE(looked.warnings.empty());
        EXPECT_EQ(asMap(looked.store->entries()), f.kept);
        auto edit = Store::open(path_, Access::ReadWriteIntact);
        EXPECT_FALSE(edit.store);
        EXPECT_THAT(edit.error, HasSubstr("it was left as it is"));
        auto after = test::filesIn(dir_.path());
        after.erase("save.db.lock");
        EXPECT_TRUE(after == before) << "looking and refusing changed nothing";

        // Playing repairs it: the good entries in a fresh file, the old one kept aside.
        {
            auto r = Store::open(path_);
            ASSERT_TRUE(r.store) << r.error;
            const std::string warnings = joined(r.warnings);
            for (const std::string& w : f.warned) EXPECT_THAT(warnings, HasSubstr(w));
            EXPECT_EQ(asMap(r.store->entries()), f.kept);
            const auto aside = copiesAside();
            ASSERT_EQ(aside.size(), 1u);
            EXPECT_THAT(warnings, HasSubstr(aside[0].string()));
            EXPECT_EQ(test::readFile(aside[0]), damaged) << "the file set aside is the file as it was found";
            r.store->SetInt("played", 1);
        }
        // And it stays repaired, play after play.
        auto kept = f.kept;
        kept.emplace("played", int32_t{1});
        for (int again = 0; again < 2; ++again) {
            auto r = Store::open(path_);
            ASSERT_TRUE(r.store) << r.error;
            EXPECT_TRUE(r.warnings.empty()) << joined(r.warnings);
            EXPECT_EQ(asMap(r.store->entries()), kept);
            EXPECT_EQ(r.store->GetInt("coins"), 400);
        }
        EXPECT_EQ(copiesAside().size(), 1u);
    }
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
    constexpr int kWaitedItsTimeout = 4, kFailedEarly = 3;
    // When each child asked for the save, had it, and let it go (steady clock, ns).
    struct Times {
        std::atomic<int64_t> asked[2], opened[2], closed[2];
    };
    const auto now = [] { return std::chrono::steady_clock::now().time_since_epoch().count(); };
    int bothFailed = 0, failedEarly = 0, timedOut = 0, contended = 0, overlapped = 0;
    for (int pair = 0; pair < kPairs; ++pair) {
        if (pair % 2 == 0)
            for (const auto& e : fs::directory_iterator(dir_.path())) fs::remove(e.path());
        test::Shared<Times> times;
        int go[2];
        ASSERT_EQ(::pipe(go), 0);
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
                times->asked[k] = now();
                auto r = Store::open(path_);
                times->opened[k] = now();
                if (!r.store) {
                    const auto waited = std::chrono::steady_clock::now() - start;
                    const bool inUse = r.error.find("in use by another process") != std::string::npos;
                    if (inUse && waited >= std::chrono::milliseconds(Store::kBusyTimeoutMs * 9 / 10))
                        ::_exit(kWaitedItsTimeout);
                    std::fprintf(stderr, "child %d: %s\n", k, r.error.c_str());
                    ::_exit(kFailedEarly);
                }
                r.store->SetInt("opener" + std::to_string(k), pair);
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                CHILD_CHECK(r.store->Flush().ok());
                times->closed[k] = now();  // just before the lock goes: no later than it
                r.store.reset();
                ::_exit(0);
            }
        }
        ::close(go[0]);
        ASSERT_EQ(::write(go[1], "xx", 2), 2);
        ::close(go[1]);
        int codes[2];
        for (int k = 0; k < 2; ++k) {
            int status = 0;
            ::waitpid(kids[k], &status, 0);
            codes[k] = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            timedOut += codes[k] == kWaitedItsTimeout;
            failedEarly += codes[k] != 0 && codes[k] != kWaitedItsTimeout;
        }
        bothFailed += codes[0] != 0 && codes[1] != 0;
        if (codes[0] == 0 && codes[1] == 0) {
            // The one that went second had asked while the first held the save, and
            // had it only once the first let go.
            const int first = times->opened[0] < times->opened[1] ? 0 : 1, second = 1 - first;
            contended += times->asked[second] < times->closed[first];
            overlapped += times->opened[second] < times->closed[first];
        }
        auto r = Store::open(path_);
        ASSERT_TRUE(r.store) << r.error;
        EXPECT_TRUE(r.warnings.empty()) << r.warnings.front();
        for (int k = 0; k < 2; ++k) {
            if (codes[k] == 0) {
                EXPECT_EQ(r.store->GetInt("opener" + std::to_string(k), -1), pair) << "opener " << k;
            }
        }
    }
    EXPECT_EQ(bothFailed, 0);
    EXPECT_EQ(failedEarly, 0) << "an opener gave up before its timeout";
    EXPECT_EQ(overlapped, 0) << "two processes held the save at once";
    // Both start on one write to a pipe: nearly every pair meets at the lock. If they
    // did not, the test would show nothing about it.
    EXPECT_GE(contended, kPairs / 2) << "pairs that met at the lock";
    RecordProperty("timedOut", timedOut);
    RecordProperty("contended", contended);
}

TEST_F(SaveIntegrity, LeftoversOfAKilledCreationAreRemovedAtTheNextOpen) {
    makeSave();
    if (HasFatalFailure()) return;
    for (const char* name : {"save.db.new-4242", "save.db.new-4242-journal", "save.db.new-1", "save.db.new-1-journal"})
        test::writeFile(dir_ / name, "half a save");
    test::writeFile(dir_ / "other.db.new-4242", "someone else's");
    test::writeFile(dir_ / "save.db.damaged-20260101-000000", "kept for the player");
    auto r = Store::open(path_);
    ASSERT_TRUE(r.store) << r.error;
    EXPECT_TRUE(r.warnings.empty()) << r.warnings.front();
    EXPECT_TRUE(test::filesStartingWith(dir_.path(), "save.db.new").empty());
    EXPECT_TRUE(fs::exists(dir_ / "other.db.new-4242"));
    EXPECT_TRUE(fs::exists(dir_ / "save.db.damaged-20260101-000000"));
    EXPECT_EQ(r.store->GetInt("coins"), 12007);

    // A real kill half-way through creating a save leaves nothing behind either. The
    // kill lands whenever it lands; only those that caught a creation under way (its
    // temporary file is there when the child is gone) count.
    int caught = 0;
    for (int attempt = 0; attempt < 2000 && caught < 5; ++attempt) {
        for (const auto& e : fs::directory_iterator(dir_.path())) fs::remove(e.path());
        test::Shared<std::atomic<int>> opened;
        std::fflush(nullptr);
        const pid_t kid = ::fork();
        ASSERT_GE(kid, 0);
        if (kid == 0) {
            for (;;) {
                Store::open(path_);
                fs::remove(path_);
                ++*opened;
            }
        }
        while (*opened < 1 + attempt % 3) std::this_thread::yield();
        std::this_thread::sleep_for(std::chrono::microseconds(attempt * 37 % 500));
        ::kill(kid, SIGKILL);
        ::waitpid(kid, nullptr, 0);
        if (test::filesStartingWith(dir_.path(), "save.db.new").empty()) continue;
        ++caught;
        auto fresh = Store::open(path_);
        ASSERT_TRUE(fresh.store) << fresh.error;
        EXPECT_TRUE(fresh.warnings.empty()) << fresh.warnings.front();
        EXPECT_TRUE(test::filesStartingWith(dir_.path(), "save.db.new").empty());
    }
    EXPECT_EQ(caught, 5) << "kills that landed while a save was being made";
}

// A kill at any moment of a repair costs no entry that checks out: the next open finds
// the damaged save (and repairs it again), the repaired one, or the repaired one not
// yet in its place, which it puts there.
TEST_F(SaveIntegrity, AKillDuringARepairLosesNothing) {
    const fs::path fixture = fs::path(ZANDORI_TESTS_DIR) / "engine/prefs/fixtures/swapped_rows.db";
    const auto expected = asMap(Store::open(fixture, Access::ReadOnly).store->entries());
    ASSERT_EQ(expected.size(), 6u);
    // Most of a repair is reading and checking; a kill lands in its writing in one try
    // of 5 to 100 (more on a quiet machine under a sanitizer), so the tries are many
    // and the loop ends at the fifth.
    int caught = 0;
    for (int attempt = 0; attempt < 2000 && caught < 5; ++attempt) {
        for (const auto& e : fs::directory_iterator(dir_.path())) fs::remove_all(e.path());
        test::Shared<std::atomic<int>> repaired;
        std::fflush(nullptr);
        const pid_t kid = ::fork();
        ASSERT_GE(kid, 0);
        if (kid == 0) {
            // The damaged save comes back whole each time, by a rename over the repaired one.
            for (;;) {
                fs::copy_file(fixture, dir_ / "damaged.tmp", fs::copy_options::overwrite_existing);
                fs::rename(dir_ / "damaged.tmp", path_);
                Store::open(path_);
                ++*repaired;
            }
        }
        while (*repaired < 1 + attempt % 3) std::this_thread::yield();
        std::this_thread::sleep_for(std::chrono::microseconds(attempt * 53 % 700));
        ::kill(kid, SIGKILL);
        ::waitpid(kid, nullptr, 0);
        // Under way: the fresh save being made or waiting for its place.
        const bool underWay = !fs::exists(path_) || !test::filesStartingWith(dir_.path(), "save.db.new").empty() ||
                              !test::filesStartingWith(dir_.path(), "save.db.repaired").empty();
        caught += underWay;
        auto r = Store::open(path_);
        ASSERT_TRUE(r.store) << r.error;
        EXPECT_EQ(asMap(r.store->entries()), expected) << "killed " << (underWay ? "in" : "between") << " repairs";
        EXPECT_TRUE(test::filesStartingWith(dir_.path(), "save.db.new").empty());
        EXPECT_TRUE(test::filesStartingWith(dir_.path(), "save.db.repaired").empty());
    }
    EXPECT_EQ(caught, 5) << "kills that landed in a repair";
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
