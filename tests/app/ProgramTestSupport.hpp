#pragma once
// The real `zandori` program run as a child process, for what only the whole
// program does: its signal handling, set up in main before anything else.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace zandori::app::testing {

struct Program {
    std::vector<std::string> args;
    /// Runs in the child before the program starts: limits, signal masks.
    std::function<void()> inChild = {};
    /// Standard output into a pipe nobody reads, closed before the program starts.
    bool closedOutput = false;
};

struct Ended {
    int code = -1;    // the exit code, or -1 when a signal ended it
    int signal = 0;   // the signal that ended it
    std::string out, err;
};

inline std::string fileText(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// Starts the program; `meanwhile` gets its pid and a way to read its standard
/// output so far, and may signal it. Waits for it to end.
inline Ended runProgram(const Program& p, const std::filesystem::path& scratch,
                        const std::function<void(pid_t, const std::function<std::string()>&)>& meanwhile = {}) {
    const std::filesystem::path outFile = scratch / "program-out.txt", errFile = scratch / "program-err.txt";
    // Nothing of an earlier run may be read as this one's.
    std::filesystem::remove(outFile);
    std::filesystem::remove(errFile);
    int pipeFds[2] = {-1, -1};
    if (p.closedOutput && ::pipe(pipeFds) != 0) return {};
    std::vector<std::string> args = p.args;
    args.insert(args.begin(), ZANDORI_BIN);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (p.inChild) p.inChild();
        const int out = p.closedOutput ? pipeFds[1] : ::open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out < 0 || err < 0 || ::dup2(out, 1) < 0 || ::dup2(err, 2) < 0) ::_exit(120);
        if (p.closedOutput) ::close(pipeFds[0]);
        ::execv(argv[0], argv.data());
        ::_exit(121);
    }
    if (p.closedOutput) {
        ::close(pipeFds[0]);  // nobody reads: the first write finds the pipe closed
        ::close(pipeFds[1]);
    }
    if (meanwhile) meanwhile(pid, [&] { return fileText(outFile); });
    int status = 0;
    ::waitpid(pid, &status, 0);
    Ended e;
    if (WIFEXITED(status)) e.code = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) e.signal = WTERMSIG(status);
    e.out = fileText(outFile);
    e.err = fileText(errFile);
    return e;
}

/// Waits until `read()` holds `text`, for at most ten seconds.
inline bool waitFor(const std::function<std::string()>& read, const std::string& text) {
    for (int i = 0; i < 10000; ++i) {
        if (read().find(text) != std::string::npos) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

}  // namespace zandori::app::testing
