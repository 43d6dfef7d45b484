// Feeds bytes to the scenario-script parser: whatever the text, it must answer
// with commands or errors, never crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "app/Script.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto parsed = zandori::app::parseScript("fuzz.zs", text);
    for (const auto& c : parsed.commands)
        if (c.name.empty()) __builtin_trap();  // every command has a name
    return 0;
}
