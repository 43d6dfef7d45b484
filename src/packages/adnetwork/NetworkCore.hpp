#pragma once
// The machinery behind the simulated ad network: one per world. Work falls due
// on the world's real clock, is noticed by a pump that runs at the start of each
// frame, and is then handed to the network's own callback thread, which calls the
// game's handlers. The pump waits until the thread is done, so in simulated time
// every callback lands at the same moment on every run, while still reaching the
// game from a thread that is not the main one, as a real SDK's would.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "packages/adnetwork/AdTypes.hpp"

namespace zandori {
class World;
}

namespace zandori::adnetwork::detail {

/// How the simulated network answers; changed by tests and scenario scripts.
struct Behaviour {
    bool fill = true;              // loads succeed, else fail with a no-fill error
    double latency = 1.0;          // seconds of real time a load takes
    bool watchFull = true;         // a shown rewarded ad is watched to its reward
    std::optional<AdValue> paid;   // every full-screen ad shown reports this revenue
    bool emptyResponses = false;   // loads answer with neither an ad nor an error
    bool showFails = false;        // shows fail to open full-screen content
    bool clickOnShow = false;      // the player taps every ad shown
    Reward reward{10, "Reward"};   // what rewarded ads grant
    bool consentRequired = false;  // the initialiser has to ask for consent first
};

/// The network's own thread. `run` hands it a batch and waits until it is done.
/// Where no thread can be started, the batch runs on the caller's thread.
class CallbackThread {
public:
    CallbackThread() = default;
    ~CallbackThread();
    CallbackThread(const CallbackThread&) = delete;
    CallbackThread& operator=(const CallbackThread&) = delete;

    /// Runs every job on the thread, in order; returns what the failing ones said.
    std::vector<std::string> run(std::vector<std::function<void()>> jobs);
    std::thread::id id() const;

private:
    void loop();

    mutable std::mutex mutex_;
    std::condition_variable cv_;
    std::thread thread_;
    std::thread::id id_;
    std::vector<std::function<void()>> jobs_;
    std::vector<std::string> errors_;
    bool hasWork_ = false;
    bool stop_ = false;
    bool onCaller_ = false;  // no thread could be started: jobs run in run() itself
};

class NetworkCore : public std::enable_shared_from_this<NetworkCore> {
public:
    explicit NetworkCore(World& world);
    ~NetworkCore();

    /// The running world's network, made on first use.
    static std::shared_ptr<NetworkCore> current();
    /// The running world's network, or null when none was made yet.
    static std::shared_ptr<NetworkCore> existing();

    Behaviour behaviour() const;
    void setBehaviour(const Behaviour& b);

    /// After `delay` seconds of real time: `onDue` on the main thread (state the
    /// network itself keeps), then `deliver` on the callback thread (the game's
    /// handlers). Never inside the call that schedules.
    void schedule(double delay, std::function<void()> onDue, std::function<void()> deliver);

    void countShown(AdKind kind);
    int shown(AdKind kind) const;
    std::string nextResponseId();
    std::thread::id callbackThreadId() const { return thread_.id(); }

    void markInitialized();
    bool initialized() const;

    int subscribe(std::function<void(AppState)> handler);
    void unsubscribe(int token);
    void changeAppState(AppState state);

private:
    struct Pending {
        double due;
        uint64_t seq;
        std::function<void()> onDue;
        std::function<void()> deliver;
    };
    void pump();
    double now() const;

    World& world_;
    mutable std::mutex mutex_;
    Behaviour behaviour_;
    std::vector<Pending> pending_;
    uint64_t nextSeq_ = 1;
    bool pumpQueued_ = false;
    int shown_[kAdKindCount] = {};
    uint64_t nextResponse_ = 1;
    std::vector<std::pair<int, std::function<void(AppState)>>> appStateHandlers_;
    int nextToken_ = 1;
    bool initialized_ = false;
    CallbackThread thread_;
};

}  // namespace zandori::adnetwork::detail
