// The bonus button's saved press time: any text either reads as a date and
// time that writes back as the very same text, or is refused. Never a crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/behaviours/ButtonController.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (const auto t = zandori::game::ButtonController::parseLocalTime(text))
        if (zandori::game::ButtonController::formatLocalTime(*t) != text) std::abort();
    return 0;
}
