/*
 * Carries timed work from the main thread to a separate callback thread. schedule queues an entry
 * and posts a pump to the main thread; pump takes out the entries that have fallen due, runs their
 * onDue parts itself, then hands their deliver parts to CallbackThread as one batch and blocks
 * until it is done. While entries remain, pump posts itself again, and pumpQueued_ keeps a second
 * one from being posted beside it. mutex_ is released before callbacks run, so a handler may call
 * back into the network.
 */
#include "packages/adnetwork/NetworkCore.hpp"

#include <algorithm>
#include <system_error>

#include "engine/Slots.hpp"
#include "engine/World.hpp"

namespace zandori::adnetwork::detail {

namespace {
// One network per world: a new world starts with a fresh one, as a fresh
// process would.
ProcessValue<std::shared_ptr<NetworkCore>> network;

// An entry due at 1.0 is taken when the clock reads 0.9999999995, instead of waiting one more
// frame.
constexpr double kDueSlack = 1e-9;  // sums of frame times are not exact
}  // namespace

// --- the callback thread ------------------------------------------------------------

CallbackThread::~CallbackThread() {
    {
        std::lock_guard lock(mutex_);
        // Set under the lock, so loop cannot miss it between testing its condition and falling
        // asleep.
        stop_ = true;
    }
    cv_.notify_all();
    // The thread is not joinable when no batch ever came or none could be started, and join would
    // throw then.
    if (thread_.joinable()) thread_.join();
}

std::thread::id CallbackThread::id() const {
    std::lock_guard lock(mutex_);
    return id_;
}

namespace {

// Runs every job, in order; returns what the failing ones said.
std::vector<std::string> runJobs(std::vector<std::function<void()>>& jobs) {
    std::vector<std::string> errors;
    for (auto& job : jobs) {
        // One failing handler must not keep the later ones from running, and an exception leaving
        // the thread's function would end the process.
        try {
            job();
        } catch (const std::exception& e) {
            errors.emplace_back(e.what());
        } catch (...) {
            errors.emplace_back("an unknown failure");
        }
    }
    jobs.clear();
    return errors;
}

}  // namespace

std::vector<std::string> CallbackThread::run(std::vector<std::function<void()>> jobs) {
    std::unique_lock lock(mutex_);
    if (!thread_.joinable() && !onCaller_) {
        try {
            thread_ = std::thread([this] { loop(); });
            id_ = thread_.get_id();
        } catch (const std::system_error&) {
            // No thread to be had (a browser page has none, a process can be at
            // its limit): the jobs run on the calling thread instead, in the
            // same order and at the same moment as they would on the thread.
            onCaller_ = true;
            id_ = std::this_thread::get_id();
        }
    }
    if (onCaller_) {
        lock.unlock();
        return runJobs(jobs);
    }
    jobs_ = std::move(jobs);
    hasWork_ = true;
    cv_.notify_all();
    // Waiting releases mutex_, which lets loop pick up the batch; hasWork_ turns false again once
    // errors_ is filled.
    cv_.wait(lock, [this] { return !hasWork_; });
    return std::move(errors_);
}

void CallbackThread::loop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        cv_.wait(lock, [this] { return hasWork_ || stop_; });
        // Work is tested before stop_, so a batch already handed over still runs before the thread
        // ends.
        if (!hasWork_) return;
        auto jobs = std::move(jobs_);
        jobs_.clear();
        lock.unlock();
        std::vector<std::string> errors = runJobs(jobs);
        lock.lock();
        errors_ = std::move(errors);
        hasWork_ = false;
        cv_.notify_all();
    }
}

// --- the network ----------------------------------------------------------------------

NetworkCore::NetworkCore(World& world) : world_(world) {}

// thread_ is the last member and so is destroyed first: its join ends before the state that
// callbacks use goes away.
NetworkCore::~NetworkCore() = default;

std::shared_ptr<NetworkCore> NetworkCore::current() {
    auto& slot = network.value;
    if (!slot) slot = std::make_shared<NetworkCore>(World::current());
    return slot;
}

std::shared_ptr<NetworkCore> NetworkCore::existing() { return network.value; }

