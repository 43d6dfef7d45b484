#pragma once
#include <memory>
#include <string>

#include "engine/Slots.hpp"
#include "game/ads/FullScreenAdController.hpp"

namespace zandori::game {

/// Keeps one rewarded interstitial of its ad unit ready; shows it on the facade's
/// request and hands an earned reward to the facade.
class RewardedInterstitialAdController
    : public ads::FullScreenAdController<RewardedInterstitialAdController, adnetwork::RewardedInterstitialAd,
                                         ads::ClosedLog::AfterReload> {
public:
    /// The rewarded-interstitial controller most recently created.
    static InstanceSlot<RewardedInterstitialAdController> instance;
    static const std::string _adUnitId;
    static const ads::KindTexts kTexts;

    std::shared_ptr<adnetwork::RewardedInterstitialAd> _rewardedInterstitialAd;
    static constexpr auto kHeldAd = &RewardedInterstitialAdController::_rewardedInterstitialAd;

    void ShowAd();
    /// An ad is held and can be shown.
    bool CheckINtRewarded() const { return adReady(); }

private:
    friend FullScreenAdController;
    void OnAdHeld(adnetwork::RewardedInterstitialAd&) {}
};

}  // namespace zandori::game
