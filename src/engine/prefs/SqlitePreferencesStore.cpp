#include "engine/prefs/SqlitePreferencesStore.hpp"

#include <sqlite3.h>
#include <sys/file.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <fstream>
#include <limits>
#include <set>
#include <pwd.h>
#include <thread>
#include <unistd.h>
#include <utility>

#include "engine/Quoting.hpp"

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
    " value NOT NULL,"
    " crc INTEGER"  // CRC-32 of the entry, see entryChecksum
    ") WITHOUT ROWID";

// The table as saves of format 1 made it, in the two forms they were made with. A save
// whose table is anything else (other columns, other constraints, triggers, more
// tables) is not one of ours: its writes could fail for ever, or do things of its own.
constexpr const char* kFormat1Tables[] = {
    "CREATE TABLE prefs( key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL CHECK(type BETWEEN 0 AND 2),"
    " value NOT NULL) WITHOUT ROWID",
    "CREATE TABLE prefs( key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL CHECK(type IN (0, 1, 2)),"
    " value NOT NULL) WITHOUT ROWID",
};
// Format 2: as made now, and as a format-1 table given its column in place.
constexpr const char* kFormat2Tables[] = {
    kCreateTable,
    "CREATE TABLE prefs( key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL CHECK(type IN (0, 1, 2)),"
    " value NOT NULL, crc INTEGER) WITHOUT ROWID",
};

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

// The operating system's reason, as a message part: "permission denied".
std::string osReason(int err) {
    std::string text = std::strerror(err);
    if (!text.empty()) text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
    return text;
}

// SQLite's message for the last error, with the operating system's reason when there
// is one ("disk I/O error (no space left on device)").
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
        msg += osReason(sys);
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

// Hands `put` fresh ".damaged-..." names beside `path`, each free along with its
// companion names, until it places the save under one. `put` returns false when
// someone took the name just now (try the next) or, with `ec` set, when it failed.
// Returns the name taken, or empty with `ec` set.
template <class Put>
fs::path putAside(const fs::path& path, std::error_code& ec, Put&& put) {
    const std::string base = ".damaged-" + timestamp();
    for (int n = 1; n < 1000; ++n) {
        const fs::path aside = withSuffix(path, n == 1 ? base : base + "-" + std::to_string(n));
        bool taken = fs::exists(aside, ec);
        for (const char* suffix : kCompanionSuffixes) taken = taken || fs::exists(withSuffix(aside, suffix), ec);
        if (ec) return {};
        if (taken) continue;
        if (!put(aside)) {
            if (ec) return {};
            continue;
        }
        syncDirectory(path.parent_path());
        return aside;
    }
    ec = std::make_error_code(std::errc::file_exists);
    return {};
}

// Moves the save at `path` (when `withMain`) and its companion files aside under a
// fresh ".damaged-..." name. Companions go first: a kill half-way must not leave an old
// log beside a new save. Returns the new name of the main file, or empty with `ec` set.
fs::path moveAside(const fs::path& path, bool withMain, std::error_code& ec) {
    return putAside(path, ec, [&](const fs::path& aside) {
        for (const char* suffix : kCompanionSuffixes) {
            const fs::path from = withSuffix(path, suffix);
            if (!fs::exists(from, ec)) {
                if (ec) return false;
                continue;
            }
            if (!moveNoReplace(from, withSuffix(aside, suffix), ec)) return false;
        }
        return !withMain || moveNoReplace(path, aside, ec);
    });
}

// Why this process may not write `p` ("read-only (permission denied)"), or empty.
std::string notWritable(const fs::path& p) {
    if (::faccessat(AT_FDCWD, p.c_str(), W_OK, AT_EACCESS) == 0) return {};
    const int err = errno;
    if (err == ENOENT) return {};
    if (err == EACCES || err == EPERM || err == EROFS) return "read-only (" + osReason(err) + ")";
    return "not writable (" + osReason(err) + ")";
}

// The file a path ends at once every symbolic link on the way is followed; a link to a
// file that does not exist yet ends at that file.
fs::path followLinks(const fs::path& path, std::error_code& ec) {
    fs::path at = path;
    for (int hops = 0; hops < 40; ++hops) {
        const fs::file_status st = fs::symlink_status(at, ec);
        if (ec) {
            ec.clear();  // nothing there, or not reachable: the open that follows says which
            return at;
        }
        if (!fs::is_symlink(st)) return at;
        const fs::path target = fs::read_symlink(at, ec);
        if (ec) return {};
        at = target.is_absolute() ? target : at.parent_path() / target;
    }
    ec = std::make_error_code(std::errc::too_many_symbolic_link_levels);
    return {};
}

