#include "game/ads/InterstitialAdController.hpp"

#include "game/ads/CallMyAds.hpp"

namespace zandori::game {

using namespace adnetwork;
using ads::onMainThread;

InstanceSlot<InterstitialAdController> InterstitialAdController::instance;
const std::string InterstitialAdController::_adUnitId = "adnet-app-pub-4720586731195831/3816250947";
const ads::KindTexts InterstitialAdController::kTexts{
    "Interstitial ad", "Loading interstitial ad.", "Destroying interstitial ad.",
    "Unexpected error: Interstitial load event fired with null ad and null error."};

void InterstitialAdController::ShowAd() {
    if (!CheckInterstitial()) {
        world().log().error("Interstitial ad is not ready yet.");
        return;
    }
    world().log().debug("Showing interstitial ad.");
    _interstitialAd->Show();
}

void InterstitialAdController::OnAdHeld(InterstitialAd& ad) {
    Log* log = &world().log();
    // Revenue from an interstitial performs the facade's stored reward again: the
    // last name given to RewardVideo on the current facade, or none. This replaces
    // the paid handler every kind gets, keeping its log line.
    ad.OnAdPaid = onMainThread([log](const AdValue& value) {
        log->debug(ads::paidText(kTexts.prefix, value));
        if (auto* facade = CallMyAds::instance.get()) facade->RewardUser();
    });
}

}  // namespace zandori::game
