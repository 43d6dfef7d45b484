/*
 * Does the POSIX work around a save: resolving its path, locking it, renaming without overwriting,
 * copying it and clearing up after a killed process. The store first resolves the path with
 * followLinks, then takes a SaveLock, then checks the files with notRegular, and only under that
 * lock calls removeLeftovers and moveAside. Both moving a save aside and putting a new one in
 * place rest on moveNoReplace, while the lock and readHead share openRegular. The only lasting
 * state is the descriptor a SaveLock owns and the temporary folder a PrivateCopy owns; each gives
 * it up in its destructor.
 */
#include "engine/prefs/SaveFiles.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <thread>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace zandori::savefiles {

std::string osReason(int err) {
    std::string text = std::strerror(err);
    // The cast matters because tolower is undefined for a negative char, which a localized message
    // may begin with.
    if (!text.empty()) text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
    return text;
}

// A new or changed name survives a power cut only once its directory is synced. An empty `dir`,
// the parent of a bare file name, means the current folder. This is best effort: failures are not
// reported.
void syncDirectory(const fs::path& dir) {
    int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// A hard link refuses to replace an existing file, so even a file that appears
// meanwhile is never overwritten; where the file system has no hard links, fall back
// to a checked rename.
bool moveNoReplace(const fs::path& from, const fs::path& to, std::error_code& ec) {
    ec.clear();
    if (::link(from.c_str(), to.c_str()) == 0) {
        // If the unlink fails, the file has both names and the caller gets false with `ec` set.
        if (::unlink(from.c_str()) != 0) ec.assign(errno, std::generic_category());
        return !ec;
    }
    int err = errno;
    // False with `ec` clear means just one thing, that the name is taken; moveAside relies on this
    // to try another.
    if (err == EEXIST) return false;
    if (err != EPERM && err != ENOTSUP && err != EXDEV && err != EMLINK) {
        ec.assign(err, std::generic_category());
        return false;
    }
    if (fs::exists(to, ec) || ec) return false;
    fs::rename(from, to, ec);
    return !ec;
}

namespace {

// Local time as "20310204-050607": 15 characters, well within the buffer.
std::string timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

}  // namespace

fs::path moveAside(const fs::path& path, bool withMain, std::error_code& ec) {
    // Fresh ".damaged-..." names, each free along with its companion names. Companions
    // go first: a kill half-way must not leave an old log beside a new save.
    const std::string base = ".damaged-" + timestamp();
    // The first try has no number, the next ends in "-2", and so on up to "-999".
    for (int n = 1; n < 1000; ++n) {
        const fs::path aside = withSuffix(path, n == 1 ? base : base + "-" + std::to_string(n));
        bool taken = fs::exists(aside, ec);
        for (const char* suffix : kCompanionSuffixes) taken = taken || fs::exists(withSuffix(aside, suffix), ec);
        if (ec) return {};
        if (taken) continue;
        bool moved = true;
        for (const char* suffix : kCompanionSuffixes) {
            const fs::path from = withSuffix(path, suffix);
            if (!fs::exists(from, ec)) {
                if (ec) return {};
                continue;
            }
            // A taken name leaves `ec` clear and leads to the next number; a real error leaves it
            // set and ends the search below.
            if (!(moved = moveNoReplace(from, withSuffix(aside, suffix), ec))) break;
        }
        if (moved && withMain) moved = moveNoReplace(path, aside, ec);
        if (ec) return {};
        if (!moved) continue;  // someone took the name just now: the next one
        syncDirectory(path.parent_path());
        // Without `withMain` no file has this exact name; it is the common start of the
        // companions' new names.
        return aside;
    }
    ec = std::make_error_code(std::errc::file_exists);
    return {};
}

std::string notWritable(const fs::path& p) {
    // AT_EACCESS asks with the effective user and group, the ones a later open is judged by; plain
    // access() would use the real ones.
    if (::faccessat(AT_FDCWD, p.c_str(), W_OK, AT_EACCESS) == 0) return {};
    const int err = errno;
    // A missing file is no obstacle, since it can still be created; its folder is checked
    // separately.
    if (err == ENOENT) return {};
    if (err == EACCES || err == EPERM || err == EROFS) return "read-only (" + osReason(err) + ")";
    return "not writable (" + osReason(err) + ")";
}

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
        // A relative target counts from the folder of the link, not the current one: /a/save.db
        // pointing to b/s.db leads to /a/b/s.db.
        at = target.is_absolute() ? target : at.parent_path() / target;
    }
    ec = std::make_error_code(std::errc::too_many_symbolic_link_levels);
    return {};
}

