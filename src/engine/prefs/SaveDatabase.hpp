#pragma once
// The save as a SQLite database: its one table, the checksum of an entry, and
// the reading that tells a good save from a damaged one and what of a damaged
// one can still be trusted. Used by the save store alone.
#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/prefs/PrefMap.hpp"

namespace zandori::savedb {

struct DbCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using DbPtr = std::unique_ptr<sqlite3, DbCloser>;

struct StmtFinalizer {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using StmtPtr = std::unique_ptr<sqlite3_stmt, StmtFinalizer>;

extern const char* const kCreateTable;
// Writes one entry with its checksum: ?1 key, ?2 type, ?3 value, ?4 crc.
extern const char* const kUpsert;

// SQLite's message for the last error, with the operating system's reason when there
// is one ("disk I/O error (no space left on device)").
std::string dbError(sqlite3* db);
StmtPtr prepare(sqlite3* db, const char* sql, int& rc);
// Steps a statement that returns no rows and readies it for the next use.
int run(sqlite3_stmt* stmt);
// A one-row, one-column query of a constant statement (a pragma).
int queryOne(sqlite3* db, const char* sql, std::string* text, sqlite3_int64* number);
// Binds an entry to kUpsert's parameters.
void bindEntry(sqlite3_stmt* upsert, const std::string& key, const PrefValue& value);

// The CRC-32 of an entry: its type, key and value as they are stored, so a change to
// any of them shows.
std::uint32_t entryChecksum(std::string_view key, const PrefValue& value);

enum class Verdict {
    Good,     // a save of ours, open; some entries may be damaged
    Damaged,  // ours, but the file cannot be used as it is: what of it checks out is kept
    Foreign,  // not a save of ours, or of a newer format: nothing in it to read
    InUse,    // another process holds it
    Failed,   // it could not be read (I/O, rights): the save may be fine
};

// An entry left out of a save, and why: "its checksum does not match".
struct DamagedEntry {
    std::string key;
    const char* why;
};

struct Probe {
    Verdict verdict = Verdict::Failed;
    std::string reason;
    DbPtr db;
    PrefMap values;                        // the entries that check out
    std::vector<DamagedEntry> damaged;     // the others, left out of `values`
    bool misordered = false;               // rows out of key order: lookups by key may miss them
    int version = 0;

    // SQLite lets go of the file without folding its log in, so it stays exactly as found.
    void closeAsFound();
};

// A save that could not be read, and why.
Probe failure(std::string reason);

// Opens the save at `file`, takes SQLite's exclusive lock and reads every value,
// telling a good save from a damaged one. Messages name the save as `label` (the file
// may be a private copy of it). Only called while holding the save's OS lock.
Probe probe(const std::filesystem::path& file, const std::filesystem::path& label);

// Every entry of a damaged save `real` that still checks out, read from a private
// copy so the file stays as it is, and those read that do not. A key held by two rows
// with different values is left out. Returns false, with `error` set, when even the
// copy could not be made.
bool salvage(const std::filesystem::path& real, const std::filesystem::path& label, PrefMap& values,
             std::vector<DamagedEntry>& damaged, std::string& error);

// Makes a complete save of the current format at `file` holding `values`, closed
// and synced to disk. Whatever was at `file` is replaced.
std::string buildSave(const std::filesystem::path& file, const PrefMap& values);

}  // namespace zandori::savedb
