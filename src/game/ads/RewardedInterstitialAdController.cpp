/*
 * Shows the held rewarded interstitial on request and turns its reward callback into a RewardUser
 * call on the facade. The callback works from a captured log pointer and the facade's slot, so it
 * uses no member of this controller.
 */
#include "game/ads/RewardedInterstitialAdController.hpp"

#include "game/ads/CallMyAds.hpp"

namespace zandori::game {

using namespace adnetwork;
using ads::onMainThread;

InstanceSlot<RewardedInterstitialAdController> RewardedInterstitialAdController::instance;
const std::string RewardedInterstitialAdController::_adUnitId = "adnet-app-pub-4720586731195831/6529174038";
const ads::KindTexts RewardedInterstitialAdController::kTexts{
    "Rewarded interstitial ad", "Loading rewarded interstitial ad.", "Destroying rewarded interstitial ad.",
    "Unexpected error: Rewarded interstitial load event fired with null ad and null error."};

void RewardedInterstitialAdController::ShowAd() {
    // Show goes through the held pointer, so this check has to come first; a refused request is
    // logged and not queued for later.
    if (!CheckINtRewarded()) {
        world().log().error("Rewarded interstitial ad is not ready yet.");
        return;
    }
    Log* log = &world().log();
    // The reward reaches RewardUser on the main thread, like every other callback.
    _rewardedInterstitialAd->Show(onMainThread([log](const Reward& reward) {
        log->debug("Rewarded interstitial ad rewarded : " + ads::amountText(reward.amount));
        // With no facade in the slot at reward time, nothing is paid out.
        if (auto* facade = CallMyAds::instance.get()) facade->RewardUser();
    }));
}

}  // namespace zandori::game
