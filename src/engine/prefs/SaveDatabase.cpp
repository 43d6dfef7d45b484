#include "engine/prefs/SaveDatabase.hpp"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <set>
#include <system_error>

#include "engine/Quoting.hpp"
#include "engine/prefs/SaveFiles.hpp"
#include "engine/prefs/SqlitePreferencesStore.hpp"

namespace fs = std::filesystem;

namespace zandori::savedb {

using savefiles::quoted;

const char* const kCreateTable =
    "CREATE TABLE prefs("
    " key TEXT PRIMARY KEY NOT NULL,"
    " type INTEGER NOT NULL CHECK(type BETWEEN 0 AND 2),"  // an IN list would build a temp index per row
    " value NOT NULL,"
    " crc INTEGER"  // CRC-32 of the entry, see entryChecksum
    ") WITHOUT ROWID";

const char* const kUpsert =
    "INSERT INTO prefs(key, type, value, crc) VALUES(?1, ?2, ?3, ?4)"
    " ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value, crc = excluded.crc";

namespace {

// The table as saves of format 1 made it, in the two forms they were made with. A save
// whose table is anything else (other columns, other constraints, triggers, more
// tables) is not one of ours: its writes could fail for ever, or do things of their own.
constexpr const char* kFormat1Tables[] = {
    "CREATE TABLE prefs( key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL CHECK(type BETWEEN 0 AND 2),"
    " value NOT NULL) WITHOUT ROWID",
    "CREATE TABLE prefs( key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL CHECK(type IN (0, 1, 2)),"
    " value NOT NULL) WITHOUT ROWID",
};
// Format 2: as made now, and as a format-1 table given its column in place.
const char* const kFormat2Tables[] = {
    kCreateTable,
    "CREATE TABLE prefs( key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL CHECK(type IN (0, 1, 2)),"
    " value NOT NULL, crc INTEGER) WITHOUT ROWID",
};

// A float is stored as its bit pattern, not a REAL: SQLite would store a NaN as NULL.
std::uint32_t floatBits(float f) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &f, sizeof bits);
    return bits;
}

float bitsFloat(std::uint32_t bits) {
    float f = 0;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

}  // namespace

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
    if (int sys = sqlite3_system_errno(db); sys != 0) msg += " (" + savefiles::osReason(sys) + ")";
    return msg;
}

StmtPtr prepare(sqlite3* db, const char* sql, int& rc) {
    sqlite3_stmt* raw = nullptr;
    rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    return StmtPtr(raw);
}

int run(sqlite3_stmt* stmt) {
    int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return rc == SQLITE_ROW ? SQLITE_DONE : rc;
}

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

void bindEntry(sqlite3_stmt* s, const std::string& key, const PrefValue& value) {
    sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(s, 2, static_cast<int>(typeOf(value)));
    if (const auto* i = std::get_if<std::int32_t>(&value)) {
        sqlite3_bind_int64(s, 3, *i);
    } else if (const auto* f = std::get_if<float>(&value)) {
        sqlite3_bind_int64(s, 3, floatBits(*f));
    } else {
        const auto& text = std::get<std::string>(value);
        sqlite3_bind_text(s, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
    }
    sqlite3_bind_int64(s, 4, entryChecksum(key, value));
}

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
        const auto bytes = big32(floatBits(*f));
        crc = add(crc, bytes.data(), bytes.size());
    } else {
        const auto& text = std::get<std::string>(value);
        crc = add(crc, text.data(), text.size());
    }
    return static_cast<std::uint32_t>(crc);
}

void Probe::closeAsFound() {
    if (!db) return;
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    db.reset();
}

