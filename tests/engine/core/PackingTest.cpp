/*
 * Checks base64 and deflate in both directions: known bytes give known text, packed bytes come
 * back whole, and damaged input yields no result instead of a part of one.
 */
#include <gtest/gtest.h>

#include "engine/Packing.hpp"

namespace zandori {
namespace {

TEST(Packing, Base64IsStandardAndStrict) {
    EXPECT_EQ(base64({}), "");
    EXPECT_EQ(base64({'M', 'a', 'n'}), "TWFu");
    EXPECT_EQ(base64({'M', 'a'}), "TWE=");
    EXPECT_EQ(unbase64("TWE="), (std::vector<uint8_t>{'M', 'a'}));
    // One fault each: missing padding, padding in the middle, text after the padding, a space, a
    // line break.
    for (const char* bad : {"TWE", "TW=u", "TWE=TWFu", "TW E", "TWE\n"}) EXPECT_FALSE(unbase64(bad)) << bad;
}

TEST(Packing, DeflatedBytesComeBackWholeAndDamageIsRefused) {
    std::vector<uint8_t> bytes(5000);
    // Six bytes in seven are zero, so the data must shrink to less than half.
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = uint8_t(i % 7 == 0 ? i : 0);
    const std::vector<uint8_t> packed = deflateBytes(bytes);
    EXPECT_LT(packed.size(), bytes.size() / 2);
    EXPECT_EQ(inflateBytes(packed, bytes.size()), bytes);
    EXPECT_FALSE(inflateBytes(packed, bytes.size() - 1)) << "more than the limit";
    std::vector<uint8_t> cut(packed.begin(), packed.end() - 5);
    EXPECT_FALSE(inflateBytes(cut, 1 << 20)) << "cut short";
    std::vector<uint8_t> more = packed;
    more.push_back(0);
    EXPECT_FALSE(inflateBytes(more, 1 << 20)) << "bytes after the end";
    std::vector<uint8_t> flipped = packed;
    flipped[packed.size() / 2] ^= 0x40;
    EXPECT_FALSE(inflateBytes(flipped, 1 << 20)) << "a changed byte";
    EXPECT_FALSE(inflateBytes({}, 10));
}

}  // namespace
}  // namespace zandori
