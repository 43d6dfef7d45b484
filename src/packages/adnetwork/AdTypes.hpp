#pragma once
// Plain values the simulated ad network hands to the game.
#include <cstdint>
#include <string>
#include <string_view>

namespace zandori::adnetwork {

/// Why a load or a show did not work. Renders as one line of text.
struct AdError {
    int code = 0;
    std::string message;
    std::string domain = "adnetwork.sim";

    std::string ToString() const;
};

/// What the network says about the answer to a request (the id and the source
/// that served it).
struct ResponseInfo {
    std::string responseId;
    std::string adSource = "SimulatedAdSource";

    std::string ToString() const;
};

/// The revenue an ad reports: a value (in micros of the currency) and the
/// currency code.
struct AdValue {
    int64_t value = 0;
    std::string currencyCode;
};

/// What a rewarded ad grants when it is watched to the end.
struct Reward {
    double amount = 0;
    std::string type;
};

/// A request for an ad. The game sends them empty; the network needs nothing more.
struct AdRequest {};

/// Where a banner sits on the screen (the network's position values).
enum class AdPosition : int32_t { Top = 0, Bottom = 1, TopLeft = 2, TopRight = 3, BottomLeft = 4, BottomRight = 5, Center = 6 };

/// A banner's size in density-independent pixels.
struct AdSize {
    int width = 320;
    int height = 50;

    static AdSize Banner() { return {320, 50}; }
    static AdSize SmartBanner() { return {320, 100}; }
    static AdSize MediumRectangle() { return {300, 250}; }
    friend bool operator==(const AdSize&, const AdSize&) = default;
};

/// The kinds the network keeps show counts for. The two banner kinds count
/// loaded views.
enum class AdKind : int { Banner, Interstitial, Rewarded, RewardedInterstitial, AppOpen, BigBanner };
inline constexpr int kAdKindCount = 6;

/// "banner", "interstitial", "rewarded", "rewarded-interstitial", "app-open", "big-banner".
std::string_view adKindName(AdKind kind);
/// The kind with that name; false when there is none.
bool parseAdKind(std::string_view name, AdKind& out);

/// The application's place on the phone, as the network reports it.
enum class AppState : int { Background = 0, Foreground = 1 };
std::string_view appStateName(AppState state);

}  // namespace zandori::adnetwork
