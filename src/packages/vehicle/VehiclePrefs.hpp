#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zandori::vehicle {

/// The vehicle package's helpers for values the plain store has no type for.
///
/// A switch is an int: 1 for on, 0 for off; it reads as on only when it holds
/// exactly 1, and a missing key (or one holding a float or a string) reads as
/// the default.
///
/// An integer array is a string: standard Base64 (with its '=' fill, no line
/// breaks) of the type tag byte 1 followed by each value as a little-endian
/// signed 32-bit integer. The empty array is the single byte 1 ("AQ==").
/// Anything else under the key (bad Base64, another tag, a length that is not
/// 1 + 4k, an empty string, a number) reads as the empty array, with one error
/// line in the log that names the key; the stored text is left as it is.
///
/// Every helper works on the running world's store and log.
struct VehiclePrefs {
    static bool GetBool(std::string_view key, bool defaultValue = false);
    static void SetBool(std::string_view key, bool value);

    static std::vector<int32_t> GetIntArray(std::string_view key);
    static void SetIntArray(std::string_view key, const std::vector<int32_t>& values);

    /// The stored text of an array, and the array back from it. `decode` gives
    /// nothing for malformed text and, when `why` is given, says what was wrong.
    static std::string encodeIntArray(const std::vector<int32_t>& values);
    static std::optional<std::vector<int32_t>> decodeIntArray(std::string_view text, std::string* why = nullptr);
};

}  // namespace zandori::vehicle
