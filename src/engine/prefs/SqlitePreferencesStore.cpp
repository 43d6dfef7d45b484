#include "engine/prefs/SqlitePreferencesStore.hpp"

#include <sqlite3.h>

#include <array>
#include <bit>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <fstream>
#include <limits>
#include <pwd.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace zandori {
namespace {

// Files SQLite keeps beside a database. They belong to it: a database moved without its
// write-ahead log loses its last commits, and a stale log left beside a new database
// would be replayed into it.
constexpr std::array<const char*, 3> kCompanionSuffixes = {"-wal", "-journal", "-shm"};

constexpr const char* kCreateTable =
    "CREATE TABLE prefs("
    " key TEXT PRIMARY KEY NOT NULL,"
    " type INTEGER NOT NULL CHECK(type BETWEEN 0 AND 2),"  // an IN list would build a temp index per row
    " value NOT NULL"
    ") WITHOUT ROWID";

std::string quoted(const fs::path& p) { return "'" + p.string() + "'"; }

fs::path withSuffix(const fs::path& p, std::string_view suffix) {
    fs::path out = p;
    out += std::string(suffix);
    return out;
}

struct DbCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using DbPtr = std::unique_ptr<sqlite3, DbCloser>;

struct StmtFinalizer {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using StmtPtr = std::unique_ptr<sqlite3_stmt, StmtFinalizer>;

// SQLite's message for the last error, with the operating system's reason when there
// is one ("disk I/O error (No space left on device)").
std::string dbError(sqlite3* db) {
    std::string msg = sqlite3_errmsg(db);
    switch (sqlite3_extended_errcode(db)) {
        case SQLITE_IOERR_WRITE: msg += ", writing failed"; break;
        case SQLITE_IOERR_FSYNC:
        case SQLITE_IOERR_DIR_FSYNC: msg += ", syncing to disk failed"; break;
        case SQLITE_IOERR_READ:
        case SQLITE_IOERR_SHORT_READ: msg += ", reading failed"; break;
        case SQLITE_IOERR_TRUNCATE: msg += ", truncating failed"; break;
        default: break;
    }
    if (int sys = sqlite3_system_errno(db); sys != 0) {
        msg += " (";
        msg += std::strerror(sys);
        msg += ")";
    }
    return msg;
}

StmtPtr prepare(sqlite3* db, const char* sql, int& rc) {
    sqlite3_stmt* raw = nullptr;
    rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    return StmtPtr(raw);
}

// Steps a statement that returns no rows and readies it for the next use.
int run(sqlite3_stmt* stmt) {
    int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return rc == SQLITE_ROW ? SQLITE_DONE : rc;
}

// A one-row, one-column query of a constant statement (a pragma).
int queryOne(sqlite3* db, const char* sql, std::string* text, sqlite3_int64* number) {
    int rc = SQLITE_OK;
    StmtPtr stmt = prepare(db, sql, rc);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(stmt.get());
    if (rc != SQLITE_ROW) return rc == SQLITE_DONE ? SQLITE_ERROR : rc;
    if (text) {
        const auto* t = sqlite3_column_text(stmt.get(), 0);
        *text = t ? reinterpret_cast<const char*>(t) : "";
    }
    if (number) *number = sqlite3_column_int64(stmt.get(), 0);
    return SQLITE_OK;
}

void syncDirectory(const fs::path& dir) {
    int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Gives `from` the name `to` unless `to` exists. A hard link refuses to replace an
// existing file, so even a file that appears meanwhile is never overwritten; where the
// file system has no hard links, fall back to a checked rename.
bool moveNoReplace(const fs::path& from, const fs::path& to, std::error_code& ec) {
    ec.clear();
    if (::link(from.c_str(), to.c_str()) == 0) {
        if (::unlink(from.c_str()) != 0) ec.assign(errno, std::generic_category());
        return !ec;
    }
    int err = errno;
    if (err == EEXIST) return false;
    if (err != EPERM && err != ENOTSUP && err != EXDEV && err != EMLINK) {
        ec.assign(err, std::generic_category());
        return false;
    }
    if (fs::exists(to, ec) || ec) return false;
    fs::rename(from, to, ec);
    return !ec;
}

std::string timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

// Moves the save at `path` (when `withMain`) and its companion files aside under a
// fresh ".damaged-..." name. Companions go first: a kill half-way must not leave an old
// log beside a new save. Returns the new name of the main file, or empty with `ec` set.
fs::path moveAside(const fs::path& path, bool withMain, std::error_code& ec) {
    const std::string base = ".damaged-" + timestamp();
    for (int n = 1; n < 1000; ++n) {
        const fs::path aside = withSuffix(path, n == 1 ? base : base + "-" + std::to_string(n));
        bool taken = fs::exists(aside, ec);
        for (const char* suffix : kCompanionSuffixes) taken = taken || fs::exists(withSuffix(aside, suffix), ec);
        if (ec) return {};
        if (taken) continue;

        bool clash = false;
        for (const char* suffix : kCompanionSuffixes) {
            const fs::path from = withSuffix(path, suffix);
            if (!fs::exists(from, ec)) {
                if (ec) return {};
                continue;
            }
            if (!moveNoReplace(from, withSuffix(aside, suffix), ec)) {
                if (ec) return {};
                clash = true;  // someone took the name just now: try the next
                break;
            }
        }
        if (clash) continue;
        if (withMain && !moveNoReplace(path, aside, ec)) {
            if (ec) return {};
            continue;
        }
        syncDirectory(path.parent_path());
        return aside;
    }
    ec = std::make_error_code(std::errc::file_exists);
    return {};
}

// Creates an empty save at `path`. It is built under a temporary name and then linked
// into place, so a kill during creation never leaves a half-made save behind, and two
// processes creating at once both end up with the same one.
std::string createSave(const fs::path& path, std::vector<std::string>& warnings) {
    std::error_code ec;
    bool orphans = false;
    for (const char* suffix : kCompanionSuffixes) orphans = orphans || fs::exists(withSuffix(path, suffix), ec);
    if (orphans) {
        fs::path aside = moveAside(path, false, ec);
        if (aside.empty())
            return "cannot move aside the files left beside missing save file " + quoted(path) + ": " + ec.message();
        warnings.push_back("save file " + quoted(path) + " was missing but its journal files were left; kept them as " +
                           quoted(aside) + "-* and started a new save");
    }

    const fs::path tmp = withSuffix(path, ".new-" + std::to_string(::getpid()));
    fs::remove(tmp, ec);
    fs::remove(withSuffix(tmp, "-journal"), ec);

    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(tmp.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    DbPtr db(raw);
    if (rc != SQLITE_OK) {
        std::string msg = db ? dbError(db.get()) : sqlite3_errstr(rc);
        db.reset();
        fs::remove(tmp, ec);
        return "cannot create save file " + quoted(path) + ": " + msg;
    }
    // Pragmas take no bound parameters; these are built from our own constants only.
    const std::string init = "PRAGMA synchronous=FULL; BEGIN; PRAGMA application_id=" +
                             std::to_string(SqlitePreferencesStore::kApplicationId) +
                             "; PRAGMA user_version=" + std::to_string(SqlitePreferencesStore::kSchemaVersion) + "; " +
                             kCreateTable + "; COMMIT;";
    rc = sqlite3_exec(db.get(), init.c_str(), nullptr, nullptr, nullptr);
    std::string msg = rc == SQLITE_OK ? "" : dbError(db.get());
    if (rc == SQLITE_OK && sqlite3_close(db.release()) != SQLITE_OK) {
        rc = SQLITE_ERROR;
        msg = "cannot close the new file";
    }
    if (rc != SQLITE_OK) {
        db.reset();
        fs::remove(tmp, ec);
        fs::remove(withSuffix(tmp, "-journal"), ec);
        return "cannot create save file " + quoted(path) + ": " + msg;
    }

    if (!moveNoReplace(tmp, path, ec)) {
        std::error_code ignored;
        fs::remove(tmp, ignored);
        if (ec) return "cannot create save file " + quoted(path) + ": " + ec.message();
        // Another process created the save meanwhile; theirs is as new as ours.
    }
    syncDirectory(path.parent_path());
    return {};
}

enum class Verdict { Good, Damaged, InUse, Failed };

struct Probe {
    Verdict verdict = Verdict::Failed;
    std::string reason;
    DbPtr db;
    PrefMap values;
};

Probe fail(Verdict v, std::string reason) {
    Probe p;
    p.verdict = v;
    p.reason = std::move(reason);
    return p;
}

// Sorts a SQLite error met while reading the save: damage is the file's fault, a lock
// is another process's, anything else (I/O, permissions) may pass and must not cost
// the player the save.
Probe failFromSqlite(sqlite3* db, int rc, const fs::path& path) {
    switch (rc & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT: return fail(Verdict::Damaged, dbError(db));
        case SQLITE_BUSY:
        case SQLITE_LOCKED: return fail(Verdict::InUse, "save file " + quoted(path) + " is in use by another process");
        default: return fail(Verdict::Failed, "cannot read save file " + quoted(path) + ": " + dbError(db));
    }
}

std::string checkVersion(sqlite3_int64 version) {
    if (version > SqlitePreferencesStore::kSchemaVersion)
        return "it was written by a newer version of the game (save format " + std::to_string(version) + ")";
    if (version < 1) return "unknown save format " + std::to_string(version);
    return {};
}

std::uint32_t bigEndian32(const unsigned char* p) {
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

// Looks at the 100-byte database header before SQLite touches the file: opening a
// database read-write may roll back its hot journal, and another program's file must be
// kept exactly as it was. Returns the reason the file is not ours, or empty.
std::string checkHeader(const fs::path& path, std::error_code& ec) {
    std::uintmax_t size = fs::file_size(path, ec);
    if (ec) return {};
    if (size == 0) return "the file is empty";
    std::ifstream in(path, std::ios::binary);
    std::array<unsigned char, 100> header{};
    in.read(reinterpret_cast<char*>(header.data()), header.size());
    if (!in && !in.eof()) {
        ec = std::make_error_code(std::errc::io_error);
        return {};
    }
    static constexpr char kMagic[] = "SQLite format 3";  // with its terminating zero: 16 bytes
    if (static_cast<std::size_t>(in.gcount()) < header.size() ||
        std::memcmp(header.data(), kMagic, sizeof kMagic) != 0)
        return "it is not a database";
    const std::uint32_t appId = bigEndian32(&header[68]);
    if (appId != static_cast<std::uint32_t>(SqlitePreferencesStore::kApplicationId)) {
        char buf[80];
        std::snprintf(buf, sizeof buf, "it is another program's database (application id 0x%08X)", appId);
        return buf;
    }
    return checkVersion(static_cast<std::int32_t>(bigEndian32(&header[60])));
}

// Opens an existing save, takes the session lock and reads every value, telling a good
// save from a damaged one and from one another process holds.
Probe probe(const fs::path& path) {
    std::error_code ec;
    if (std::string why = checkHeader(path, ec); !why.empty()) return fail(Verdict::Damaged, why);
    if (ec) return fail(Verdict::Failed, "cannot read save file " + quoted(path) + ": " + ec.message());

    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr);
    DbPtr db(raw);
    if (rc != SQLITE_OK)
        return fail(Verdict::Failed, "cannot open save file " + quoted(path) + ": " +
                                         (db ? dbError(db.get()) : std::string(sqlite3_errstr(rc))));
    sqlite3_extended_result_codes(db.get(), 1);
    sqlite3_busy_timeout(db.get(), SqlitePreferencesStore::kBusyTimeoutMs);

    // One process per save: the exclusive lock taken by the first transaction is kept
    // until the store closes. It also lets the write-ahead log work without a shared
    // memory file.
    std::string mode;
    rc = queryOne(db.get(), "PRAGMA locking_mode=EXCLUSIVE", &mode, nullptr);
    if (rc != SQLITE_OK) return failFromSqlite(db.get(), rc, path);
    if (mode != "exclusive")
        return fail(Verdict::Failed, "cannot lock save file " + quoted(path) + " (locking mode " + mode + ")");

    rc = sqlite3_exec(db.get(), "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return failFromSqlite(db.get(), rc, path);

    // The header was checked above, but the log may hold a newer first page.
    sqlite3_int64 appId = 0, version = 0;
    if ((rc = queryOne(db.get(), "PRAGMA application_id", nullptr, &appId)) != SQLITE_OK ||
        (rc = queryOne(db.get(), "PRAGMA user_version", nullptr, &version)) != SQLITE_OK)
        return failFromSqlite(db.get(), rc, path);
    if (appId != SqlitePreferencesStore::kApplicationId) return fail(Verdict::Damaged, "it is another program's database");
    if (std::string why = checkVersion(version); !why.empty()) return fail(Verdict::Damaged, why);

    std::string check;
    rc = queryOne(db.get(), "PRAGMA quick_check", &check, nullptr);
    if (rc != SQLITE_OK) return failFromSqlite(db.get(), rc, path);
    if (check != "ok") return fail(Verdict::Damaged, "integrity check failed: " + check);

    Probe out;
    StmtPtr select = prepare(db.get(), "SELECT key, type, value FROM prefs", rc);
    if (rc != SQLITE_OK) {
        if ((rc & 0xff) == SQLITE_ERROR) return fail(Verdict::Damaged, "its table is missing: " + dbError(db.get()));
        return failFromSqlite(db.get(), rc, path);
    }
    while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
        sqlite3_stmt* s = select.get();
        const auto* keyBytes = static_cast<const char*>(sqlite3_column_blob(s, 0));  // null when empty
        std::string key(keyBytes ? keyBytes : "", static_cast<std::size_t>(sqlite3_column_bytes(s, 0)));
        const sqlite3_int64 type = sqlite3_column_int64(s, 1);
        const int storage = sqlite3_column_type(s, 2);
        const sqlite3_int64 n = sqlite3_column_int64(s, 2);
        bool valid = false;
        if (type == 0 && storage == SQLITE_INTEGER && n >= std::numeric_limits<std::int32_t>::min() &&
            n <= std::numeric_limits<std::int32_t>::max()) {
            out.values.put(key, PrefValue(static_cast<std::int32_t>(n)));
            valid = true;
        } else if (type == 1 && storage == SQLITE_INTEGER && n >= 0 && n <= 0xFFFFFFFFll) {
            out.values.put(key, PrefValue(std::bit_cast<float>(static_cast<std::uint32_t>(n))));
            valid = true;
        } else if (type == 2 && storage == SQLITE_TEXT) {
            const auto* text = static_cast<const char*>(sqlite3_column_blob(s, 2));
            out.values.put(key, PrefValue(std::in_place_type<std::string>, text ? text : "",
                                          static_cast<std::size_t>(sqlite3_column_bytes(s, 2))));
            valid = true;
        }
        if (!valid) return fail(Verdict::Damaged, "the value of key '" + key + "' is invalid");
    }
    if (rc != SQLITE_DONE) return failFromSqlite(db.get(), rc, path);
    select.reset();

    rc = sqlite3_exec(db.get(), "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return failFromSqlite(db.get(), rc, path);

    out.verdict = Verdict::Good;
    out.db = std::move(db);
    return out;
}

}  // namespace

struct SqlitePreferencesStore::Connection {
    DbPtr db;  // declared first, destroyed last: statements are finalized before closing
    StmtPtr begin, commit, rollback, upsert, erase, eraseAll;
};

namespace {

// Journal: write-ahead log with synchronous=FULL. A flush appends its pages to the log
// and syncs once; a commit counts only when its last frame is whole (frames carry
// checksums), so a kill or a power cut mid-flush leaves the state of the previous flush,
// and a finished flush survives a power cut (NORMAL would only promise that against a
// crash of the game). A rollback journal would be as safe but syncs three times per
// flush.
std::string configure(sqlite3* db, const fs::path& path, SqlitePreferencesStore::Connection& conn) {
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
        {conn.upsert,
         "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3)"
         " ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value"},
        {conn.erase, "DELETE FROM prefs WHERE key = ?1"},
        {conn.eraseAll, "DELETE FROM prefs"},
    };
    for (auto& [stmt, sql] : statements) {
        stmt = prepare(db, sql, rc);
        if (rc != SQLITE_OK) return "cannot set up save file " + quoted(path) + ": " + dbError(db);
    }
    return {};
}

}  // namespace

SqlitePreferencesStore::OpenResult SqlitePreferencesStore::open(const fs::path& path) {
    OpenResult result;
    if (path.empty()) {
        result.error = "no save file path given";
        return result;
    }
    std::error_code ec;
    if (fs::path parent = path.parent_path(); !parent.empty()) {
        fs::create_directories(parent, ec);
        if (ec) {
            result.error = "cannot create folder " + quoted(parent) + " for save file " + quoted(path) + ": " + ec.message();
            return result;
        }
    }

    auto openOrCreate = [&]() -> Probe {
        std::error_code sec;
        fs::file_status st = fs::status(path, sec);
        if (sec && sec != std::errc::no_such_file_or_directory)
            return fail(Verdict::Failed, "cannot read save file " + quoted(path) + ": " + sec.message());
        if (!fs::exists(st)) {
            if (std::string err = createSave(path, result.warnings); !err.empty()) return fail(Verdict::Failed, err);
        } else if (!fs::is_regular_file(st)) {
            return fail(Verdict::Failed, "save file " + quoted(path) + " is not a regular file");
        }
        return probe(path);
    };

    Probe p = openOrCreate();
    if (p.verdict == Verdict::Damaged) {
        fs::path aside = moveAside(path, true, ec);
        if (aside.empty()) {
            result.error = "save file " + quoted(path) + " is unreadable (" + p.reason +
                           ") and could not be moved aside: " + ec.message();
            return result;
        }
        result.warnings.push_back("save file " + quoted(path) + " is unreadable (" + p.reason + "); kept it as " +
                                  quoted(aside) + " and started a new save");
        p = openOrCreate();
        if (p.verdict == Verdict::Damaged) p.reason = "new save file " + quoted(path) + " is unreadable: " + p.reason;
    }
    if (p.verdict != Verdict::Good) {
        result.error = p.reason;
        return result;
    }

    auto conn = std::make_unique<Connection>();
    if (std::string err = configure(p.db.get(), path, *conn); !err.empty()) {
        result.error = err;
        return result;
    }
    conn->db = std::move(p.db);
    result.store.reset(new SqlitePreferencesStore(path, std::move(conn), std::move(p.values)));
    return result;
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
    if (!clearPending_ && dirty_.empty()) return {};
    sqlite3* db = conn_->db.get();

    auto failed = [&](std::string what) {
        FlushResult r{"cannot write save file " + quoted(path_) + ": " + std::move(what)};
        // Some errors (a full disk among them) roll the transaction back by themselves.
        if (!sqlite3_get_autocommit(db)) run(conn_->rollback.get());
        return r;
    };

    if (run(conn_->begin.get()) != SQLITE_DONE) return failed(dbError(db));
    if (clearPending_ && run(conn_->eraseAll.get()) != SQLITE_DONE) return failed(dbError(db));

    constexpr std::size_t kMaxBytes = std::numeric_limits<int>::max();
    for (const std::string& key : dirty_) {
        const PrefValue* v = values_.find(key);
        const auto* text = v ? std::get_if<std::string>(v) : nullptr;
        if (key.size() > kMaxBytes || (text && text->size() > kMaxBytes))
            return failed("the value of key '" + key.substr(0, 64) + "' is too long");
        sqlite3_stmt* s = v ? conn_->upsert.get() : conn_->erase.get();
        sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (v) {
            sqlite3_bind_int(s, 2, static_cast<int>(typeOf(*v)));
            if (const auto* i = std::get_if<std::int32_t>(v)) {
                sqlite3_bind_int64(s, 3, *i);
            } else if (const auto* f = std::get_if<float>(v)) {
                // The bit pattern, not a REAL: SQLite would store a NaN as NULL.
                sqlite3_bind_int64(s, 3, std::bit_cast<std::uint32_t>(*f));
            } else {
                sqlite3_bind_text(s, 3, text->data(), static_cast<int>(text->size()), SQLITE_STATIC);
            }
        }
        if (run(s) != SQLITE_DONE) return failed(dbError(db));
    }

    if (run(conn_->commit.get()) != SQLITE_DONE) return failed(dbError(db));
    dirty_.clear();
    clearPending_ = false;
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