// An OS lock on a file beside the save, held as long as the store is open.
class SaveLock {
public:
    SaveLock() = default;
    SaveLock(SaveLock&& o) noexcept : fd_(std::exchange(o.fd_, -1)) {}
    SaveLock& operator=(SaveLock&& o) noexcept {
        if (this != &o) {
            release();
            fd_ = std::exchange(o.fd_, -1);
        }
        return *this;
    }
    ~SaveLock() { release(); }

    // Takes the lock, exclusive or shared, waiting up to the store's timeout. A reader
    // never makes the lock file: where there is none, no writer has the save open.
    std::string take(const fs::path& lockFile, bool exclusive, const fs::path& label) {
        const int fd = exclusive ? ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644)
                                 : ::open(lockFile.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            if (!exclusive) return {};
            return "cannot lock save file " + quoted(label) + ": " + osReason(errno);
        }
        const auto until = std::chrono::steady_clock::now() +
                           std::chrono::milliseconds(SqlitePreferencesStore::kBusyTimeoutMs);
        while (::flock(fd, (exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB) != 0) {
            const int err = errno;
            if (err == EINTR) continue;
            if (err != EWOULDBLOCK || std::chrono::steady_clock::now() >= until) {
                ::close(fd);
                if (err == EWOULDBLOCK) return "save file " + quoted(label) + " is in use by another process";
                return "cannot lock save file " + quoted(label) + ": " + osReason(err);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        fd_ = fd;
        return {};
    }

private:
    void release() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }
    int fd_ = -1;
};

// Removes what a process killed while creating the save left: its temporary file and
// that file's journal. Only called with the save's lock held, when no other process
// can be creating one.
void removeLeftovers(const fs::path& path) {
    const std::string prefix = path.filename().string() + ".new-";
    std::error_code ec;
    const fs::path dir = path.parent_path().empty() ? fs::path(".") : path.parent_path();
    std::vector<fs::path> stale;
    for (const auto& entry : fs::directory_iterator(dir, ec))
        if (entry.path().filename().string().rfind(prefix, 0) == 0) stale.push_back(entry.path());
    for (const auto& p : stale) fs::remove(p, ec);
}

// Copies the save and its companion files byte for byte under a fresh ".damaged-..."
// name, never replacing a file. Returns the copy's name, or empty with `ec` set.
fs::path copyAside(const fs::path& path, std::error_code& ec) {
    return putAside(path, ec, [&](const fs::path& aside) {
        if (!fs::copy_file(path, aside, fs::copy_options::none, ec)) {
            if (ec == std::errc::file_exists) ec.clear();  // someone took the name just now
            return false;
        }
        for (const char* suffix : kCompanionSuffixes) {
            const fs::path from = withSuffix(path, suffix);
            if (fs::exists(from, ec) && !fs::copy_file(from, withSuffix(aside, suffix), fs::copy_options::none, ec))
                return false;
            if (ec) return false;
        }
        return true;
    });
}

// The CRC-32 of an entry: its type, key and value as they are stored, so a change to
// any of them shows.
std::uint32_t entryChecksum(std::string_view key, const PrefValue& value) {
    auto add = [](uLong crc, const void* data, std::size_t size) {
        return size == 0 ? crc : crc32_z(crc, static_cast<const Bytef*>(data), size);
    };
    auto big32 = [](std::uint32_t v) {
        return std::array<unsigned char, 4>{static_cast<unsigned char>(v >> 24), static_cast<unsigned char>(v >> 16),
                                            static_cast<unsigned char>(v >> 8), static_cast<unsigned char>(v)};
    };
    uLong crc = crc32_z(0L, Z_NULL, 0);
    const unsigned char type = static_cast<unsigned char>(typeOf(value));
    crc = add(crc, &type, 1);
    const auto keyLength = big32(static_cast<std::uint32_t>(key.size()));
    crc = add(crc, keyLength.data(), keyLength.size());
    crc = add(crc, key.data(), key.size());
    if (const auto* i = std::get_if<std::int32_t>(&value)) {
        const auto bytes = big32(static_cast<std::uint32_t>(*i));
        crc = add(crc, bytes.data(), bytes.size());
    } else if (const auto* f = std::get_if<float>(&value)) {
        const auto bytes = big32(std::bit_cast<std::uint32_t>(*f));
        crc = add(crc, bytes.data(), bytes.size());
    } else {
        const auto& text = std::get<std::string>(value);
        crc = add(crc, text.data(), text.size());
    }
    return static_cast<std::uint32_t>(crc);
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
    std::vector<std::string> damagedKeys;  // entries whose checksum failed, left out of `values`
    bool misordered = false;               // rows out of key order: lookups by key may miss them
    int version = 0;
};

Probe fail(Verdict v, std::string reason) {
    Probe p;
    p.verdict = v;
    p.reason = std::move(reason);
    return p;
}

// Sorts a SQLite error met while reading the save: damage is the file's fault, a lock
// is another process's, anything else (I/O, permissions) may pass and must not cost
// the player the save. The statements are our own, so a plain error ("unsupported file
// format") is the file's too.
Probe failFromSqlite(sqlite3* db, int rc, const fs::path& label) {
    switch (rc & 0xff) {
        case SQLITE_ERROR:
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT: return fail(Verdict::Damaged, dbError(db));
        case SQLITE_BUSY:
        case SQLITE_LOCKED: return fail(Verdict::InUse, "save file " + quoted(label) + " is in use by another process");
        default: return fail(Verdict::Failed, "cannot read save file " + quoted(label) + ": " + dbError(db));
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

// Why the database's schema is not the one a save of `version` has, or empty.
std::string checkSchema(sqlite3* db, sqlite3_int64 version) {
    int rc = SQLITE_OK;
    StmtPtr stmt = prepare(db, "SELECT type, name, sql, tbl_name, rootpage FROM sqlite_schema", rc);
    if (rc != SQLITE_OK) return "its schema cannot be read: " + dbError(db);
    int objects = 0;
    bool ours = false;
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
        ++objects;
        const auto text = [&](int col) {
            const auto* t = sqlite3_column_text(stmt.get(), col);
            return std::string(t ? reinterpret_cast<const char*>(t) : "");
        };
        // The table's other names in the schema must agree too: dropping it (to write it
        // afresh) goes by them.
        if (text(0) != "table" || text(1) != "prefs" || text(3) != "prefs" || sqlite3_column_int64(stmt.get(), 4) < 2)
            continue;
        const std::string sql = text(2);
        const auto& known = version >= 2 ? kFormat2Tables : kFormat1Tables;
        ours = std::find(std::begin(known), std::end(known), sql) != std::end(known);
    }
    if (rc != SQLITE_DONE) return "its schema cannot be read: " + dbError(db);
    if (objects == 0) return "its table is missing";
    if (!ours || objects != 1) return "its tables are not a save's";
    return {};
}

// One row of the table, as stored. Returns false when its type and value do not fit.
bool decodeRow(sqlite3_stmt* s, std::string& key, PrefValue& value) {
    const auto* keyBytes = static_cast<const char*>(sqlite3_column_blob(s, 0));  // null when empty
    key.assign(keyBytes ? keyBytes : "", static_cast<std::size_t>(sqlite3_column_bytes(s, 0)));
    const sqlite3_int64 type = sqlite3_column_int64(s, 1);
    const int storage = sqlite3_column_type(s, 2);
    const sqlite3_int64 n = sqlite3_column_int64(s, 2);
    if (type == 0 && storage == SQLITE_INTEGER && n >= std::numeric_limits<std::int32_t>::min() &&
        n <= std::numeric_limits<std::int32_t>::max()) {
        value = static_cast<std::int32_t>(n);
        return true;
    }
    if (type == 1 && storage == SQLITE_INTEGER && n >= 0 && n <= 0xFFFFFFFFll) {
        value = std::bit_cast<float>(static_cast<std::uint32_t>(n));
        return true;
    }
    if (type == 2 && storage == SQLITE_TEXT) {
        const auto* text = static_cast<const char*>(sqlite3_column_blob(s, 2));
        value.emplace<std::string>(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(s, 2)));
        return true;
    }
    return false;
}

// Opens the save at `file`, takes SQLite's exclusive lock and reads every value,
// telling a good save from a damaged one. Messages name the save as `label` (the file
// may be a private copy of it). Only called while holding the save's OS lock.
Probe probe(const fs::path& file, const fs::path& label) {
    std::error_code ec;
    if (std::string why = checkHeader(file, ec); !why.empty()) return fail(Verdict::Damaged, why);
    if (ec) return fail(Verdict::Failed, "cannot read save file " + quoted(label) + ": " + ec.message());

    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr);
    DbPtr db(raw);
    if (rc != SQLITE_OK)
        return fail(Verdict::Failed, "cannot open save file " + quoted(label) + ": " +
                                         (db ? dbError(db.get()) : std::string(sqlite3_errstr(rc))));
    sqlite3_extended_result_codes(db.get(), 1);
    sqlite3_busy_timeout(db.get(), SqlitePreferencesStore::kBusyTimeoutMs);

