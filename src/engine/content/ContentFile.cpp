#include "engine/content/ContentFile.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace zandori {

namespace {

/// Closes the file however reading it ends.
struct OpenFile {
    int fd;
    ~OpenFile() {
        if (fd >= 0) ::close(fd);
    }
};

}  // namespace

ContentFileRead readContentFile(const std::filesystem::path& path, std::string& text) {
    text.clear();
    // Without O_NONBLOCK, opening a FIFO waits for a writer; a regular file reads
    // the same either way.
    OpenFile f{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
    if (f.fd < 0) return errno == ENOENT || errno == ENOTDIR ? ContentFileRead::Missing : ContentFileRead::Unreadable;
    struct stat st {};
    if (::fstat(f.fd, &st) != 0) return ContentFileRead::Unreadable;
    if (!S_ISREG(st.st_mode)) return ContentFileRead::NotARegularFile;
    // One buffer of the file's size: a big scene's text is held once while it is parsed.
    text.resize(static_cast<size_t>(st.st_size));
    size_t got = 0;
    for (;;) {
        if (got == text.size()) text.resize(text.size() + 4096);  // it grew since fstat
        const ssize_t n = ::read(f.fd, text.data() + got, text.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return ContentFileRead::Unreadable;
        if (n == 0) break;
        got += static_cast<size_t>(n);
    }
    text.resize(got);
    return ContentFileRead::Read;
}

std::string contentFileProblem(ContentFileRead why, const std::string& label) {
    switch (why) {
        case ContentFileRead::Read: break;
        case ContentFileRead::Missing: return label + ": the file is missing";
        case ContentFileRead::NotARegularFile:
            return label + ": not a regular file (a FIFO, a device or a folder): content files are plain files";
        case ContentFileRead::Unreadable: break;
    }
    return label + ": the file cannot be read";
}

}  // namespace zandori
