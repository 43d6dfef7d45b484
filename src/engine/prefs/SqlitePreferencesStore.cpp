#include "engine/prefs/SqlitePreferencesStore.hpp"

#include <pwd.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "engine/Quoting.hpp"
#include "engine/prefs/SaveDatabase.hpp"
#include "engine/prefs/SaveFiles.hpp"

namespace fs = std::filesystem;

namespace zandori {

using namespace savefiles;
using namespace savedb;

struct SqlitePreferencesStore::Connection {
    SaveLock lock;  // declared first, released last: after SQLite has let go of the file
    DbPtr db;       // statements are finalized before closing
    StmtPtr begin, commit, rollback, upsert, erase, eraseAll;
    int version = kSchemaVersion;  // of the file
    bool rebuild = false;          // the next flush writes the table afresh in the current format
    FileId file;                   // the file opened: the save's name must still stand for it
};

namespace {

using Store = SqlitePreferencesStore;

Store::OpenResult failed(std::string error) {
    Store::OpenResult r;
    r.error = std::move(error);
    return r;
}

// The folder of a save that is to be written: made when missing, and writable.
std::string prepareFolder(const fs::path& real, const fs::path& path) {
    const fs::path parent = real.parent_path();
    std::error_code ec;
    if (!parent.empty()) fs::create_directories(parent, ec);
    if (ec) return "cannot create folder " + quoted(parent) + " for save file " + quoted(path) + ": " + ec.message();
    const fs::path folder = parent.empty() ? fs::path(".") : parent;
    if (std::string why = notWritable(folder); !why.empty())
        return "cannot write save file " + quoted(path) + ": its folder " + quoted(folder) + " is " + why;
    return {};
}

// The save and the files SQLite keeps beside it must be plain files: a named pipe
// would block the game for ever, a device would be read without end.
std::string checkFiles(const fs::path& real, const fs::path& path) {
    if (std::string why = notRegular(real); !why.empty()) return "save file " + why;
    for (const char* suffix : kCompanionSuffixes)
        if (std::string why = notRegular(withSuffix(real, suffix)); !why.empty())
            return "save file " + quoted(path) + " cannot be opened: " + why;
    return {};
}

std::string entryWarning(const fs::path& path, const DamagedEntry& e) {
    return "save file " + quoted(path) + ": the entry '" + shortened(e.key) + "' is damaged (" + e.why + ")";
}

// Creates an empty save at `path` when there is none, and reads it.
Probe openOrCreate(const fs::path& real, const fs::path& path, std::vector<std::string>& warnings) {
    if (fs::exists(real)) return probe(real, path);
    std::error_code ec;
    bool orphans = false;
    for (const char* suffix : kCompanionSuffixes) orphans = orphans || fs::exists(withSuffix(real, suffix), ec);
    if (orphans) {
        const fs::path aside = moveAside(real, false, ec);
        if (aside.empty()) {
            return failure("cannot move aside the files left beside missing save file " + quoted(path) + ": " + ec.message());
        }
        warnings.push_back("save file " + quoted(path) + " was missing but its journal files were left; kept them as " +
                           quoted(aside) + "-* and started a new save");
    }
    // Built under a temporary name and then linked into place, so a kill during
    // creation never leaves a half-made save behind, and two processes creating at
    // once both end up with the same one.
    const fs::path tmp = withSuffix(real, ".new-" + std::to_string(::getpid()));
    if (std::string err = buildSave(tmp, PrefMap{}); !err.empty()) {
        return failure("cannot create save file " + quoted(path) + ": " + err);
    }
    if (!moveNoReplace(tmp, real, ec)) {
        std::error_code ignored;
        fs::remove(tmp, ignored);
        if (ec) {
            return failure("cannot create save file " + quoted(path) + ": " + ec.message());
        }
        // Another process created the save meanwhile; theirs is as new as ours.
    }
    syncDirectory(real.parent_path());
    return probe(real, path);
}

// Puts a fresh save holding `values` in the place of the one at `real`, which is
// kept aside, with its log, under a ".damaged-..." name. The fresh file is whole and
// on disk, under a name of its own (".repaired-PID"), before the old one moves: a
// kill at any point leaves the old save, or the new one, or the new one waiting to
// be put in place by the next open. Never edits the damaged file. Returns the name
// the old file went to, or empty with `error` set.
fs::path putFresh(const fs::path& real, const PrefMap& values, std::string& error) {
    const fs::path tmp = withSuffix(real, ".new-" + std::to_string(::getpid()));
    const fs::path repaired = withSuffix(real, ".repaired-" + std::to_string(::getpid()));
    if (error = buildSave(tmp, values); !error.empty()) return {};
    std::error_code ec;
    fs::rename(tmp, repaired, ec);
    if (!ec) syncDirectory(real.parent_path());
    const fs::path aside = ec ? fs::path() : moveAside(real, true, ec);
    if (aside.empty()) {
        error = "it could not be moved aside: " + ec.message();
        fs::remove(tmp, ec);
        fs::remove(repaired, ec);
        return {};
    }
    if (!moveNoReplace(repaired, real, ec)) {
        error = "the new save could not take its place: " + (ec ? ec.message() : "a file appeared there");
        return {};
    }
    syncDirectory(real.parent_path());
    return aside;
}

// A file that cannot be used as it is: what of it checks out goes into a fresh save
// that takes its place. Only a file that is no save of ours, or none SQLite can read,
// leaves nothing to keep: a new save starts only when no good entry could be read.
Probe replaceDamaged(const fs::path& real, const fs::path& path, Probe p, std::vector<std::string>& warnings) {
    const std::string unreadable = "save file " + quoted(path) + " is unreadable (" + p.reason + ")";
    PrefMap kept;
    std::vector<DamagedEntry> damaged;
    std::string error;
    if (p.verdict == Verdict::Damaged && !salvage(real, path, kept, damaged, error))
        return failure(unreadable + " and could not be repaired: " + error);
    const fs::path aside = putFresh(real, kept, error);
    if (aside.empty()) return failure(unreadable + " and could not be repaired: " + error);
    const std::size_t n = kept.size();
    warnings.push_back(unreadable + "; kept it as " + quoted(aside) + " and started a new save" +
                       (n == 0 ? std::string() : " with the " + std::to_string(n) + " entr" + (n == 1 ? "y" : "ies") +
                                                     " that check out"));
    for (const DamagedEntry& e : damaged) warnings.push_back(entryWarning(path, e) + " and was dropped");
    Probe fresh = probe(real, path);
    if (fresh.verdict == Verdict::Damaged || fresh.verdict == Verdict::Foreign)
        fresh.reason = "new save file " + quoted(path) + " is unreadable: " + fresh.reason;
    return fresh;
}

// A sound file with damaged entries, or rows out of order: the entries that check
// out are written into a fresh save, and the file as it was is kept for whoever wants
// to recover the rest by hand.
Probe repairEntries(const fs::path& real, const fs::path& path, Probe p, std::vector<std::string>& warnings) {
    p.closeAsFound();
    std::string error;
    const fs::path aside = putFresh(real, p.values, error);
    if (aside.empty())
        return failure("save file " + quoted(path) + " is damaged and could not be repaired: " + error);
    const std::string kept = "; the file as it was is kept as " + quoted(aside);
    for (const DamagedEntry& e : p.damaged) warnings.push_back(entryWarning(path, e) + " and was dropped" + kept);
    if (p.misordered)
        warnings.push_back("save file " + quoted(path) + " is damaged: its entries were out of order and are written afresh" +
                           kept);
    return probe(real, path);
}

std::string damageSummary(const Probe& p) {
    if (p.damaged.empty()) return "its entries are out of order";
    const std::size_t n = p.damaged.size();
    return std::to_string(n) + " damaged entr" + (n == 1 ? "y" : "ies") + ", the first '" + shortened(p.damaged.front().key) +
           "'";
}

// Journal: write-ahead log with synchronous=FULL. A flush appends its pages to the log
// and syncs once; a commit counts only when its last frame is whole (frames carry
// checksums), so a kill or a power cut mid-flush leaves the state of the previous flush,
// and a finished flush survives a power cut (NORMAL would only promise that against a
// crash of the game). A rollback journal would be as safe but syncs three times per
// flush.
std::string configure(sqlite3* db, const fs::path& path, Store::Connection& conn) {
    std::string journal;
    sqlite3_int64 sync = -1;
    int rc = queryOne(db, "PRAGMA journal_mode=WAL", &journal, nullptr);
    if (rc != SQLITE_OK) return "cannot set up save file " + quoted(path) + ": " + dbError(db);
    if (journal != "wal") return "save file " + quoted(path) + " cannot use a write-ahead log (journal mode " + journal + ")";
    rc = sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) rc = queryOne(db, "PRAGMA synchronous", nullptr, &sync);
    if (rc != SQLITE_OK) return "cannot set up save file " + quoted(path) + ": " + dbError(db);
    if (sync != 2) return "save file " + quoted(path) + " did not accept synchronous=FULL";