    // SQLite's own lock is kept until the store closes, so another program can't write
    // behind our back. It also lets the write-ahead log work without a shared memory file.
    std::string mode;
    rc = queryOne(db.get(), "PRAGMA locking_mode=EXCLUSIVE", &mode, nullptr);
    if (rc != SQLITE_OK) return failFromSqlite(db.get(), rc, label);
    if (mode != "exclusive")
        return fail(Verdict::Failed, "cannot lock save file " + quoted(label) + " (locking mode " + mode + ")");

    rc = sqlite3_exec(db.get(), "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return failFromSqlite(db.get(), rc, label);

    // The header was checked above, but the log may hold a newer first page.
    sqlite3_int64 appId = 0, version = 0;
    if ((rc = queryOne(db.get(), "PRAGMA application_id", nullptr, &appId)) != SQLITE_OK ||
        (rc = queryOne(db.get(), "PRAGMA user_version", nullptr, &version)) != SQLITE_OK)
        return failFromSqlite(db.get(), rc, label);
    if (appId != SqlitePreferencesStore::kApplicationId) return fail(Verdict::Damaged, "it is another program's database");
    if (std::string why = checkVersion(version); !why.empty()) return fail(Verdict::Damaged, why);

    std::string check;
    rc = queryOne(db.get(), "PRAGMA quick_check", &check, nullptr);
    if (rc != SQLITE_OK) return failFromSqlite(db.get(), rc, label);
    if (check != "ok") return fail(Verdict::Damaged, "integrity check failed: " + check);

    if (std::string why = checkSchema(db.get(), version); !why.empty()) return fail(Verdict::Damaged, why);

    Probe out;
    out.version = static_cast<int>(version);
    const bool checksums = version >= 2;
    StmtPtr select = prepare(db.get(),
                             checksums ? "SELECT key, type, value, crc FROM prefs" : "SELECT key, type, value FROM prefs", rc);
    if (rc != SQLITE_OK) {
        if ((rc & 0xff) == SQLITE_ERROR) return fail(Verdict::Damaged, "its table is missing: " + dbError(db.get()));
        return failFromSqlite(db.get(), rc, label);
    }
    // Rows come in key order (byte order, as the table compares). Damage to the tree can
    // break that without the quick check seeing it, and then a lookup by key misses rows
    // a scan finds: the save must then be written afresh, not edited in place.
    std::string key, previous;
    bool first = true;
    PrefValue value;
    std::set<std::string, std::less<>> twice;  // keys of more than one row
    while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
        sqlite3_stmt* s = select.get();
        const bool decoded = decodeRow(s, key, value);
        if (!first && !(previous < key)) out.misordered = true;
        first = false;
        previous = key;
        if (!checksums && !decoded)
            // A save from before checksums: a value that does not fit is all we can see.
            return fail(Verdict::Damaged, "the value of key '" + shortened(key) + "' is invalid");
        const bool verified = !checksums || (decoded && sqlite3_column_type(s, 3) == SQLITE_INTEGER &&
                                             sqlite3_column_int64(s, 3) == sqlite3_int64{entryChecksum(key, value)});
        if (!verified) {
            out.damagedKeys.push_back(key);
        } else if (const PrefValue* had = out.values.find(key); had && !(*had == value)) {
            twice.insert(key);  // two good rows for one key: neither can be trusted
        } else {
            out.values.put(key, std::move(value));
        }
    }
    if (rc != SQLITE_DONE) return failFromSqlite(db.get(), rc, label);
    select.reset();
    for (const std::string& k : twice) {
        out.values.erase(k);
        out.damagedKeys.push_back(k);
    }

