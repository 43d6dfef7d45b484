#include "app/Signals.hpp"

#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <iterator>

namespace zandori::app {

namespace {

// What the handlers share with the program: all a handler may safely touch,
// and the reason these few flags are process-wide. Lock-free, so a handler may
// run on any thread.
std::atomic<bool> handlersSet{false};  // the stop signals are ours (main, or a StopOnSignals)
std::atomic<bool> atOnce{false};       // the running command does not stop between frames
std::atomic<int> stopSignal{0};        // the signal that asked to stop, 0 while none did
std::atomic<bool> takenUp{false};      // the run saw the request: the watchdog stands down
static_assert(std::atomic<bool>::is_always_lock_free && std::atomic<int>::is_always_lock_free);

constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};

// Ends a run whose frame does not come back after a stop signal. A timer of
// its own, as timer_settime may be called from a handler and alarm() counts in
// whole seconds.
timer_t watchdog{};
bool hasWatchdog = false;
constexpr long kWatchdogNanoseconds = 500'000'000;

void endBy(int sig) {
    // The default action again, then the signal once more: the process ends the
    // way it would have without handlers, which is what its parent expects.
    signal(sig, SIG_DFL);
    raise(sig);
}

extern "C" void onStopSignal(int sig) {
    // SA_RESETHAND has put the default action back already, so the next one of
    // this signal ends the process; a second, different one does too.
    int none = 0;
    if (atOnce.load() || !stopSignal.compare_exchange_strong(none, sig)) {
        endBy(sig);
        return;
    }
    if (hasWatchdog) {
        itimerspec in{};
        in.it_value.tv_nsec = kWatchdogNanoseconds;
        timer_settime(watchdog, 0, &in, nullptr);
    }
}

extern "C" void onWatchdog(int) {
    const int sig = stopSignal.load();
    if (takenUp.load() || sig == 0) return;
    static constexpr char kMessage[] =
        "zandori: the run did not stop within half a second of the signal; ended without its final save\n";
    [[maybe_unused]] const ssize_t n = write(STDERR_FILENO, kMessage, sizeof kMessage - 1);
    endBy(sig);
}

void handleStopSignals(struct sigaction* old) {
    struct sigaction sa {};
    sa.sa_handler = onStopSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESETHAND;
    for (size_t i = 0; i < std::size(kStopSignals); ++i) {
        struct sigaction was {};
        sigaction(kStopSignals[i], nullptr, &was);
        if (old) old[i] = was;
        // A signal ignored from the start stays ignored: nohup's SIGHUP, a
        // background job's SIGINT.
        if (was.sa_handler != SIG_IGN) sigaction(kStopSignals[i], &sa, nullptr);
    }
}

}  // namespace

void installSignalHandlers() {
    signal(SIGPIPE, SIG_IGN);
    signal(SIGXFSZ, SIG_IGN);
    struct sigaction alarm {};
    alarm.sa_handler = onWatchdog;
    sigemptyset(&alarm.sa_mask);
    sigaction(SIGALRM, &alarm, nullptr);
    sigevent ev{};
    ev.sigev_notify = SIGEV_SIGNAL;
    ev.sigev_signo = SIGALRM;
    hasWatchdog = timer_create(CLOCK_MONOTONIC, &ev, &watchdog) == 0;
    handleStopSignals(nullptr);
    handlersSet.store(true);
    // A parent may hand its blocked signals down; ours must get through, and
    // one that came already is taken now, as a request like any other.
    sigset_t ours;
    sigemptyset(&ours);
    for (const int sig : kStopSignals) sigaddset(&ours, sig);
    sigprocmask(SIG_UNBLOCK, &ours, nullptr);
}

void endOnStopSignals() {
    atOnce.store(true);
    if (const int sig = stopSignal.load(); sig != 0 && handlersSet.load()) endBy(sig);
}

bool stopRequested() {
    if (stopSignal.load() == 0) return false;
    if (!takenUp.exchange(true) && hasWatchdog) {
        const itimerspec off{};
        timer_settime(watchdog, 0, &off, nullptr);
    }
    return true;
}

namespace {
struct sigaction keptBefore[std::size(kStopSignals)];
}

StopOnSignals::StopOnSignals() {
    atOnce.store(false);
    if (handlersSet.load()) return;
    stopSignal.store(0);
    takenUp.store(false);
    handleStopSignals(keptBefore);
    handlersSet.store(true);
    installedHere_ = true;
}

StopOnSignals::~StopOnSignals() {
    if (!installedHere_) return;
    for (size_t i = 0; i < std::size(kStopSignals); ++i) sigaction(kStopSignals[i], &keptBefore[i], nullptr);
    handlersSet.store(false);
}

}  // namespace zandori::app
