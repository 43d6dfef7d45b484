/*
 * Forwards static calls to the current world's NetworkCore, which holds the settings, counts and
 * subscribers. Setters replace its behaviour as a whole, while the initialiser queues work on it.
 * Calls that must not bring a network into being use existing() and cope with null.
 */
#include "packages/adnetwork/AdNetwork.hpp"

#include <algorithm>

#include "packages/adnetwork/NetworkCore.hpp"

namespace zandori::adnetwork {

using detail::Behaviour;
using detail::NetworkCore;

namespace {
// Edits a copy and writes it back. The two steps are separate, so setters running at once on
// different threads could lose a change. `f` runs before this returns, which lets the setters
// capture their arguments by reference.
template <class F>
void change(F&& f) {
    auto core = NetworkCore::current();
    Behaviour b = core->behaviour();
    f(b);
    core->setBehaviour(b);
}
}  // namespace

void AdNetwork::Initialize(std::function<void(const InitializationStatus&)> onDone) {
    auto core = NetworkCore::current();
    // The consent answer is fixed at the call; changing the setting afterwards does not alter this
    // status.
    InitializationStatus status{true, core->behaviour().consentRequired ? "obtained" : "not required"};
    // Captured raw, so the job queued on the core does not itself own the core.
    NetworkCore* c = core.get();
    core->schedule(0, [c] { c->markInitialized(); }, [onDone = std::move(onDone), status] {
        // An empty handler is allowed: the network is still marked as initialised.
        if (onDone) onDone(status);
    });
}

bool AdNetwork::isInitialized() { return NetworkCore::current()->initialized(); }

void AdNetwork::setConsentRequired(bool required) {
    change([&](Behaviour& b) { b.consentRequired = required; });
}

void AdNetwork::setFill(bool on) {
    change([&](Behaviour& b) { b.fill = on; });
}

void AdNetwork::setLatency(double seconds) {
    // Negative delays become 0, so -2 means an answer without added latency.
    change([&](Behaviour& b) { b.latency = std::max(0.0, seconds); });
}

void AdNetwork::setWatchFull(bool full) {
    change([&](Behaviour& b) { b.watchFull = full; });
}

void AdNetwork::setPaidEvents(int64_t value, std::string currencyCode) {
    change([&](Behaviour& b) { b.paid = AdValue{value, std::move(currencyCode)}; });
}

void AdNetwork::clearPaidEvents() {
    // An empty optional stands for no revenue, which differs from a paid value of 0.
    change([](Behaviour& b) { b.paid.reset(); });
}

void AdNetwork::setReward(double amount, std::string type) {
    change([&](Behaviour& b) { b.reward = Reward{amount, std::move(type)}; });
}

void AdNetwork::setEmptyResponses(bool on) {
    change([&](Behaviour& b) { b.emptyResponses = on; });
}

void AdNetwork::setShowFails(bool on) {
    change([&](Behaviour& b) { b.showFails = on; });
}

void AdNetwork::setClickOnShow(bool on) {
    change([&](Behaviour& b) { b.clickOnShow = on; });
}

void AdNetwork::setAppState(AppState state) { NetworkCore::current()->changeAppState(state); }

int AdNetwork::shownCount(AdKind kind) {
    // Asking for a count does not create a network; without one, nothing was shown.
    auto core = NetworkCore::existing();
    return core ? core->shown(kind) : 0;
}

std::thread::id AdNetwork::callbackThreadId() {
    auto core = NetworkCore::existing();
    // A default-constructed id matches no running thread, so comparing it with a real one gives
    // false.
    return core ? core->callbackThreadId() : std::thread::id{};
}

int AppStateEventNotifier::Subscribe(std::function<void(AppState)> handler) {
    return NetworkCore::current()->subscribe(std::move(handler));
}

void AppStateEventNotifier::Unsubscribe(int token) {
    // Unsubscribing while the world shuts down must not make a new network.
    if (auto core = NetworkCore::existing()) core->unsubscribe(token);
}

}  // namespace zandori::adnetwork
