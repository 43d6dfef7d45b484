/*
 * Checks how VehiclePrefs keeps integer arrays and switches in the preferences store. Arrays are
 * stored as Base64 text, and the tests compare that text exactly, because a changed format would
 * make values saved earlier unreadable. The VehiclePrefs calls take no world, yet what they write
 * is read back through the fixture's world.prefs(), and their error lines are counted in its log.
 */
#include <gmock/gmock.h>

#include "engine/World.hpp"
#include "engine/prefs/PreferencesStore.hpp"
#include "game/GameTestSupport.hpp"
#include "packages/vehicle/VehiclePrefs.hpp"

namespace zandori::vehicle {
namespace {

class VehiclePrefsTest : public ::testing::Test {
protected:
    size_t errorLines() { return game::testing::logLines(world.log(), LogLevel::Error); }
    World world;
};

TEST_F(VehiclePrefsTest, IntegerArraysHaveTheirExactStoredText) {
    struct Case {
        std::vector<int32_t> values;
        const char* text;
    };
    // Tag 1, then little-endian int32s, in standard Base64 with its fill.
    for (const Case& c : {Case{{}, "AQ=="},
                          Case{{1005}, "Ae0DAAA="},
                          Case{{1, 2}, "AQEAAAACAAAA"},
                          Case{{-1}, "Af////8="},
                          Case{{INT32_MAX, INT32_MIN, 0}, "Af///38AAACAAAAAAA=="}}) {
        EXPECT_EQ(VehiclePrefs::encodeIntArray(c.values), c.text);
        EXPECT_THAT(VehiclePrefs::decodeIntArray(c.text), ::testing::Optional(c.values)) << c.text;
        VehiclePrefs::SetIntArray("BestScores", c.values);
        EXPECT_EQ(world.prefs().GetString("BestScores"), c.text);
        EXPECT_EQ(VehiclePrefs::GetIntArray("BestScores"), c.values);
    }
    world.prefs().DeleteKey("BestScores");
    // A missing key is a normal state and logs nothing, unlike the damaged values in the next
    // test.
    EXPECT_TRUE(VehiclePrefs::GetIntArray("BestScores").empty()) << "a missing key is the empty array";
    EXPECT_EQ(errorLines(), 0u);
}

TEST_F(VehiclePrefsTest, MalformedArraysReadAsEmptyWithOneErrorLineNamingTheKey) {
    struct Case {
        const char* text;
        const char* why;
    };
    // A readable value has one tag byte and then four bytes for each integer, so its length is 1,
    // 5, 9 and so on. The checks cover the Base64 form, the tag and the length, and the log must
    // say which of them failed.
    for (const Case& c : {Case{"", "empty"},
                          Case{"Ae0DAA!=", "not Base64"},
                          Case{"Ae0DAAA", "not Base64"},       // not whole groups of four
                          Case{"AQ==AQ==", "not Base64"},      // fill in the middle
                          Case{"Ae 0DAAA=", "not Base64"},
                          Case{"Au0DAAA=", "tag"},             // tag 2
                          Case{"AA==", "tag"},                 // tag 0 alone
                          Case{"Ae0D", "length"},              // 1 + 2 bytes
                          Case{"Ae0DAAAB", "length"}}) {       // 1 + 5 bytes
        // Clearing the log for each case makes the count of one error line belong to that case
        // alone.
        world.log().clear();
        world.prefs().SetString("BestScores", c.text);
        EXPECT_TRUE(VehiclePrefs::GetIntArray("BestScores").empty()) << c.text;
        ASSERT_EQ(errorLines(), 1u) << c.text;
        EXPECT_THAT(world.log().lines().back().text, ::testing::HasSubstr("\"BestScores\"")) << c.text;
        EXPECT_THAT(world.log().lines().back().text, ::testing::HasSubstr(c.why)) << c.text;
        // Reading must not repair or delete the value, so the damaged text can still be examined
        // afterwards.
        EXPECT_EQ(world.prefs().GetString("BestScores"), c.text) << "the stored text is left alone";
    }
    world.log().clear();
    world.prefs().SetInt("BestScores", 7);
    EXPECT_TRUE(VehiclePrefs::GetIntArray("BestScores").empty()) << "a number under the key";
    EXPECT_EQ(errorLines(), 1u);
}

TEST_F(VehiclePrefsTest, ASwitchIsOnOnlyWhenItHoldsExactlyOne) {
    EXPECT_TRUE(VehiclePrefs::GetBool("LensFlare", true)) << "missing: the default";
    EXPECT_FALSE(VehiclePrefs::GetBool("Bloom", false));
    // The default passed here is true, so a false result proves that the stored number decided.
    // Numbers such as 2 and -1 count as off, not as true in the C++ sense.
    for (const auto& [stored, on] : {std::pair{1, true}, {0, false}, {2, false}, {-1, false}}) {
        world.prefs().SetInt("LensFlare", stored);
        EXPECT_EQ(VehiclePrefs::GetBool("LensFlare", true), on) << stored;
    }
    world.prefs().SetFloat("Bloom", 1.0f);
    EXPECT_FALSE(VehiclePrefs::GetBool("Bloom", false)) << "a float is no switch: it reads as the default";
    VehiclePrefs::SetBool("Shadows", true);
    // The fallback of -5 would show up if SetBool had stored nothing or stored another type.
    EXPECT_EQ(world.prefs().GetInt("Shadows", -5), 1);
    VehiclePrefs::SetBool("Shadows", false);
    EXPECT_EQ(world.prefs().GetInt("Shadows", -5), 0);
}

}  // namespace
}  // namespace zandori::vehicle
