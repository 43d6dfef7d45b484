#pragma once
// The simulated mobile ad network: what the game's ad layer talks to. Like a real
// SDK it answers requests later and on a thread of its own; a handler that touches
// the game must hand its work to the main thread (World::postToMainThread).
//
// Everything here is per world: a new world starts with a fresh network, default
// behaviour and zero counts.
#include <cstdint>
#include <functional>
#include <string>
#include <thread>

#include "packages/adnetwork/AdTypes.hpp"

namespace zandori::adnetwork {

/// The network's answer to the initialiser.
struct InitializationStatus {
    bool initialized = false;
    std::string consent;  // "obtained" or "not required"
};

/// Settings of the simulation and what it has served. Call from the main thread.
class AdNetwork {
public:
    /// The network's test banner unit (serves test creatives).
    static constexpr const char* kTestBannerUnit = "adnet-app-pub-0000000000000000/test-banner";

    /// The ready-made initialiser: gathers the user's consent, then starts the
    /// network. The status arrives on the network's thread.
    static void Initialize(std::function<void(const InitializationStatus&)> onDone);
    static bool isInitialized();
    /// Whether consent has to be asked for; when it does, the initialiser asks
    /// and the user agrees.
    static void setConsentRequired(bool required);

    // --- behaviour (defaults: fill on, 1 s latency, watched to the end, no revenue)
    static void setFill(bool on);
    /// Seconds of real time from a load request to its answer (0 or more).
    static void setLatency(double seconds);
    /// Whether a shown rewarded ad is watched to its reward or closed early.
    static void setWatchFull(bool full);
    /// Every full-screen ad shown from now on reports this revenue.
    static void setPaidEvents(int64_t value, std::string currencyCode);
    static void clearPaidEvents();
    /// What rewarded ads grant (default 10 "Reward").
    static void setReward(double amount, std::string type);
    /// Loads answer with neither an ad nor an error (a broken adapter).
    static void setEmptyResponses(bool on);
    /// Shows fail to open their full-screen content.
    static void setShowFails(bool on);
    /// The player taps every ad shown (clicked, and for banners opened and closed).
    static void setClickOnShow(bool on);

    // --- the application's state --------------------------------------------------
    /// The phone moves the app to the background or back; subscribers hear it on
    /// the network's thread.
    static void setAppState(AppState state);

    // --- what was served ----------------------------------------------------------
    /// Full-screen ads shown of a kind; for the two banner kinds, views loaded.
    static int shownCount(AdKind kind);
    /// The thread the network calls back on (empty before its first callback).
    static std::thread::id callbackThreadId();
};

/// The application-state notifications of the network ("the app came to the
/// foreground"). Handlers run on the network's thread.
class AppStateEventNotifier {
public:
    /// Returns a token for Unsubscribe.
    static int Subscribe(std::function<void(AppState)> handler);
    static void Unsubscribe(int token);
};

}  // namespace zandori::adnetwork
