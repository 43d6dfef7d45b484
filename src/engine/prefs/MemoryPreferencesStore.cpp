/*
 * Puts one mutex around a PrefMap; each method defined here holds it for its whole body, so calls
 * from several threads take turns.
 */
#include "engine/prefs/MemoryPreferencesStore.hpp"

namespace zandori {

bool MemoryPreferencesStore::HasKey(std::string_view key) const {
    std::lock_guard lock(mutex_);
    return values_.find(key) != nullptr;
}

void MemoryPreferencesStore::DeleteKey(std::string_view key) {
    std::lock_guard lock(mutex_);
    values_.erase(key);
}

void MemoryPreferencesStore::DeleteAll() {
    std::lock_guard lock(mutex_);
    values_.clear();
}

std::vector<PrefEntry> MemoryPreferencesStore::entries() const {
    std::lock_guard lock(mutex_);
    return values_.entries();
}

bool MemoryPreferencesStore::lookup(std::string_view key, PrefValue& out) const {
    std::lock_guard lock(mutex_);
    const PrefValue* v = values_.find(key);
    if (!v) return false;
    // Copied under the lock: find() points into the map, and another thread could erase or
    // overwrite that value once the lock is released.
    out = *v;
    return true;
}

void MemoryPreferencesStore::put(std::string_view key, PrefValue value) {
    std::lock_guard lock(mutex_);
    values_.put(key, std::move(value));
}

}  // namespace zandori
