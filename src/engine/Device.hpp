#pragma once
#include <ctime>
#include <functional>
#include <string>
#include <string_view>

namespace zandori {

class Log;

/// The phone the game runs on: quit, links, platform name, memory and the
/// local wall clock. Everything is settable so tests and scripts can pose as
/// any device.
class Device {
public:
    explicit Device(Log& log) : log_(log) {}

    void Quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    /// Opens an http or https address with the system's opener, started with an
    /// argument vector and never through a shell. Anything else is refused with
    /// a warning. Returns whether the link was handed on.
    bool OpenURL(std::string_view url);
    /// Replaces the system opener (tests and scripts record links instead).
    void setLinkOpener(std::function<bool(const std::string&)> opener) { opener_ = std::move(opener); }
    const std::string& lastOpenedLink() const { return lastLink_; }

    const std::string& platform() const { return platform_; }
    void setPlatform(std::string p) { platform_ = std::move(p); }
    int systemMemoryMB() const { return memoryMB_; }
    void setSystemMemoryMB(int mb) { memoryMB_ = mb; }

    /// Local date and time now: the system's, or the one set, advanced by the
    /// real time passed since it was set.
    std::tm localNow(double realTimeNow) const;
    void setLocalClock(std::tm at, double realTimeNow);
    void useSystemClock() { fixedClock_ = false; }

private:
    Log& log_;
    bool quitRequested_ = false;
    std::function<bool(const std::string&)> opener_;
    std::string lastLink_;
    std::string platform_ = "Android";
    int memoryMB_ = 4096;
    bool fixedClock_ = false;
    std::time_t clockBase_ = 0;
    double clockSetAt_ = 0;
};

/// True for an address the link opener may hand on: http or https only.
bool isSafeLink(std::string_view url);
/// The system opener: starts `xdg-open URL` with an argument vector.
bool openWithSystem(const std::string& url);

}  // namespace zandori
