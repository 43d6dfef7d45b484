/*
 * Turns switches and integer arrays into the ints and strings that the running world's preferences
 * store holds, and back. Saving an array encodes it to Base64 text; loading looks for the key,
 * fetches the text and decodes it, so encoder and decoder must change together or arrays already
 * saved stop loading. The decoder only hands back the reason for a failure, and GetIntArray puts
 * it in the log.
 */
#include "packages/vehicle/VehiclePrefs.hpp"

#include "engine/Packing.hpp"
#include "engine/World.hpp"
#include "engine/prefs/PreferencesStore.hpp"

namespace zandori::vehicle {

namespace {
constexpr uint8_t kIntArrayTag = 1;
}  // namespace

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
        // Unsigned, the value keeps its 32 bits and the cut into bytes works for negatives too:
        // 258 is written as 2, 1, 0, 0 and -2 as 254, 255, 255, 255.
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
    // The emptiness test above has to come first, as size() - 1 would wrap for zero bytes. Nine
    // bytes pass as two values; eight are refused.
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
    // A key that was never saved is no error, so it leaves before the log line below.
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