    struct {
        StmtPtr& stmt;
        const char* sql;
    } statements[] = {
        {conn.begin, "BEGIN IMMEDIATE"},
        {conn.commit, "COMMIT"},
        {conn.rollback, "ROLLBACK"},
        {conn.erase, "DELETE FROM prefs WHERE key = ?1"},
        {conn.eraseAll, "DELETE FROM prefs"},
        // A save of format 1 has no checksum column until the next flush adds it.
        {conn.upsert, conn.version >= 2 ? kUpsert : nullptr},
    };
    for (auto& [stmt, sql] : statements) {
        if (!sql) continue;
        stmt = prepare(db, sql, rc);
        if (rc != SQLITE_OK) return "cannot set up save file " + quoted(path) + ": " + dbError(db);
    }
    return {};
}

}  // namespace

std::unique_ptr<SqlitePreferencesStore> SqlitePreferencesStore::make(fs::path path, std::unique_ptr<Connection> conn,
                                                                     PrefMap values) {
    return std::unique_ptr<SqlitePreferencesStore>(
        new SqlitePreferencesStore(std::move(path), std::move(conn), std::move(values)));
}

// Looking: a private copy of the save is read, so neither the file nor its folder
// changes, and a damaged save shows what of it checks out.
SqlitePreferencesStore::OpenResult SqlitePreferencesStore::openForReading(const fs::path& real, const fs::path& path) {
    OpenResult result;
    if (!fs::exists(real)) return failed("no save file " + quoted(path));
    PrefMap values;
    {
        const PrivateCopy copy(real, path);
        if (!copy.error().empty()) return failed(copy.error());
        Probe p = probe(copy.file(), path);
        p.closeAsFound();
        if (p.verdict == Verdict::Damaged) {
            std::string error;
            std::vector<DamagedEntry> damaged;
            if (!salvage(real, path, values, damaged, error) || values.size() == 0)
                return failed("save file " + quoted(path) + " is damaged (" + p.reason + ")");
            result.warnings.push_back("save file " + quoted(path) + " is damaged (" + p.reason + "); " +
                                      std::to_string(values.size()) + " entries check out");
            for (const DamagedEntry& e : damaged) result.warnings.push_back(entryWarning(path, e));
        } else if (p.verdict == Verdict::Foreign) {
            return failed("save file " + quoted(path) + " is damaged (" + p.reason + ")");
        } else if (p.verdict != Verdict::Good) {
            return failed(p.reason);
        } else {
            for (const DamagedEntry& e : p.damaged) result.warnings.push_back(entryWarning(path, e));
            if (p.misordered)
                result.warnings.push_back("save file " + quoted(path) + " is damaged: its entries are out of order");
            values = std::move(p.values);
        }
    }
    result.store = make(path, nullptr, std::move(values));
    return result;
}

