#pragma once

#include "engine/prefs/PreferencesStore.hpp"

#include <map>

namespace zandori {

// The values of a store, by key. Not locked: each store guards its own.
class PrefMap {
public:
    const PrefValue* find(std::string_view key) const;

    // Returns whether anything changed; writing a value identical to the stored one
    // (same type, same bits) is not a change.
    bool put(std::string_view key, PrefValue value);
    bool erase(std::string_view key);
    void clear() { values_.clear(); }

    std::vector<PrefEntry> entries() const;
    std::size_t size() const { return values_.size(); }

private:
    std::map<std::string, PrefValue, std::less<>> values_;
};

}  // namespace zandori
