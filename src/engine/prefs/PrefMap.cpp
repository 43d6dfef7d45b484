/*
 * Keeps values in a sorted map and reports from put() and erase() whether anything changed, which
 * SqlitePreferencesStore uses to mark keys for its next flush.
 */
#include "engine/prefs/PrefMap.hpp"

#include <bit>

namespace zandori {
namespace {

// Floats compare by bit pattern: 0.0 and -0.0 are different values to store, and a NaN
// equals itself.
bool sameValue(const PrefValue& a, const PrefValue& b) {
    // Past this check both hold the same type, so std::get<float>(b) cannot throw. Int 1 and float
    // 1.0 already differ here.
    if (a.index() != b.index()) return false;
    if (const auto* fa = std::get_if<float>(&a))
        return std::bit_cast<std::uint32_t>(*fa) == std::bit_cast<std::uint32_t>(std::get<float>(b));
    return a == b;
}

}  // namespace

const PrefValue* PrefMap::find(std::string_view key) const {
    auto it = values_.find(key);
    // The pointer stays valid until the key is erased or the map cleared; put() on an existing key
    // overwrites the value behind it.
    return it == values_.end() ? nullptr : &it->second;
}

bool PrefMap::put(std::string_view key, PrefValue value) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), std::move(value));
        return true;
    }
    if (sameValue(it->second, value)) return false;
    it->second = std::move(value);
    return true;
}

bool PrefMap::erase(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return false;
    values_.erase(it);
    return true;
}

std::vector<PrefEntry> PrefMap::entries() const {
    std::vector<PrefEntry> out;
    out.reserve(values_.size());
    for (const auto& [key, value] : values_) out.push_back({key, value});
    return out;
}

}  // namespace zandori