    rc = sqlite3_exec(db.get(), "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return failFromSqlite(db.get(), rc, label);

    out.verdict = Verdict::Good;
    out.db = std::move(db);
    return out;
}

}  // namespace

struct SqlitePreferencesStore::Connection {
    SaveLock lock;  // declared first, released last: after SQLite has let go of the file
    DbPtr db;       // statements are finalized before closing
    StmtPtr begin, commit, rollback, upsert, erase, eraseAll;
    int version = kSchemaVersion;  // of the file
    bool rebuild = false;          // the next flush writes the table afresh (an older format, damage)
};

namespace {

const char* const kUpsert =
    "INSERT INTO prefs(key, type, value, crc) VALUES(?1, ?2, ?3, ?4)"
    " ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value, crc = excluded.crc";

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
        {conn.erase, "DELETE FROM prefs WHERE key = ?1"},
        {conn.eraseAll, "DELETE FROM prefs"},
    };
    for (auto& [stmt, sql] : statements) {
        stmt = prepare(db, sql, rc);
        if (rc != SQLITE_OK) return "cannot set up save file " + quoted(path) + ": " + dbError(db);
    }
    // A save of format 1 has no checksum column until the next flush adds it.
    if (conn.version >= 2) {
        conn.upsert = prepare(db, kUpsert, rc);
        if (rc != SQLITE_OK) return "cannot set up save file " + quoted(path) + ": " + dbError(db);
    }
    return {};
}