Behaviour NetworkCore::behaviour() const {
    std::lock_guard lock(mutex_);
    return behaviour_;
}

void NetworkCore::setBehaviour(const Behaviour& b) {
    std::lock_guard lock(mutex_);
    behaviour_ = b;
}

double NetworkCore::now() const { return world_.clocks().realTime; }

void NetworkCore::schedule(double delay, std::function<void()> onDue, std::function<void()> deliver) {
    const double due = now() + std::max(0.0, delay);
    bool post = false;
    {
        std::lock_guard lock(mutex_);
        pending_.push_back({due, nextSeq_++, std::move(onDue), std::move(deliver)});
        if (!pumpQueued_) post = pumpQueued_ = true;
    }
    if (post) world_.postToMainThread([weak = weak_from_this()] {
        if (auto self = weak.lock()) self->pump();
    });
}

void NetworkCore::pump() {
    std::vector<Pending> due;
    {
        std::lock_guard lock(mutex_);
        // Cleared before callbacks run, so that work they schedule can post the next pump.
        pumpQueued_ = false;
        const double t = now() + kDueSlack;
        auto firstLater = std::stable_partition(pending_.begin(), pending_.end(),
                                                [t](const Pending& p) { return p.due <= t; });
        due.assign(std::make_move_iterator(pending_.begin()), std::make_move_iterator(firstLater));
        pending_.erase(pending_.begin(), firstLater);
    }
    // Entries due at the same time keep the order they were scheduled in: with 2.0 for both, seq 4
    // goes before seq 5.
    std::sort(due.begin(), due.end(), [](const Pending& a, const Pending& b) {
        return a.due != b.due ? a.due < b.due : a.seq < b.seq;
    });
    std::vector<std::function<void()>> jobs;
    for (Pending& p : due) {
        // Every onDue of the batch runs before the first deliver, so handlers see the network's
        // state with the whole batch applied.
        if (p.onDue) p.onDue();
        if (p.deliver) jobs.push_back(std::move(p.deliver));
    }
    if (!jobs.empty())
        for (const std::string& e : thread_.run(std::move(jobs)))
            world_.log().error("An ad network callback failed: " + e);
    bool post = false;
    {
        std::lock_guard lock(mutex_);
        if (!pending_.empty() && !pumpQueued_) post = pumpQueued_ = true;
    }
    if (post) world_.postToMainThread([weak = weak_from_this()] {
        if (auto self = weak.lock()) self->pump();
    });
}

void NetworkCore::countShown(AdKind kind) {
    std::lock_guard lock(mutex_);
    ++shown_[static_cast<int>(kind)];
}

int NetworkCore::shown(AdKind kind) const {
    std::lock_guard lock(mutex_);
    return shown_[static_cast<int>(kind)];
}

std::string NetworkCore::nextResponseId() {
    std::lock_guard lock(mutex_);
    return "sim-response-" + std::to_string(nextResponse_++);
}

void NetworkCore::markInitialized() {
    std::lock_guard lock(mutex_);
    initialized_ = true;
}

bool NetworkCore::initialized() const {
    std::lock_guard lock(mutex_);
    return initialized_;
}

int NetworkCore::subscribe(std::function<void(AppState)> handler) {
    std::lock_guard lock(mutex_);
    // Tokens count up from 1 and are not reused, so an old token cannot remove a newer handler.
    appStateHandlers_.emplace_back(nextToken_, std::move(handler));
    return nextToken_++;
}

void NetworkCore::unsubscribe(int token) {
    std::lock_guard lock(mutex_);
    std::erase_if(appStateHandlers_, [token](const auto& h) { return h.first == token; });
}

void NetworkCore::changeAppState(AppState state) {
    // The pump keeps the network alive while its thread runs a batch.
    schedule(0, {}, [this, state] {
        std::vector<std::function<void(AppState)>> handlers;
        {
            // Copied when the change is delivered, so a handler may subscribe or unsubscribe
            // without locking mutex_ twice; that takes effect from the next change.
            std::lock_guard lock(mutex_);
            for (const auto& h : appStateHandlers_) handlers.push_back(h.second);
        }
        for (const auto& h : handlers) h(state);
    });
}

}  // namespace zandori::adnetwork::detail
