// Feeds arbitrary text to the decoder of saved integer arrays ("BestScores"): it
// answers with an array or nothing, never a crash, and an array it gives encodes and
// decodes back to itself.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "packages/vehicle/VehiclePrefs.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using zandori::vehicle::VehiclePrefs;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string why;
    const auto decoded = VehiclePrefs::decodeIntArray(text, &why);
    if (!decoded) {
        if (why.empty()) __builtin_trap();  // a refusal says why
        return 0;
    }
    const auto again = VehiclePrefs::decodeIntArray(VehiclePrefs::encodeIntArray(*decoded));
    if (!again || *again != *decoded) __builtin_trap();
    return 0;
}
