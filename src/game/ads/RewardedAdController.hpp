#pragma once
#include <memory>
#include <string>

#include "engine/Slots.hpp"
#include "game/ads/FullScreenAdController.hpp"

namespace zandori::game {

/// Keeps one rewarded video of its ad unit ready; shows it on the facade's
/// request and hands an earned reward to the facade.
class RewardedAdController
    : public ads::FullScreenAdController<RewardedAdController, adnetwork::RewardedAd, ads::ClosedLog::BeforeReload> {
public:
    /// The rewarded controller most recently created.
    static InstanceSlot<RewardedAdController> instance;
    static const std::string _adUnitId;
    static const ads::KindTexts kTexts;

    std::shared_ptr<adnetwork::RewardedAd> _rewardedAd;
    static constexpr auto kHeldAd = &RewardedAdController::_rewardedAd;

    void ShowAd();
    /// An ad is held and can be shown.
    bool CheckRewarded() const { return adReady(); }

private:
    friend FullScreenAdController;
    void OnAdHeld(adnetwork::RewardedAd&) {}
};

}  // namespace zandori::game
