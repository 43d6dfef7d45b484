/*
 * Simulates the life of full-screen ads, from request to closing, on top of the network core's
 * scheduler. Each public Load passes its own type and kind to the shared load template, which
 * builds the ad on the main thread and hands it to the caller on the callback thread. Each Show
 * goes through present, which marks the ad as shown at once and queues its events for the next
 * pump. Both work from a copy of the behaviour taken at the call, so later changes don't affect
 * answers already under way.
 */
#include "packages/adnetwork/FullScreenAd.hpp"

#include "packages/adnetwork/NetworkCore.hpp"

namespace zandori::adnetwork {

using detail::Behaviour;
using detail::NetworkCore;

FullScreenAd::FullScreenAd(detail::Key, AdKind kind, std::string adUnitId, ResponseInfo info,
                           std::weak_ptr<NetworkCore> network)
    : kind_(kind), adUnitId_(std::move(adUnitId)), info_(std::move(info)), network_(std::move(network)) {}

template <class Ad>
void FullScreenAd::load(AdKind kind, const std::string& adUnitId, LoadCallback<Ad> onLoaded) {
    auto core = NetworkCore::current();
    const Behaviour b = core->behaviour();
    // The answer is decided when the request goes out and arrives after the latency.
    std::optional<AdError> error;
    if (adUnitId.empty())
        error = AdError{1, "Invalid request: the ad unit is empty."};
    else if (!b.fill)
        error = AdError{3, "No fill: the network has no ad for this request."};
    // An error wins over emptyResponses. With emptyResponses alone, `error` is still unset here,
    // so the callback gets neither an ad nor an error.
    if (error || b.emptyResponses) {
        core->schedule(b.latency, {}, [onLoaded = std::move(onLoaded), error] {
            if (onLoaded) onLoaded(nullptr, error);
        });
        return;
    }
    // The ad doesn't exist yet when the two closures are made, so they share this box: the first
    // fills it when the load falls due, the second moves the ad out to the caller.
    auto made = std::make_shared<std::shared_ptr<Ad>>();
    NetworkCore* c = core.get();  // the pump keeps it alive while it runs
    std::weak_ptr<NetworkCore> weak = core;
    core->schedule(
        b.latency,
        [made, c, weak, kind, adUnitId] {
            *made = std::make_shared<Ad>(detail::Key{}, kind, adUnitId, ResponseInfo{c->nextResponseId()}, weak);
        },
        [made, onLoaded = std::move(onLoaded)] {
            if (onLoaded) onLoaded(std::move(*made), std::nullopt);
        });
}

void FullScreenAd::present(std::function<void(const Reward&)> onReward) {
    auto core = network_.lock();
    if (!core || destroyed_) return;  // a destroyed ad reports nothing more
    const Behaviour b = core->behaviour();
    std::weak_ptr<FullScreenAd> self = weak_from_this();
    // A simulated failure returns before shown_ is set, so the same ad can still be shown later;
    // an ad already shown gets code 5 every time.
    if (shown_ || b.showFails) {
        const AdError error = shown_ ? AdError{5, "The ad has already been shown."}
                                     : AdError{4, "The ad could not open its full-screen content."};
        core->schedule(0, {}, [self, error] {
            auto ad = self.lock();
            if (ad && !ad->destroyed_ && ad->OnAdFullScreenContentFailed) ad->OnAdFullScreenContentFailed(error);
        });
        return;
    }
    // Set before anything is queued, so a second Show in the same frame already fails with code 5.
    shown_ = true;
    core->countShown(kind_);
    // On screen now; the player is done with it by the next frame.
    core->schedule(0, {}, [self, b, onReward = std::move(onReward)] {
        // The queued work doesn't own the ad: if the game drops its last reference before the pump
        // runs, no event is raised, though the show has already been counted.
        auto ad = self.lock();
        if (!ad) return;
        // Checks destruction before each event, so a handler that calls Destroy stops those after
        // it.
        auto fire = [&ad](const auto& handler, auto&&... args) {
            if (!ad->destroyed_ && handler) handler(args...);
        };
        fire(ad->OnAdFullScreenContentOpened);
        fire(ad->OnAdImpressionRecorded);
        if (b.clickOnShow) fire(ad->OnAdClicked);
        if (b.paid) fire(ad->OnAdPaid, *b.paid);
        // The reward comes before the closed event, so a game can decide on closing whether it was
        // earned.
        if (onReward && b.watchFull && !ad->destroyed_) onReward(b.reward);
        fire(ad->OnAdFullScreenContentClosed);
    });
}

void InterstitialAd::Load(const std::string& adUnitId, const AdRequest&, Callback onLoaded) {
    load<InterstitialAd>(AdKind::Interstitial, adUnitId, std::move(onLoaded));
}
void InterstitialAd::Show() { present({}); }

void RewardedAd::Load(const std::string& adUnitId, const AdRequest&, Callback onLoaded) {
    load<RewardedAd>(AdKind::Rewarded, adUnitId, std::move(onLoaded));
}
void RewardedAd::Show(std::function<void(const Reward&)> onReward) { present(std::move(onReward)); }

void RewardedInterstitialAd::Load(const std::string& adUnitId, const AdRequest&, Callback onLoaded) {
    load<RewardedInterstitialAd>(AdKind::RewardedInterstitial, adUnitId, std::move(onLoaded));
}
void RewardedInterstitialAd::Show(std::function<void(const Reward&)> onReward) { present(std::move(onReward)); }

void AppOpenAd::Load(const std::string& adUnitId, const AdRequest&, Callback onLoaded) {
    load<AppOpenAd>(AdKind::AppOpen, adUnitId, std::move(onLoaded));
}
void AppOpenAd::Show() { present({}); }

}  // namespace zandori::adnetwork