// Reads a private copy of the save, so that neither the file nor its folder changes
// (no log replayed into it, no lock file): what the reading commands need, and all a
// player without write access may do.
SqlitePreferencesStore::OpenResult readCopy(const fs::path& real, const fs::path& label, Probe& out) {
    SqlitePreferencesStore::OpenResult result;
    std::string tmpl = (fs::temp_directory_path() / "zandori-read-XXXXXX").string();
    if (!::mkdtemp(tmpl.data())) {
        result.error = "cannot read save file " + quoted(label) + ": no room for a copy (" + osReason(errno) + ")";
        return result;
    }
    const fs::path dir = tmpl;
    struct Cleanup {
        fs::path dir;
        ~Cleanup() {
            std::error_code ec;
            fs::remove_all(dir, ec);
        }
    } cleanup{dir};
    const fs::path copy = dir / "save.db";
    std::error_code ec;
    fs::copy_file(real, copy, ec);
    for (const char* suffix : kCompanionSuffixes)
        if (!ec && fs::exists(withSuffix(real, suffix))) fs::copy_file(withSuffix(real, suffix), withSuffix(copy, suffix), ec);
    if (ec) {
        result.error = "cannot read save file " + quoted(label) + ": " + osReason(ec.value());
        return result;
    }
    // The copies take the file's rights; SQLite needs to write its own copy.
    for (const auto& entry : fs::directory_iterator(dir, ec))
        fs::permissions(entry.path(), fs::perms::owner_read | fs::perms::owner_write, ec);
    out = probe(copy, label);
    out.db.reset();  // before the copy goes
    return result;
}

}  // namespace