SqlitePreferencesStore::OpenResult SqlitePreferencesStore::openForWriting(const fs::path& real, const fs::path& path,
                                                                          bool recover, SaveLock& lock) {
    OpenResult result;
    std::error_code ec;
    // A repair cut short by a kill left its finished save beside the place it was for.
    if (const fs::path finished = removeLeftovers(real); !finished.empty() && moveNoReplace(finished, real, ec))
        result.warnings.push_back("save file " + quoted(path) + " was being repaired when the game stopped; the repair is done");
    if (fs::exists(real))
        if (std::string why = notWritable(real); !why.empty()) return failed("save file " + quoted(path) + " is " + why);

    Probe p = openOrCreate(real, path, result.warnings);
    const bool damagedFile = p.verdict == Verdict::Damaged || p.verdict == Verdict::Foreign;
    const bool damagedEntries = p.verdict == Verdict::Good && (!p.damaged.empty() || p.misordered);
    if ((damagedFile || damagedEntries) && !recover)
        return failed("save file " + quoted(path) + " is damaged (" + (damagedFile ? p.reason : damageSummary(p)) +
                      "); it was left as it is");
    if (damagedFile) p = replaceDamaged(real, path, std::move(p), result.warnings);
    if (damagedEntries) p = repairEntries(real, path, std::move(p), result.warnings);
    if (p.verdict != Verdict::Good) return failed(p.reason);

    auto conn = std::make_unique<Connection>();
    conn->version = p.version;
    conn->rebuild = p.version < kSchemaVersion;
    if (std::string err = configure(p.db.get(), path, *conn); !err.empty()) return failed(err);
    conn->db = std::move(p.db);
    conn->lock = std::move(lock);
    conn->file = fileId(path);
    result.store = make(path, std::move(conn), std::move(p.values));
    return result;
}

