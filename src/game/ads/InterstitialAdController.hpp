#pragma once
#include <memory>
#include <string>

#include "engine/Slots.hpp"
#include "game/ads/FullScreenAdController.hpp"

namespace zandori::game {

/// Keeps one interstitial of its ad unit ready and shows it on request. Its
/// revenue reports also perform the facade's stored reward.
class InterstitialAdController
    : public ads::FullScreenAdController<InterstitialAdController, adnetwork::InterstitialAd,
                                         ads::ClosedLog::AfterReload> {
public:
    /// The interstitial controller most recently created.
    static InstanceSlot<InterstitialAdController> instance;
    static const std::string _adUnitId;
    static const ads::KindTexts kTexts;

    std::shared_ptr<adnetwork::InterstitialAd> _interstitialAd;
    static constexpr auto kHeldAd = &InterstitialAdController::_interstitialAd;

    void ShowAd();
    /// An ad is held and can be shown.
    bool CheckInterstitial() const { return adReady(); }

private:
    friend FullScreenAdController;
    void OnAdHeld(adnetwork::InterstitialAd& ad);
};

}  // namespace zandori::game
