#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/Slots.hpp"
#include "engine/World.hpp"
#include "packages/adnetwork/FullScreenAd.hpp"

namespace zandori::game {

/// Keeps one rewarded interstitial of its ad unit ready; shows it on the facade's
/// request and hands an earned reward to the facade.
class RewardedInterstitialAdController : public Component {
public:
    /// The rewarded-interstitial controller most recently created.
    static InstanceSlot<RewardedInterstitialAdController> instance;
    static const std::string _adUnitId;

    std::shared_ptr<adnetwork::RewardedInterstitialAd> _rewardedInterstitialAd;

    void Awake() override;

    void LoadAd();
    void ShowAd();
    void DestroyAd();
    void LogResponseInfo();
    /// An ad is held and can be shown.
    bool CheckINtRewarded() const;

    static void reflect(Reflect<RewardedInterstitialAdController>& r);

private:
    void OnLoaded(std::shared_ptr<adnetwork::RewardedInterstitialAd> ad, const std::optional<adnetwork::AdError>& error);
    void RegisterEventHandlers(adnetwork::RewardedInterstitialAd& ad);
};

}  // namespace zandori::game
