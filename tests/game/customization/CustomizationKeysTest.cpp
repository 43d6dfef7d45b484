/*
 * Pins the text of the saved keys for purchases and choices, so that progress already stored under
 * those names is still found.
 */
#include "game/customization/CustomizationKeys.hpp"

#include <gtest/gtest.h>

namespace zandori::game::customization {
namespace {

TEST(CustomizationKeys, IdAndIndexAreAppendedInDecimalWithNoSeparator) {
    struct Case {
        std::string key;
        const char* want;
    };
    // colorChoiceKey puts the id before a suffix, where the other keys end in a number.
    const Case cases[] = {
        {itemKey(kTyrePurchased, 7, 2), "tyrePurchased72"},
        {itemKey(kColorPurchased, 0, 3), "colorPurchased03"},
        {itemKey(kSpoilerPurchased, 12, 10), "spoilerPurchased1210"},
        {itemKey(kDecalsPurchased, 3, 0), "decalsPurchased30"},
        {choiceKey(kPlayerTyres, 7), "PlayerTyres7"},
        {choiceKey(kPlayerSpoilers, 0), "PlayerSpoilers0"},
        {choiceKey(kPlayerDecals, 25), "PlayerDecals25"},
        {colorChoiceKey(7), "PlayerColor7playerStats"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.key, c.want);
}

TEST(CustomizationKeys, CarOneItemTwelveAndCarElevenItemTwoShareOneKey) {
    // Kept as the saves have it: the two items read and write the same marker.
    EXPECT_EQ(itemKey(kColorPurchased, 1, 12), itemKey(kColorPurchased, 11, 2));
    // 1 followed by 12 and 11 followed by 2 both read 112.
    EXPECT_EQ(itemKey(kColorPurchased, 1, 12), "colorPurchased112");
}

}  // namespace
}  // namespace zandori::game::customization