namespace {

Probe verdict(Verdict v, std::string reason) {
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
        case SQLITE_CORRUPT: return verdict(Verdict::Damaged, dbError(db));
        case SQLITE_BUSY:
        case SQLITE_LOCKED: return verdict(Verdict::InUse, "save file " + quoted(label) + " is in use by another process");
        default: return verdict(Verdict::Failed, "cannot read save file " + quoted(label) + ": " + dbError(db));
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
// kept exactly as it was. Returns a Foreign or Damaged probe saying why the file is
// not a save SQLite may open, or a Good one.
Probe checkHeader(const fs::path& path, const fs::path& label) {
    std::array<unsigned char, 100> header{};
    std::size_t got = 0;
    std::error_code ec;
    std::string notRegular;
    if (!savefiles::readHead(path, header.data(), header.size(), got, ec, notRegular)) {
        if (!notRegular.empty()) return verdict(Verdict::Failed, "save file " + quoted(label) + " is " + notRegular);
        return verdict(Verdict::Failed, "cannot read save file " + quoted(label) + ": " + ec.message());
    }
    if (got == 0) return verdict(Verdict::Foreign, "the file is empty");
    static constexpr char kMagic[] = "SQLite format 3";  // with its terminating zero: 16 bytes
    if (got < header.size() || std::memcmp(header.data(), kMagic, sizeof kMagic) != 0)
        return verdict(Verdict::Foreign, "it is not a database");
    const std::uint32_t appId = bigEndian32(&header[68]);
    if (appId != static_cast<std::uint32_t>(SqlitePreferencesStore::kApplicationId)) {
        char buf[80];
        std::snprintf(buf, sizeof buf, "it is another program's database (application id 0x%08X)", appId);
        return verdict(Verdict::Foreign, buf);
    }
    if (std::string why = checkVersion(static_cast<std::int32_t>(bigEndian32(&header[60]))); !why.empty())
        return verdict(Verdict::Foreign, why);
    // Bytes 18 and 19, the versions needed to write and to read the file: 1 or 2
    // (rollback journal or write-ahead log). Anything more and SQLite opens the file
    // read-only or not at all, so every later flush would fail.
    const unsigned write = header[18], read = header[19];
    if (write < 1 || write > 2 || read < 1 || read > 2)
        return verdict(Verdict::Damaged, "its header is damaged (file format versions " + std::to_string(write) + " and " +
                                             std::to_string(read) + ")");
    return verdict(Verdict::Good, {});
}

// Why the database's schema is not the one a save of `version` has, or empty. Every
// field of every row is checked with its type: a name stored as bytes instead of text
// reads the same but is not the same to SQLite, which would then fail to drop or make
// the table by that name.
std::string checkSchema(sqlite3* db, sqlite3_int64 version) {
    int rc = SQLITE_OK;
    StmtPtr stmt = prepare(db, "SELECT type, name, sql, tbl_name, rootpage FROM sqlite_schema", rc);
    if (rc != SQLITE_OK) return "its schema cannot be read: " + dbError(db);
    int objects = 0;
    bool ours = false;
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
        ++objects;
        sqlite3_stmt* s = stmt.get();
        const auto text = [s](int col) {
            if (sqlite3_column_type(s, col) != SQLITE_TEXT) return std::string("\x01 not text");
            const auto* t = sqlite3_column_text(s, col);
            return std::string(reinterpret_cast<const char*>(t), static_cast<std::size_t>(sqlite3_column_bytes(s, col)));
        };
        if (text(0) != "table" || text(1) != "prefs" || text(3) != "prefs" ||
            sqlite3_column_type(s, 4) != SQLITE_INTEGER || sqlite3_column_int64(s, 4) < 2)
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

enum class Row { Good, Invalid, NotFinite };

// One row of the table, as stored: whether its type and value fit, and hold a number
// the game can use (a float that is not finite would reach the game's volume or a
// recording as it is).
Row decodeRow(sqlite3_stmt* s, std::string& key, PrefValue& value) {
    const auto* keyBytes = static_cast<const char*>(sqlite3_column_blob(s, 0));  // null when empty
    key.assign(keyBytes ? keyBytes : "", static_cast<std::size_t>(sqlite3_column_bytes(s, 0)));
    const sqlite3_int64 type = sqlite3_column_int64(s, 1);
    const int storage = sqlite3_column_type(s, 2);
    const sqlite3_int64 n = sqlite3_column_int64(s, 2);
    if (type == 0 && storage == SQLITE_INTEGER && n >= std::numeric_limits<std::int32_t>::min() &&
        n <= std::numeric_limits<std::int32_t>::max()) {
        value = static_cast<std::int32_t>(n);
        return Row::Good;
    }
    if (type == 1 && storage == SQLITE_INTEGER && n >= 0 && n <= 0xFFFFFFFFll) {
        value = bitsFloat(static_cast<std::uint32_t>(n));
        return std::isfinite(std::get<float>(value)) ? Row::Good : Row::NotFinite;
    }
    if (type == 2 && storage == SQLITE_TEXT) {
        const auto* text = static_cast<const char*>(sqlite3_column_blob(s, 2));
        value.emplace<std::string>(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(s, 2)));
        return Row::Good;
    }
    return Row::Invalid;
}

// Reads every row of the table into `out`: the entries that check out in `values`,
// the others in `damagedKeys`. Rows come in key order (byte order, as the table
// compares). Damage to the tree can break that without the quick check seeing it, and
// then a lookup by key misses rows a scan finds: the save must be written afresh.
// Returns SQLite's code, or SQLITE_MISMATCH for a save without checksums holding a
// value that does not fit: all that can be seen of its damage.
int readRows(sqlite3_stmt* select, bool checksums, Probe& out, std::string& invalidKey) {
    std::string key, previous;
    bool first = true;
    PrefValue value;
    std::set<std::string, std::less<>> twice;  // keys of more than one row
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
        const Row row = decodeRow(select, key, value);
        if (!first && !(previous < key)) out.misordered = true;
        first = false;
        previous = key;
        if (!checksums && row == Row::Invalid) {
            invalidKey = key;
            return SQLITE_MISMATCH;
        }
        const bool verified = row == Row::Good && (!checksums || (sqlite3_column_type(select, 3) == SQLITE_INTEGER &&
                                                                  sqlite3_column_int64(select, 3) ==
                                                                      sqlite3_int64{entryChecksum(key, value)}));
        if (!verified) {
            out.damaged.push_back({key, row == Row::NotFinite ? "its value is not a finite number"
                                                              : "its checksum does not match"});
        } else if (const PrefValue* had = out.values.find(key); had && !(*had == value)) {
            twice.insert(key);  // two good rows for one key: neither can be trusted
        } else {
            out.values.put(key, std::move(value));
        }
    }
    for (const std::string& k : twice) {
        out.values.erase(k);
        out.damaged.push_back({k, "two rows hold it with different values"});
    }
    return rc;
}

}  // namespace

