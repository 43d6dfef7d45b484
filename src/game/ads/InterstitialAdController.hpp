#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/Slots.hpp"
#include "engine/World.hpp"
#include "packages/adnetwork/FullScreenAd.hpp"

namespace zandori::game {

/// Keeps one interstitial of its ad unit ready and shows it on request. Its
/// revenue reports also perform the facade's stored reward.
class InterstitialAdController : public Component {
public:
    /// The interstitial controller most recently created.
    static InstanceSlot<InterstitialAdController> instance;
    static const std::string _adUnitId;

    std::shared_ptr<adnetwork::InterstitialAd> _interstitialAd;

    void Awake() override;

    void LoadAd();
    void ShowAd();
    void DestroyAd();
    void LogResponseInfo();
    /// An ad is held and can be shown.
    bool CheckInterstitial() const;

    static void reflect(Reflect<InterstitialAdController>& r);

private:
    void OnLoaded(std::shared_ptr<adnetwork::InterstitialAd> ad, const std::optional<adnetwork::AdError>& error);
    void RegisterEventHandlers(adnetwork::InterstitialAd& ad);
};

}  // namespace zandori::game