SqlitePreferencesStore::OpenResult SqlitePreferencesStore::open(const fs::path& path, Access access) {
    OpenResult result;
    if (path.empty()) {
        result.error = "no save file path given";
        return result;
    }
    const bool writing = access != Access::ReadOnly;
    const bool recover = access == Access::ReadWrite;
    std::error_code ec;

    // A link is followed to the file it names: that is where the save lives, and where
    // its log, its lock and any copy set aside belong.
    const fs::path real = followLinks(path, ec);
    if (ec) {
        result.error = "cannot follow the link " + quoted(path) + ": " + ec.message();
        return result;
    }
    const fs::path parent = real.parent_path();
    if (writing && !parent.empty()) {
        fs::create_directories(parent, ec);
        if (ec) {
            result.error = "cannot create folder " + quoted(parent) + " for save file " + quoted(path) + ": " + ec.message();
            return result;
        }
    }
    if (writing) {
        if (std::string why = notWritable(parent.empty() ? fs::path(".") : parent); !why.empty()) {
            result.error = "cannot write save file " + quoted(path) + ": its folder " +
                           quoted(parent.empty() ? fs::path(".") : parent) + " is " + why;
            return result;
        }
    }

    // The lock comes first, in one step: nothing reads or writes the save before it
    // is held, so of two processes opening at once one wins and the other waits.
    SaveLock lock;
    if (std::string err = lock.take(withSuffix(real, ".lock"), writing, path); !err.empty()) {
        result.error = err;
        return result;
    }
    if (writing) removeLeftovers(real);

    fs::file_status st = fs::status(real, ec);
    if (ec && ec != std::errc::no_such_file_or_directory) {
        result.error = "cannot read save file " + quoted(path) + ": " + osReason(ec.value());
        return result;
    }
    if (fs::exists(st) && !fs::is_regular_file(st)) {
        result.error = "save file " + quoted(path) + " is not a regular file";
        return result;
    }

    if (!writing) {
        if (!fs::exists(st)) {
            result.error = "no save file " + quoted(path);
            return result;
        }
        Probe p;
        result = readCopy(real, path, p);
        if (!result.error.empty()) return result;
        if (p.verdict == Verdict::Damaged) {
            result.error = "save file " + quoted(path) + " is damaged (" + p.reason + ")";
            return result;
        }
        if (p.verdict != Verdict::Good) {
            result.error = p.reason;
            return result;
        }
        for (const std::string& key : p.damagedKeys)
            result.warnings.push_back("save file " + quoted(path) + ": the entry '" + shortened(key) +
                                      "' is damaged (its checksum does not match)");
        if (p.misordered)
            result.warnings.push_back("save file " + quoted(path) + " is damaged: its entries are out of order");
        result.store.reset(new SqlitePreferencesStore(path, nullptr, std::move(p.values)));
        return result;
    }

    if (fs::exists(st)) {
        if (std::string why = notWritable(real); !why.empty()) {
            result.error = "save file " + quoted(path) + " is " + why;
            return result;
        }
    }

    auto openOrCreate = [&]() -> Probe {
        if (!fs::exists(real)) {
            if (std::string err = createSave(real, result.warnings); !err.empty()) return fail(Verdict::Failed, err);
        }
        return probe(real, path);
    };

    Probe p = openOrCreate();
    if (p.verdict == Verdict::Damaged) {
        if (!recover) {
            result.error = "save file " + quoted(path) + " is damaged (" + p.reason + "); it was left as it is";
            return result;
        }
        fs::path aside = moveAside(real, true, ec);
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

    bool rebuild = p.version < kSchemaVersion;
    if (!p.damagedKeys.empty() || p.misordered) {
        if (!recover) {
            result.error = "save file " + quoted(path) + " is damaged (" +
                           (p.damagedKeys.empty() ? std::string("its entries are out of order")
                                                  : std::to_string(p.damagedKeys.size()) + " damaged entr" +
                                                        (p.damagedKeys.size() == 1 ? "y" : "ies") + ", the first '" +
                                                        shortened(p.damagedKeys.front()) + "'") +
                           "); it was left as it is";
            return result;
        }
        // The file as it was is kept for whoever wants to recover the entries by hand.
        // SQLite lets go of it first, without folding its log in, so the copy is the
        // file exactly as found.
        sqlite3_db_config(p.db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        p.db.reset();
        const fs::path aside = copyAside(real, ec);
        const std::vector<std::string> damaged = p.damagedKeys;
        const bool misordered = p.misordered;
        p = probe(real, path);
        if (p.verdict != Verdict::Good) {
            result.error = p.reason;
            return result;
        }
        // Without a copy the damage stays in the file, so nothing is lost for good.
        const std::string kept = aside.empty()
                                     ? "it stays in the file, which could not be copied aside (" + ec.message() + ")"
                                     : "the file as it was is kept as " + quoted(aside);
        for (const std::string& key : damaged)
            result.warnings.push_back("save file " + quoted(path) + ": the entry '" + shortened(key) +
                                      "' is damaged (its checksum does not match) and was dropped; " + kept);
        if (misordered)
            result.warnings.push_back("save file " + quoted(path) +
                                      " is damaged: its entries were out of order and are written afresh; " + kept);
        // The next flush writes the good entries into a fresh table.
        if (!aside.empty()) rebuild = true;
    }

    auto conn = std::make_unique<Connection>();
    conn->version = p.version;
    conn->rebuild = rebuild;
    if (std::string err = configure(p.db.get(), path, *conn); !err.empty()) {
        result.error = err;
        return result;
    }
    conn->db = std::move(p.db);
    conn->lock = std::move(lock);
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
    const bool changed = clearPending_ || !dirty_.empty();
    if (!conn_) {
        if (!changed) return {};
        return {"cannot write save file " + quoted(path_) + ": it was opened for reading only"};
    }
    const bool rebuild = conn_->rebuild;
    if (!changed && !rebuild) return {};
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
        // The table is made again in the current form and every entry written with its
        // checksum, in the same transaction as the changes, so the file is either wholly
        // as it was or wholly new: how format 1 becomes format 2, and how damage goes.
        // The cache holds every good entry the file does.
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
            sqlite3_bind_int64(s, 4, entryChecksum(key, *v));
        }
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