Probe failure(std::string reason) { return verdict(Verdict::Failed, std::move(reason)); }

Probe probe(const fs::path& file, const fs::path& label) {
    if (Probe head = checkHeader(file, label); head.verdict != Verdict::Good) return head;

    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr);
    DbPtr db(raw);
    if (rc != SQLITE_OK)
        return verdict(Verdict::Failed, "cannot open save file " + quoted(label) + ": " +
                                            (db ? dbError(db.get()) : std::string(sqlite3_errstr(rc))));
    sqlite3_extended_result_codes(db.get(), 1);
    sqlite3_busy_timeout(db.get(), SqlitePreferencesStore::kBusyTimeoutMs);
    // Whatever the verdict, the file stays as it was found until it is known good.
    Probe out;
    out.db = std::move(db);
    const auto ended = [&out](Probe p) {
        out.closeAsFound();
        return p;
    };
    sqlite3* d = out.db.get();

    // SQLite's own lock is kept until the store closes, so another program can't write
    // behind our back. It also lets the write-ahead log work without a shared memory file.
    std::string mode;
    if ((rc = queryOne(d, "PRAGMA locking_mode=EXCLUSIVE", &mode, nullptr)) != SQLITE_OK)
        return ended(failFromSqlite(d, rc, label));
    if (mode != "exclusive")
        return ended(verdict(Verdict::Failed, "cannot lock save file " + quoted(label) + " (locking mode " + mode + ")"));
    if ((rc = sqlite3_exec(d, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr)) != SQLITE_OK)
        return ended(failFromSqlite(d, rc, label));

    // The header was checked above, but the log may hold a newer first page.
    sqlite3_int64 appId = 0, version = 0;
    if ((rc = queryOne(d, "PRAGMA application_id", nullptr, &appId)) != SQLITE_OK ||
        (rc = queryOne(d, "PRAGMA user_version", nullptr, &version)) != SQLITE_OK)
        return ended(failFromSqlite(d, rc, label));
    if (appId != SqlitePreferencesStore::kApplicationId)
        return ended(verdict(Verdict::Foreign, "it is another program's database"));
    if (std::string why = checkVersion(version); !why.empty()) return ended(verdict(Verdict::Foreign, why));

    std::string check;
    if ((rc = queryOne(d, "PRAGMA quick_check", &check, nullptr)) != SQLITE_OK) return ended(failFromSqlite(d, rc, label));
    if (check != "ok") return ended(verdict(Verdict::Damaged, "integrity check failed: " + check));
    if (std::string why = checkSchema(d, version); !why.empty()) return ended(verdict(Verdict::Damaged, why));

    out.version = static_cast<int>(version);
    const bool checksums = version >= 2;
    StmtPtr select =
        prepare(d, checksums ? "SELECT key, type, value, crc FROM prefs" : "SELECT key, type, value FROM prefs", rc);
    if (rc != SQLITE_OK) return ended(failFromSqlite(d, rc, label));
    std::string invalidKey;
    rc = readRows(select.get(), checksums, out, invalidKey);
    select.reset();
    if (rc == SQLITE_MISMATCH)
        return ended(verdict(Verdict::Damaged, "the value of key '" + shortened(invalidKey) + "' is invalid"));
    if (rc != SQLITE_DONE) return ended(failFromSqlite(d, rc, label));
    if ((rc = sqlite3_exec(d, "COMMIT", nullptr, nullptr, nullptr)) != SQLITE_OK)
        return ended(failFromSqlite(d, rc, label));
    out.verdict = Verdict::Good;
    return out;
}

