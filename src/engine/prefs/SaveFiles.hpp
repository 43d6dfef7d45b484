#pragma once
// The files of a save as the operating system sees them: the names beside it
// (its log, its lock, copies set aside), moving without replacing, the lock,
// and the checks that every one of them is a plain file before it is opened.
// Used by the save store alone.
#include <sys/types.h>

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace zandori::savefiles {

// Files SQLite keeps beside a database. They belong to it: a database moved without its
// write-ahead log loses its last commits, and a stale log left beside a new database
// would be replayed into it.
inline constexpr std::array<const char*, 3> kCompanionSuffixes = {"-wal", "-journal", "-shm"};

inline std::string quoted(const std::filesystem::path& p) { return "'" + p.string() + "'"; }

inline std::filesystem::path withSuffix(const std::filesystem::path& p, std::string_view suffix) {
    std::filesystem::path out = p;
    out += std::string(suffix);
    return out;
}

// The operating system's reason, as a message part: "permission denied".
std::string osReason(int err);

void syncDirectory(const std::filesystem::path& dir);

// Gives `from` the name `to` unless `to` exists; never replaces a file. Returns false
// when `to` exists or, with `ec` set, when it failed.
bool moveNoReplace(const std::filesystem::path& from, const std::filesystem::path& to, std::error_code& ec);

// Moves the save at `path` (when `withMain`) and its companion files aside under a
// fresh ".damaged-YYYYMMDD-HHMMSS" name. Returns the new name of the main file, or
// empty with `ec` set.
std::filesystem::path moveAside(const std::filesystem::path& path, bool withMain, std::error_code& ec);

// Why this process may not write `p` ("read-only (permission denied)"), or empty.
std::string notWritable(const std::filesystem::path& p);

// The file a path ends at once every symbolic link on the way is followed; a link to a
// file that does not exist yet ends at that file.
std::filesystem::path followLinks(const std::filesystem::path& path, std::error_code& ec);

// Why the file at `p` may not be opened as part of a save (a FIFO, a device, a
// folder: opening may block for ever or read without end), or empty when it is a
// regular file or missing.
std::string notRegular(const std::filesystem::path& p);

// The first `size` bytes of a regular file, read without ever blocking. Returns
// false with `ec` set when it cannot be read, or `why` when it is no regular file.
bool readHead(const std::filesystem::path& p, unsigned char* out, std::size_t size, std::size_t& got,
              std::error_code& ec, std::string& why);

// Which file a name stands for: a save replaced or deleted while open is told
// from the one still open.
struct FileId {
    dev_t device = 0;
    ino_t inode = 0;
    bool exists = false;
    friend bool operator==(const FileId&, const FileId&) = default;
};
FileId fileId(const std::filesystem::path& p);

// An OS lock on a file beside the save, held as long as the store is open.
class SaveLock {
public:
    SaveLock() = default;
    SaveLock(SaveLock&& o) noexcept;
    SaveLock& operator=(SaveLock&& o) noexcept;
    ~SaveLock() { release(); }

    // Takes the lock, exclusive or shared, waiting up to `timeoutMs`. A reader never
    // makes the lock file: where there is none, no writer has the save open. Messages
    // name the save as `label`.
    std::string take(const std::filesystem::path& lockFile, bool exclusive, const std::filesystem::path& label,
                     int timeoutMs);

private:
    void release();
    int fd_ = -1;
};

// A copy of the save and its companion files in a private folder of the system's
// temporary space, removed with it: read there, nothing of the save or its folder
// changes (no log folded in, no lock file made), and damage can be looked into
// without touching the original.
class PrivateCopy {
public:
    // Copies `real`; on failure `error()` says why, naming the save as `label`.
    PrivateCopy(const std::filesystem::path& real, const std::filesystem::path& label);
    ~PrivateCopy();
    PrivateCopy(const PrivateCopy&) = delete;
    PrivateCopy& operator=(const PrivateCopy&) = delete;

    const std::string& error() const { return error_; }
    const std::filesystem::path& file() const { return file_; }

private:
    std::filesystem::path dir_, file_;
    std::string error_;
};

// Removes what a process killed while creating or repairing the save left: its
// unfinished files (".new-PID") and their journals, and a finished repair
// (".repaired-PID") once the save is in place. Only called with the save's lock
// held, when no other process can be making one. Returns a finished repair that
// never reached its place, or empty.
std::filesystem::path removeLeftovers(const std::filesystem::path& path);

}  // namespace zandori::savefiles