SqlitePreferencesStore::OpenResult SqlitePreferencesStore::open(const fs::path& path, Access access) {
    if (path.empty()) return failed("no save file path given");
    const bool writing = access != Access::ReadOnly;
    // A link is followed to the file it names: that is where the save lives, and where
    // its log, its lock and any copy set aside belong.
    std::error_code ec;
    const fs::path real = followLinks(path, ec);
    if (ec) return failed("cannot follow the link " + quoted(path) + ": " + ec.message());
    if (writing)
        if (std::string err = prepareFolder(real, path); !err.empty()) return failed(err);

    // The lock comes first, in one step: nothing reads or writes the save before it
    // is held, so of two processes opening at once one wins and the other waits.
    SaveLock lock;
    if (std::string err = lock.take(withSuffix(real, ".lock"), writing, path, kBusyTimeoutMs); !err.empty())
        return failed(err);
    if (std::string err = checkFiles(real, path); !err.empty()) return failed(err);
    if (!writing) return openForReading(real, path);
    return openForWriting(real, path, access == Access::ReadWrite, lock);
}

SqlitePreferencesStore::SqlitePreferencesStore(fs::path path, std::unique_ptr<Connection> conn, PrefMap values)
    : path_(std::move(path)), conn_(std::move(conn)), values_(std::move(values)) {}

SqlitePreferencesStore::~SqlitePreferencesStore() {
    std::lock_guard lock(mutex_);
    FlushResult r = flushLocked();
    if (!r.ok()) {
        const std::string msg = r.error + "; the changes since the last save are lost";
        if (warningSink_) {
            warningSink_(msg);
        } else {
            std::fprintf(stderr, "%s\n", msg.c_str());
        }
    }
}

void SqlitePreferencesStore::setWarningSink(WarningSink sink) {
    std::lock_guard lock(mutex_);
    warningSink_ = std::move(sink);
}

bool SqlitePreferencesStore::HasKey(std::string_view key) const {
    std::lock_guard lock(mutex_);
    return values_.find(key) != nullptr;
}

bool SqlitePreferencesStore::lookup(std::string_view key, PrefValue& out) const {
    std::lock_guard lock(mutex_);
    const PrefValue* v = values_.find(key);
    if (!v) return false;
    out = *v;
    return true;
}

void SqlitePreferencesStore::put(std::string_view key, PrefValue value) {
    std::lock_guard lock(mutex_);
    if (values_.put(key, std::move(value)) && !dirty_.contains(key)) dirty_.emplace(key);
}

void SqlitePreferencesStore::warn(const std::string& message) {
    WarningSink sink;
    {
        std::lock_guard lock(mutex_);
        sink = warningSink_;
    }
    if (sink)
        sink("save file " + quoted(path_) + ": " + message);
    else
        PreferencesStore::warn("save file " + quoted(path_) + ": " + message);
}

void SqlitePreferencesStore::DeleteKey(std::string_view key) {
    std::lock_guard lock(mutex_);
    if (values_.erase(key) && !dirty_.contains(key)) dirty_.emplace(key);
}

void SqlitePreferencesStore::DeleteAll() {
    std::lock_guard lock(mutex_);
    values_.clear();
    dirty_.clear();
    clearPending_ = true;
}

