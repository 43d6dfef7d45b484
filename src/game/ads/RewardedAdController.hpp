#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/Slots.hpp"
#include "engine/World.hpp"
#include "packages/adnetwork/FullScreenAd.hpp"

namespace zandori::game {

/// Keeps one rewarded video of its ad unit ready; shows it on the facade's
/// request and hands an earned reward to the facade.
class RewardedAdController : public Component {
public:
    /// The rewarded controller most recently created.
    static InstanceSlot<RewardedAdController> instance;
    static const std::string _adUnitId;

    std::shared_ptr<adnetwork::RewardedAd> _rewardedAd;

    void Awake() override;

    void LoadAd();
    void ShowAd();
    void DestroyAd();
    void LogResponseInfo();
    /// An ad is held and can be shown.
    bool CheckRewarded() const;

    static void reflect(Reflect<RewardedAdController>& r);

private:
    void OnLoaded(std::shared_ptr<adnetwork::RewardedAd> ad, const std::optional<adnetwork::AdError>& error);
    void RegisterEventHandlers(adnetwork::RewardedAd& ad);
};

}  // namespace zandori::game