bool salvage(const fs::path& real, const fs::path& label, PrefMap& values, std::vector<DamagedEntry>& damaged,
             std::string& error) {
    const savefiles::PrivateCopy copy(real, label);
    if (!copy.error().empty()) {
        error = copy.error();
        return false;
    }
    // The header's format versions are all that keeps SQLite from some saves: in the
    // copy they say what the files beside it need (a log or none).
    if (std::FILE* f = std::fopen(copy.file().c_str(), "r+b")) {
        unsigned char versions[2] = {};
        const unsigned char wanted = fs::exists(savefiles::withSuffix(copy.file(), "-wal")) ? 2 : 1;
        if (std::fseek(f, 18, SEEK_SET) == 0 && std::fread(versions, 1, 2, f) == 2 &&
            (versions[0] < 1 || versions[0] > 2 || versions[1] < 1 || versions[1] > 2)) {
            const unsigned char fixed[2] = {wanted, wanted};
            std::fseek(f, 18, SEEK_SET);
            std::fwrite(fixed, 1, 2, f);
        }
        std::fclose(f);
    }
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(copy.file().c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr);
    const DbPtr db(raw);
    Probe found;
    if (rc == SQLITE_OK) {
        int prc = SQLITE_OK;
        StmtPtr select = prepare(db.get(), "SELECT key, type, value, crc FROM prefs", prc);
        std::string unused;
        // Reads up to the first row SQLite cannot read: what came before is as good.
        if (prc == SQLITE_OK) readRows(select.get(), true, found, unused);
    }
    values = std::move(found.values);
    damaged = std::move(found.damaged);
    return true;
}

std::string buildSave(const fs::path& file, const PrefMap& values) {
    std::error_code ec;
    const fs::path journal = savefiles::withSuffix(file, "-journal");
    fs::remove(file, ec);
    fs::remove(journal, ec);
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    DbPtr db(raw);
    std::string error;
    if (rc != SQLITE_OK) error = db ? dbError(db.get()) : sqlite3_errstr(rc);
    // Pragmas take no bound parameters; these are built from our own constants only.
    const std::string init = "PRAGMA synchronous=FULL; BEGIN; PRAGMA application_id=" +
                             std::to_string(SqlitePreferencesStore::kApplicationId) +
                             "; PRAGMA user_version=" + std::to_string(SqlitePreferencesStore::kSchemaVersion) + "; " +
                             kCreateTable + ";";
    if (error.empty() && sqlite3_exec(db.get(), init.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
        error = dbError(db.get());
    if (error.empty()) {
        StmtPtr upsert = prepare(db.get(), kUpsert, rc);
        for (const PrefEntry& e : values.entries()) {
            if (rc != SQLITE_OK) break;
            bindEntry(upsert.get(), e.key, e.value);
            rc = run(upsert.get()) == SQLITE_DONE ? SQLITE_OK : SQLITE_ERROR;
        }
        if (rc != SQLITE_OK) error = dbError(db.get());
    }
    if (error.empty() && sqlite3_exec(db.get(), "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
        error = dbError(db.get());
    if (error.empty() && sqlite3_close(db.release()) != SQLITE_OK) error = "cannot close the new file";
    if (!error.empty()) {
        db.reset();
        fs::remove(file, ec);
        fs::remove(journal, ec);
    }
    return error;
}

}  // namespace zandori::savedb