std::vector<PrefEntry> SqlitePreferencesStore::entries() const {
    std::lock_guard lock(mutex_);
    return values_.entries();
}

FlushResult SqlitePreferencesStore::Flush() {
    std::lock_guard lock(mutex_);
    return flushLocked();
}

FlushResult SqlitePreferencesStore::flushLocked() {
    const bool changed = clearPending_ || !dirty_.empty();
    if (!conn_) {
        if (!changed) return {};
        return {"cannot write save file " + quoted(path_) + ": it was opened for reading only"};
    }
    const bool rebuild = conn_->rebuild;
    if (!changed && !rebuild) return {};
    // Writing on into a file the save's name no longer stands for would look like
    // saving and keep nothing; whatever now has the name is someone else's.
    if (const FileId now = fileId(path_); !(now == conn_->file))
        return {"cannot write save file " + quoted(path_) + ": " +
                (now.exists ? "another file took its place while the game ran, and is left as it is"
                            : "it was deleted while the game ran") +
                "; the changes since are not saved"};
    sqlite3* db = conn_->db.get();

    auto failed = [&](std::string what) {
        FlushResult r{"cannot write save file " + quoted(path_) + ": " + std::move(what)};
        // Some errors (a full disk among them) roll the transaction back by themselves.
        if (!sqlite3_get_autocommit(db)) run(conn_->rollback.get());
        // A rebuild rolled back leaves the table as it was: in a format-1 file, without checksums.
        if (rebuild && conn_->version < 2) conn_->upsert.reset();
        return r;
    };

    if (run(conn_->begin.get()) != SQLITE_DONE) return failed(dbError(db));
    if (rebuild) {
        // A save of format 1 gets the table of the current form, every entry written
        // with its checksum, in the same transaction as the changes: the file is either
        // wholly as it was or wholly new. Its schema was checked exactly when it opened,
        // so the table dropped is the one made again. The cache holds every entry.
        const std::string sql = std::string("DROP TABLE prefs; ") + kCreateTable +
                                "; PRAGMA user_version=" + std::to_string(kSchemaVersion) + ";";
        int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK) conn_->upsert = prepare(db, kUpsert, rc);
        if (rc != SQLITE_OK) return failed(dbError(db));
    }
    if (clearPending_ && !rebuild && run(conn_->eraseAll.get()) != SQLITE_DONE) return failed(dbError(db));

    constexpr std::size_t kMaxBytes = std::numeric_limits<int>::max();
    auto write = [&](const std::string& key, const PrefValue* v) -> std::string {
        const auto* text = v ? std::get_if<std::string>(v) : nullptr;
        if (key.size() > kMaxBytes || (text && text->size() > kMaxBytes))
            return "the value of key '" + shortened(key) + "' is too long";
        sqlite3_stmt* s = v ? conn_->upsert.get() : conn_->erase.get();
        if (v)
            bindEntry(s, key, *v);
        else
            sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (run(s) != SQLITE_DONE) return dbError(db);
        return {};
    };
    if (rebuild) {
        for (const PrefEntry& e : values_.entries())
            if (std::string err = write(e.key, &e.value); !err.empty()) return failed(err);
    } else {
        for (const std::string& key : dirty_)
            if (std::string err = write(key, values_.find(key)); !err.empty()) return failed(err);
    }

    if (run(conn_->commit.get()) != SQLITE_DONE) return failed(dbError(db));
    dirty_.clear();
    clearPending_ = false;
    if (rebuild) {
        conn_->version = kSchemaVersion;
        conn_->rebuild = false;
    }
    return {};
}

fs::path defaultSavePath() {
    const fs::path tail = fs::path("zandori") / "save.db";
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && fs::path(xdg).is_absolute())
        return fs::path(xdg) / tail;
    std::string home;
    if (const char* h = std::getenv("HOME"); h && *h) {
        home = h;
    } else {
        std::array<char, 4096> buf{};
        passwd pw{};
        passwd* found = nullptr;
        if (getpwuid_r(::getuid(), &pw, buf.data(), buf.size(), &found) == 0 && found && found->pw_dir)
            home = found->pw_dir;
    }
    if (home.empty()) return tail;
    return fs::path(home) / ".local" / "share" / tail;
}

}  // namespace zandori
