#pragma once

#include "engine/prefs/PreferencesStore.hpp"
#include "engine/prefs/PrefMap.hpp"

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <set>

namespace zandori {

// Where the player's save lives: $XDG_DATA_HOME/zandori/save.db, else
// $HOME/.local/share/zandori/save.db.
std::filesystem::path defaultSavePath();

// The save file: a SQLite database holding every value, with all values cached in
// memory. Setters change the cache at once and mark the key dirty; Flush() writes every
// change since the last flush in one transaction, so the file always holds the state of
// some complete flush. The destructor flushes.
//
// The store does not know the engine's log. open() hands back the warnings it has for
// the player (a damaged save moved aside, ...) and the caller logs them; problems found
// later, when nobody can be told through a return value (a failed flush in the
// destructor), go to the sink given to setWarningSink(), or to stderr without one.
//
// While open, the store holds an exclusive lock on the file: a second process opening
// the same save waits up to kBusyTimeoutMs and then fails with an "in use" error.
class SqlitePreferencesStore final : public PreferencesStore {
public:
    // Marks a SQLite file as a Zandori save ('ZNDR').
    static constexpr std::int32_t kApplicationId = 0x5A4E4452;
    static constexpr int kSchemaVersion = 1;
    static constexpr int kBusyTimeoutMs = 1000;

    struct OpenResult {
        std::unique_ptr<SqlitePreferencesStore> store;  // null when the save could not be opened
        std::string error;                              // why, when store is null
        std::vector<std::string> warnings;              // to be logged, also when opening worked
    };

    // Opens the save at `path`, creating it and any missing parent folders on a new
    // install. A file that is not a readable save of this game's format (damaged, empty,
    // another program's database, written by a newer version) is kept under the same
    // name plus ".damaged-YYYYMMDD-HHMMSS" with one warning, and the store starts empty.
    static OpenResult open(const std::filesystem::path& path);

    ~SqlitePreferencesStore() override;

    using WarningSink = std::function<void(std::string_view)>;
    void setWarningSink(WarningSink sink);

    const std::filesystem::path& path() const { return path_; }

    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    FlushResult Flush() override;
    std::vector<PrefEntry> entries() const override;

    struct Connection;  // the database and its prepared statements

private:
    SqlitePreferencesStore(std::filesystem::path path, std::unique_ptr<Connection> conn, PrefMap values);

    bool lookup(std::string_view key, PrefValue& out) const override;
    void put(std::string_view key, PrefValue value) override;
    FlushResult flushLocked();

    std::filesystem::path path_;
    std::unique_ptr<Connection> conn_;

    mutable std::mutex mutex_;
    PrefMap values_;
    std::set<std::string, std::less<>> dirty_;  // keys set or deleted since the last flush
    bool clearPending_ = false;                 // DeleteAll() since the last flush
    WarningSink warningSink_;
};

}  // namespace zandori