namespace {

// notRegular compares against the last text here, so the two must change together.
std::string kindOf(mode_t mode) {
    if (S_ISFIFO(mode)) return "a named pipe";
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    return "not a regular file";
}

// Opens without blocking (a FIFO's open waits for its other end) and keeps the
// descriptor only for a regular file. Returns -1 with errno set, or with `why`.
int openRegular(const fs::path& p, int flags, std::string& why) {
    const int fd = ::open(p.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
    if (fd < 0) return -1;
    struct stat st {};
    // Checking the open descriptor rather than the path means the file judged is the very one that
    // will be used.
    const bool known = ::fstat(fd, &st) == 0;
    if (!known || !S_ISREG(st.st_mode)) {
        why = known ? kindOf(st.st_mode) : osReason(errno);
        ::close(fd);
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

}  // namespace

std::string notRegular(const fs::path& p) {
    struct stat st {};
    // A failed stat also counts as no objection, leaving the error to whoever opens the file. stat
    // itself never opens it, so a FIFO cannot block here.
    if (::stat(p.c_str(), &st) != 0 || S_ISREG(st.st_mode)) return {};
    const std::string kind = kindOf(st.st_mode);
    return quoted(p) + (kind == "not a regular file" ? " is " : " is " + kind + ", ") + "not a regular file";
}

bool readHead(const fs::path& p, unsigned char* out, std::size_t size, std::size_t& got, std::error_code& ec,
              std::string& why) {
    got = 0;
    const int fd = openRegular(p, O_RDONLY, why);
    if (fd < 0) {
        // An empty `why` means the open itself failed and errno holds the reason, so callers must
        // pass `why` in empty.
        if (why.empty()) ec.assign(errno, std::generic_category());
        return false;
    }
    while (got < size) {
        const ssize_t n = ::read(fd, out + got, size - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) ec.assign(errno, std::generic_category());
        // End of file is not an error: a 10-byte file read with `size` 16 returns true with `got`
        // 10. `ec` must come in clear, as success is judged by it.
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    return !ec;
}

// An inode number is unique only within its device, so both are kept. stat follows links, so a
// link and its target give the same id.
FileId fileId(const fs::path& p) {
    struct stat st {};
    if (::stat(p.c_str(), &st) != 0) return {};
    return {st.st_dev, st.st_ino, true};
}

// The source is left with -1, so its destructor cannot close the descriptor and drop the lock.
SaveLock::SaveLock(SaveLock&& o) noexcept : fd_(std::exchange(o.fd_, -1)) {}

SaveLock& SaveLock::operator=(SaveLock&& o) noexcept {
    if (this != &o) {
        release();
        fd_ = std::exchange(o.fd_, -1);
    }
    return *this;
}

void SaveLock::release() {
    // Closing the descriptor is what frees the flock; the lock file itself stays on disk.
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

std::string SaveLock::take(const fs::path& lockFile, bool exclusive, const fs::path& label, int timeoutMs) {
    std::string why;
    const int fd = openRegular(lockFile, exclusive ? O_RDWR | O_CREAT : O_RDONLY, why);
    if (fd < 0) {
        if (!why.empty()) return "cannot lock save file " + quoted(label) + ": " + quoted(lockFile) + " is " + why;
        // Success without a lock: `fd_` stays -1 and release() has nothing to close.
        if (!exclusive && errno == ENOENT) return {};
        return "cannot lock save file " + quoted(label) + ": " + osReason(errno);
    }
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    // flock has no timeout of its own, so it is tried without blocking every 5 ms until the
    // deadline. A `timeoutMs` of 0 still gets one try.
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

PrivateCopy::PrivateCopy(const fs::path& real, const fs::path& label) {
    std::string tmpl = (fs::temp_directory_path() / "zandori-read-XXXXXX").string();
    if (!::mkdtemp(tmpl.data())) {
        error_ = "cannot read save file " + quoted(label) + ": no room for a copy (" + osReason(errno) + ")";
        return;
    }
    // Set only once the folder exists, so after a failed mkdtemp the destructor removes nothing.
    dir_ = tmpl;
    file_ = dir_ / "save.db";
    std::error_code ec;
    fs::copy_file(real, file_, ec);
    // The companions are named after the copy ("save.db-wal"), or SQLite would not find the log
    // and its commits would be missing.
    for (const char* suffix : kCompanionSuffixes)
        if (!ec && fs::exists(withSuffix(real, suffix))) fs::copy_file(withSuffix(real, suffix), withSuffix(file_, suffix), ec);
    if (ec) {
        error_ = "cannot read save file " + quoted(label) + ": " + osReason(ec.value());
        return;
    }
    // The copies take the file's rights; SQLite needs to write its own copy.
    for (const auto& entry : fs::directory_iterator(dir_, ec))
        fs::permissions(entry.path(), fs::perms::owner_read | fs::perms::owner_write, ec);
}

// Also cleans up after a failed copy, since the constructor reports errors by returning rather
// than throwing there.
PrivateCopy::~PrivateCopy() {
    std::error_code ec;
    if (!dir_.empty()) fs::remove_all(dir_, ec);
}

fs::path removeLeftovers(const fs::path& path) {
    const std::string unfinished = path.filename().string() + ".new-";
    const std::string repaired = path.filename().string() + ".repaired-";
    std::error_code ec;
    const fs::path dir = path.parent_path().empty() ? fs::path(".") : path.parent_path();
    const bool saveThere = fs::exists(path, ec);
    std::vector<fs::path> stale;
    fs::path finished;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        const std::string name = entry.path().filename().string();
        // A second dash marks a companion: "save.db.repaired-42" is a repair,
        // "save.db.repaired-42-wal" is not and is always removed.
        const bool isRepair = name.rfind(repaired, 0) == 0 && name.find('-', repaired.size()) == std::string::npos;
        // With the save missing, the first repair found is kept for the caller to put in place;
        // further ones are stale.
        if (isRepair && !saveThere && finished.empty())
            finished = entry.path();
        else if (isRepair || name.rfind(unfinished, 0) == 0 || name.rfind(repaired, 0) == 0)
            stale.push_back(entry.path());
    }
    // Removed only after the scan, because deleting entries while iterating may or may not show in
    // the iteration.
    for (const auto& p : stale) fs::remove(p, ec);
    return finished;
}

}  // namespace zandori::savefiles
