#pragma once

#include "engine/prefs/PreferencesStore.hpp"
#include "engine/prefs/PrefMap.hpp"

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <set>

namespace zandori {

namespace savefiles {
class SaveLock;
}

// Where the player's save lives: $XDG_DATA_HOME/zandori/save.db, else
// $HOME/.local/share/zandori/save.db.
std::filesystem::path defaultSavePath();

// The save file: a SQLite database holding every value, with all values cached in
// memory. Setters change the cache at once and mark the key dirty; Flush() writes every
// change since the last flush in one transaction, so the file always holds the state of
// some complete flush. The destructor flushes.
//
// Every entry carries a CRC-32 of its key, type and value, checked when the save is
// opened. A damaged save is repaired by copying, never in place: the entries that check
// out go into a fresh file that takes the save's name, and the file as it was is kept
// beside it. Saves of format 1 (no checksums) open as they are and are migrated by the
// next flush.
//
// A save whose name stands for another file by the time of a flush (deleted, or
// replaced by the player) is not written on: the flush fails and says so.
//
// The store does not know the engine's log. open() hands back the warnings it has for
// the player (a damaged save moved aside, ...) and the caller shows them; problems found
// later, when nobody can be told through a return value (a failed flush in the
// destructor), go to the sink given to setWarningSink(), or to stderr without one.
//
// While open, the store holds an exclusive lock (an OS lock on PATH.lock, taken before
// the save is touched): a second process opening the same save waits up to
// kBusyTimeoutMs for it and then fails with an "in use" error. A save path that is a
// symbolic link is worked on at the link's target.
class SqlitePreferencesStore final : public PreferencesStore {
public:
    // Marks a SQLite file as a Zandori save ('ZNDR').
    static constexpr std::int32_t kApplicationId = 0x5A4E4452;
    // 1: key, type, value. 2: and a CRC-32 of each entry.
    static constexpr int kSchemaVersion = 2;
    static constexpr int kBusyTimeoutMs = 1000;

    struct OpenResult {
        std::unique_ptr<SqlitePreferencesStore> store;  // null when the save could not be opened
        std::string error;                              // why, when store is null
        std::vector<std::string> warnings;              // to be shown, also when opening worked
    };

    enum class Access {
        // Creates a missing save. A file that is not a usable save of this game's
        // format (damaged, empty, another program's database, written by a newer
        // version) is kept under the same name plus ".damaged-YYYYMMDD-HHMMSS" with one
        // warning, and the store goes on with a fresh save of every entry of it that
        // checks out (none from a file that is not ours); damaged entries are dropped
        // with a warning each, as above.
        ReadWrite,
        // Like ReadWrite, but any damage is an error and the file is left as it is.
        ReadWriteIntact,
        // Reads a copy of the save and never changes the file or its folder: works on
        // read-only files and folders. A damaged save holds what of it checks out, with
        // a warning (an error when nothing does); damaged entries are left out with a
        // warning each. Flush() of changes fails.
        ReadOnly,
    };

    // Opens the save at `path`, creating it and any missing parent folders on a new
    // install (ReadWrite and ReadWriteIntact).
    static OpenResult open(const std::filesystem::path& path, Access access = Access::ReadWrite);

    ~SqlitePreferencesStore() override;

    using WarningSink = std::function<void(std::string_view)>;
    void setWarningSink(WarningSink sink);

    const std::filesystem::path& path() const { return path_; }

    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    FlushResult Flush() override;
    std::vector<PrefEntry> entries() const override;

    struct Connection;  // the database, its prepared statements and the lock

private:
    SqlitePreferencesStore(std::filesystem::path path, std::unique_ptr<Connection> conn, PrefMap values);
    static std::unique_ptr<SqlitePreferencesStore> make(std::filesystem::path path, std::unique_ptr<Connection> conn,
                                                        PrefMap values);
    // The two halves of open(), once the save's lock is held: `real` is the file, `path`
    // the name it was given by.
    static OpenResult openForReading(const std::filesystem::path& real, const std::filesystem::path& path);
    static OpenResult openForWriting(const std::filesystem::path& real, const std::filesystem::path& path, bool recover,
                                     savefiles::SaveLock& lock);

    bool lookup(std::string_view key, PrefValue& out) const override;
    void put(std::string_view key, PrefValue value) override;
    void warn(const std::string& message) override;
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
