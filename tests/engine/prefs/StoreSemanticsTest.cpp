// The behaviour every store shares, run against each backend. The SQLite store is
// closed and reopened at each reload() so every check also covers what the file keeps.
#include "engine/prefs/MemoryPreferencesStore.hpp"
#include "engine/prefs/SqlitePreferencesStore.hpp"
#include "engine/prefs/PrefsTestSupport.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <memory>

namespace zandori {
namespace {

using namespace std::string_literals;

// Runs the same tests once per enumerator, so both backends are held to identical results. Each
// test writes through s() and hands its expectations as a lambda to checkAndReload(), which runs
// them a second time on a reopened store when the backend is SQLite. The lambdas therefore only
// read. A test may write again after checkAndReload(); with SQLite those writes then meet keys
// loaded from the file rather than keys set in the same session.
enum class Backend { Memory, Sqlite };

class StoreSemantics : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override { open(); }

    void open() {
        if (GetParam() == Backend::Memory) {
            // The memory store has nothing to reload from, so an existing one is kept.
            if (!store_) store_ = std::make_unique<MemoryPreferencesStore>();
            return;
        }
        auto r = SqlitePreferencesStore::open(dir_ / "save.db");
        ASSERT_TRUE(r.store) << r.error;
        // The streamed front() is evaluated only when the assertion fails, so it is never called
        // on an empty list.
        ASSERT_TRUE(r.warnings.empty()) << r.warnings.front();
        store_ = std::move(r.store);
    }

    // Runs `check` on the live store and, for a file-backed one, again after closing
    // and reopening it.
    void checkAndReload(const std::function<void()>& check) {
        check();
        if (GetParam() == Backend::Memory) return;
        // The flush is asserted here so that a failed write fails the test at once, instead of
        // surfacing later as missing keys.
        ASSERT_TRUE(store_->Flush().ok());
        // The old store must be gone before open() opens the same path. Assigning over store_ in
        // open() would destroy it only after the second open.
        store_.reset();
        open();
        // A failed ASSERT in open() returns from open() alone. store_ is then still null, and
        // check() would dereference it.
        if (HasFatalFailure()) return;
        SCOPED_TRACE("after reopening");
        check();
    }

    // Fetch the store anew at each use: reopening replaces the object, so a reference held across
    // checkAndReload() would dangle.
    PreferencesStore& s() { return *store_; }

