/*
 * Guards and performs the handing of web links to the desktop, and supplies a wall clock that can
 * be pinned for tests. A link is checked first, then goes either to the replacement opener or to a
 * spawned process whose exit status decides the result. The clock keeps a base time plus the
 * real-time reading at which it was set.
 */
#include "engine/Device.hpp"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <vector>

#include "engine/Log.hpp"

extern char** environ;

namespace zandori {

bool isSafeLink(std::string_view url) {
    auto startsWith = [&](std::string_view scheme) {
        if (url.size() <= scheme.size()) return false;
        for (size_t i = 0; i < scheme.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
        return true;
    };
    if (!startsWith("http://") && !startsWith("https://")) return false;
    // No control characters or blanks: an address is one token.
    return std::none_of(url.begin(), url.end(), [](char c) {
        return static_cast<unsigned char>(c) <= 0x20 || c == 0x7f;
    });
}

bool openWithSystem(const std::string& url) {
    std::vector<char*> argv{const_cast<char*>("xdg-open"), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv.data(), environ) != 0) return false;
    // The opener forks the browser and returns; reap it so no zombie is left.
    int status = 0;
    // Blocks the caller until the opener exits; its exit code is the only sign of success.
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool Device::OpenURL(std::string_view url) {
    const std::string link(url);
    if (!isSafeLink(link)) {
        log_.warning("Refused to open a link that is not an http or https address: \"" + link + "\"");
        return false;
    }
    // Stored before the opener runs, so a failed attempt is still recorded, while a refused link
    // leaves the previous one.
    lastLink_ = link;
    const bool ok = opener_ ? opener_(link) : openWithSystem(link);
    if (!ok) log_.warning("Could not open the link " + link);
    return ok;
}

std::tm Device::localNow(double realTimeNow) const {
    std::time_t t;
    // Set at real time 10 and read at 25.9, the clock has advanced 15 whole seconds; the cast
    // drops the fraction.
    if (fixedClock_)
        t = clockBase_ + static_cast<std::time_t>(realTimeNow - clockSetAt_);
    else
        t = std::time(nullptr);
    std::tm out{};
    if (fixedClock_)
        gmtime_r(&t, &out);  // the set clock is already local: keep it as written
    else
        localtime_r(&t, &out);
    return out;
}

void Device::setLocalClock(std::tm at, double realTimeNow) {
    fixedClock_ = true;
    // Reads the fields as UTC, matching gmtime_r in localNow, so no time zone or daylight shift
    // creeps in.
    clockBase_ = timegm(&at);
    clockSetAt_ = realTimeNow;
}

}  // namespace zandori
