/*
 * Keeps switches and integer arrays in the running world's preference store, as ints and strings.
 * An array passes through encodeIntArray, which lays out a tag and the values as bytes and writes
 * them as Base64; decodeIntArray undoes this and stops with a reason at the first check that
 * fails. GetIntArray turns that failure into a log line and an empty array.
 */
#include "packages/vehicle/VehiclePrefs.hpp"

#include <array>

#include "engine/World.hpp"
#include "engine/prefs/PreferencesStore.hpp"

namespace zandori::vehicle {

namespace {

constexpr uint8_t kIntArrayTag = 1;
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Packs up to three bytes into a 24-bit group and writes it as four 6-bit characters. The single
// byte 1 gives the group 0x010000, whose sextets 0 and 16 are "AQ", then two fill characters.
std::string base64(const std::vector<uint8_t>& bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (size_t i = 0; i < bytes.size(); i += 3) {
        const size_t n = std::min<size_t>(3, bytes.size() - i);
        uint32_t group = uint32_t(bytes[i]) << 16;
        if (n > 1) group |= uint32_t(bytes[i + 1]) << 8;
        if (n > 2) group |= bytes[i + 2];
        out += kAlphabet[(group >> 18) & 63];
        out += kAlphabet[(group >> 12) & 63];
        out += n > 1 ? kAlphabet[(group >> 6) & 63] : '=';
        out += n > 2 ? kAlphabet[group & 63] : '=';
    }
    return out;
}

// Gives -1 outside the alphabet, '=' included, so misplaced fill is rejected like any bad
// character.
int sextet(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

/// Strict standard Base64: whole groups of four, fill only at the very end.
std::optional<std::vector<uint8_t>> unbase64(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    std::vector<uint8_t> out;
    out.reserve(text.size() / 4 * 3);
    for (size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        std::array<int, 4> v{};
        int fill = 0;
        for (int k = 0; k < 4; ++k) {
            const char c = text[i + k];
            // Fill may stand only third or fourth in the last group, since one byte needs two data
            // characters.
            if (c == '=' && last && k >= 2) {
                ++fill;
                v[k] = 0;
                continue;
            }
            if (fill > 0) return std::nullopt;  // data after the fill
            v[k] = sextet(c);
            if (v[k] < 0) return std::nullopt;
        }
        const uint32_t group = uint32_t(v[0]) << 18 | uint32_t(v[1]) << 12 | uint32_t(v[2]) << 6 | uint32_t(v[3]);
        out.push_back(uint8_t(group >> 16));
        // One fill character leaves two bytes, two leave one; the zeros standing in for fill must
        // not come out as data.
        if (fill < 2) out.push_back(uint8_t(group >> 8));
        if (fill < 1) out.push_back(uint8_t(group));
    }
    return out;
}

}  // namespace

// The default passes through the same comparison as 1 or 0 and comes out unchanged; a stored 2
// reads as false even when the default is true.
bool VehiclePrefs::GetBool(std::string_view key, bool defaultValue) {
    // A value of another type reads as the default, as the store does for a missing key.
    return World::current().prefs().GetInt(key, defaultValue ? 1 : 0) == 1;
}

void VehiclePrefs::SetBool(std::string_view key, bool value) { World::current().prefs().SetInt(key, value ? 1 : 0); }

std::string VehiclePrefs::encodeIntArray(const std::vector<int32_t>& values) {
    std::vector<uint8_t> bytes;
    bytes.reserve(1 + values.size() * 4);
    bytes.push_back(kIntArrayTag);
    for (int32_t v : values) {
        // Shifting an unsigned copy gives the low byte first on any machine: 258 becomes 2, 1, 0,
        // 0 and -2 becomes 254, 255, 255, 255.
        const auto u = static_cast<uint32_t>(v);
        for (int shift = 0; shift < 32; shift += 8) bytes.push_back(uint8_t(u >> shift));
    }
    return base64(bytes);
}

std::optional<std::vector<int32_t>> VehiclePrefs::decodeIntArray(std::string_view text, std::string* why) {
    auto fail = [&](const char* reason) -> std::optional<std::vector<int32_t>> {
        if (why) *why = reason;
        return std::nullopt;
    };
    if (text.empty()) return fail("the text is empty");
    const auto bytes = unbase64(text);
    if (!bytes) return fail("the text is not Base64");
    if (bytes->empty() || (*bytes)[0] != kIntArrayTag) return fail("it does not start with the integer-array tag 1");
    // Keeps the loop below from reading past the end: four bytes leave three after the tag, not a
    // whole value.
    if ((bytes->size() - 1) % 4 != 0) return fail("its length is not the tag and whole 4-byte values");
    std::vector<int32_t> values;
    values.reserve((bytes->size() - 1) / 4);
    for (size_t i = 1; i < bytes->size(); i += 4) {
        uint32_t u = 0;
        for (int k = 0; k < 4; ++k) u |= uint32_t((*bytes)[i + k]) << (8 * k);
        values.push_back(static_cast<int32_t>(u));
    }
    return values;
}

std::vector<int32_t> VehiclePrefs::GetIntArray(std::string_view key) {
    World& world = World::current();
    const PreferencesStore& store = world.prefs();
    // Tested first so that a missing key gives the empty array without an error line.
    if (!store.HasKey(key)) return {};
    // A value of another type reads as the empty string, and so is malformed too.
    const std::string text = store.GetString(key);
    std::string why;
    if (auto values = decodeIntArray(text, &why)) return *std::move(values);
    world.log().error("The saved integer array \"" + std::string(key) + "\" is malformed (" + why +
                      "); it reads as an empty array");
    return {};
}

void VehiclePrefs::SetIntArray(std::string_view key, const std::vector<int32_t>& values) {
    World::current().prefs().SetString(key, encodeIntArray(values));
}

}  // namespace zandori::vehicle