    // Declared before store_, so it is destroyed after it and outlives the open store.
    test::TempDir dir_;
    std::unique_ptr<PreferencesStore> store_;
};

TEST_P(StoreSemantics, MissingKeyReadsTheCallersDefault) {
    checkAndReload([&] {
        EXPECT_FALSE(s().HasKey("nope"));
        EXPECT_EQ(s().GetInt("nope"), 0);
        EXPECT_EQ(s().GetInt("nope", -7), -7);
        EXPECT_EQ(s().GetFloat("nope"), 0.f);
        EXPECT_EQ(s().GetFloat("nope", 2.5f), 2.5f);
        EXPECT_EQ(s().GetString("nope"), "");
        EXPECT_EQ(s().GetString("nope", "high"), "high");
        EXPECT_TRUE(s().entries().empty());
    });
}

TEST_P(StoreSemantics, ValuesComeBackExactly) {
    const std::int32_t ints[] = {0, -1, 1, std::numeric_limits<std::int32_t>::min(),
                                 std::numeric_limits<std::int32_t>::max()};
    const float floats[] = {0.f,
                            -0.f,
                            1.f / 3.f,
                            std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::max(),
                            -std::numeric_limits<float>::max()};
    // The s suffix keeps the whole literal: "nul\0inside"s has 10 bytes, while a plain literal
    // would be cut to 3 at the zero. The SQL fragments would do damage if values were pasted into
    // a statement.
    const std::string strings[] = {"", "plain", "caf\xc3\xa9 \xf0\x9f\x9a\x97", "nul\0inside"s, "\xff\xfe not utf-8",
                                   "'); DELETE FROM prefs; --", std::string(100000, 'x')};
    const std::string oddKeys[] = {"", "with space", "k\0ey"s, "\xc3\xa9t\xc3\xa9", "'; DROP TABLE prefs; --"};

    for (std::size_t i = 0; i < std::size(ints); ++i) s().SetInt("i" + std::to_string(i), ints[i]);
    for (std::size_t i = 0; i < std::size(floats); ++i) s().SetFloat("f" + std::to_string(i), floats[i]);
    for (std::size_t i = 0; i < std::size(strings); ++i) s().SetString("s" + std::to_string(i), strings[i]);
    // The values run from 10 to 14, so none equals the 0 that GetInt gives for a missing key.
    for (std::size_t i = 0; i < std::size(oddKeys); ++i) s().SetInt(oddKeys[i], static_cast<std::int32_t>(i) + 10);

    checkAndReload([&] {
        for (std::size_t i = 0; i < std::size(ints); ++i) EXPECT_EQ(s().GetInt("i" + std::to_string(i), 42), ints[i]);
        // Compared by bits because -0.f == 0.f is true: a store that lost the sign would pass a
        // plain comparison.
        for (std::size_t i = 0; i < std::size(floats); ++i)
            EXPECT_EQ(std::bit_cast<std::uint32_t>(s().GetFloat("f" + std::to_string(i), 42.f)),
                      std::bit_cast<std::uint32_t>(floats[i]))
                << "float #" << i;
        for (std::size_t i = 0; i < std::size(strings); ++i)
            EXPECT_EQ(s().GetString("s" + std::to_string(i), "default"), strings[i]) << "string #" << i;
        for (std::size_t i = 0; i < std::size(oddKeys); ++i)
            EXPECT_EQ(s().GetInt(oddKeys[i]), static_cast<std::int32_t>(i) + 10) << "key #" << i;
        EXPECT_FALSE(s().HasKey("k")) << "a key must not be cut at an embedded zero";
    });
}

// Only a damaged save holds a float that is not a finite number: no store takes one.
TEST_P(StoreSemantics, AFloatThatIsNotAFiniteNumberIsRefusedAndTheKeyKeepsItsValue) {
    const float notFinite[] = {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                               std::bit_cast<float>(0x7FC12345u),   // a NaN with a payload
                               std::bit_cast<float>(0xFFA00001u)};  // a negative signalling NaN
    // Set first so that each refused write has a value it could wrongly replace; "never" covers
    // the key that doesn't exist yet.
    s().SetFloat("MasterVolume", 0.5f);
    ::testing::internal::CaptureStderr();
    for (const float f : notFinite) {
        s().SetFloat("MasterVolume", f);
        s().SetFloat("never", f);
    }
    const std::string warned = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(warned.find("the value of key 'MasterVolume' is not a finite number (inf); it was not saved"),
              std::string::npos)
        << warned;
    EXPECT_NE(warned.find("(nan)"), std::string::npos) << warned;
    checkAndReload([&] {
        EXPECT_EQ(s().GetFloat("MasterVolume"), 0.5f);
        EXPECT_FALSE(s().HasKey("never"));
    });
}

TEST_P(StoreSemantics, AKeyHoldsOneTypeAndOtherGettersReadTheDefault) {
    s().SetInt("int", 5);
    s().SetFloat("float", 1.5f);
    // Text that looks like a number, to show that GetInt reads its default of -1 and doesn't
    // convert to 7.
    s().SetString("string", "7");
    s().SetString("empty", "");
    s().SetInt("replaced", 3);
    s().SetString("replaced", "now text");

    checkAndReload([&] {
        EXPECT_EQ(s().GetFloat("int", -1.f), -1.f);
        EXPECT_EQ(s().GetString("int", "d"), "d");
        EXPECT_EQ(s().GetInt("float", -1), -1);
        EXPECT_EQ(s().GetString("float", "d"), "d");
        EXPECT_EQ(s().GetInt("string", -1), -1);
        EXPECT_EQ(s().GetFloat("string", -1.f), -1.f);
        EXPECT_TRUE(s().HasKey("int"));
        EXPECT_TRUE(s().HasKey("empty")) << "an empty string is a value, not a missing key";
        EXPECT_EQ(s().GetString("empty", "d"), "");
        EXPECT_EQ(s().GetInt("replaced", -1), -1);
        EXPECT_EQ(s().GetString("replaced"), "now text");
    });
}

TEST_P(StoreSemantics, DeleteKeyRemovesOnlyThatKey) {
    s().SetInt("a", 1);
    s().SetFloat("b", 2.f);
    s().DeleteKey("a");
    s().DeleteKey("never-set");
    // Set and deleted with no flush between, so with SQLite the key has never been in the file.
    s().SetInt("c", 3);
    s().DeleteKey("c");
    checkAndReload([&] {
        EXPECT_FALSE(s().HasKey("a"));
        EXPECT_EQ(s().GetInt("a", -1), -1);
        EXPECT_FALSE(s().HasKey("c"));
        EXPECT_EQ(s().GetFloat("b"), 2.f);
    });

    // Deleting a key that is already in the file, then writing it back with another type.
    s().DeleteKey("b");
    checkAndReload([&] { EXPECT_FALSE(s().HasKey("b")); });
    s().SetString("b", "back");
    checkAndReload([&] { EXPECT_EQ(s().GetString("b"), "back"); });
}

TEST_P(StoreSemantics, DeleteAllKeepsOnlyLaterWrites) {
    s().SetInt("old", 1);
    s().SetInt("rewritten", 1);
    // With SQLite this puts both keys in the file, so the DeleteAll below has to clear stored
    // entries as well as the pending "unsaved".
    checkAndReload([&] { EXPECT_TRUE(s().HasKey("old")); });

    s().SetInt("unsaved", 2);
    s().DeleteAll();
    s().SetFloat("rewritten", 2.f);
    s().SetInt("new", 3);
    checkAndReload([&] {
        EXPECT_FALSE(s().HasKey("old"));
        EXPECT_FALSE(s().HasKey("unsaved"));
        EXPECT_EQ(s().GetFloat("rewritten"), 2.f);
        EXPECT_EQ(s().GetInt("new"), 3);
        // Counts just "rewritten" and "new", which catches any leftover the key checks above don't
        // name.
        EXPECT_EQ(s().entries().size(), 2u);
    });
}

TEST_P(StoreSemantics, EntriesListEveryKeyWithItsTypeInByteOrder) {
    s().SetString("\xc3\xa9lan", "e");
    s().SetInt("b", 2);
    s().SetFloat("B", 0.5f);
    s().SetInt("a", 1);
    s().SetString("a", "one");  // the type it has now is the one listed
    checkAndReload([&] {
        // Bytes order the keys as 0x42, 0x61, 0x62, 0xC3. Ignoring case would put "a" before "B",
        // and comparing as signed chars would put the accented key first.
        const std::vector<PrefEntry> expected = {
            {"B", 0.5f}, {"a", "one"s}, {"b", 2}, {"\xc3\xa9lan", "e"s}};
        EXPECT_EQ(s().entries(), expected);
        EXPECT_EQ(s().entries()[0].type(), PrefType::Float);
        EXPECT_EQ(typeName(s().entries()[1].type()), "string");
    });
}

// The lambda ends each test's name with its backend, where the default would be an index.
INSTANTIATE_TEST_SUITE_P(Backends, StoreSemantics, ::testing::Values(Backend::Memory, Backend::Sqlite),
                         [](const auto& info) { return info.param == Backend::Memory ? "Memory" : "Sqlite"; });

}  // namespace
}  // namespace zandori
