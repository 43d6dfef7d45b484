#pragma once

#include "engine/prefs/PreferencesStore.hpp"
#include "engine/prefs/PrefMap.hpp"

#include <mutex>

namespace zandori {

// A store that lives in memory only, for tests and scenario scripts. Flush() succeeds
// and does nothing.
class MemoryPreferencesStore final : public PreferencesStore {
public:
    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    FlushResult Flush() override { return {}; }
    std::vector<PrefEntry> entries() const override;

private:
    bool lookup(std::string_view key, PrefValue& out) const override;
    void put(std::string_view key, PrefValue value) override;

    mutable std::mutex mutex_;
    PrefMap values_;
};

}  // namespace zandori
