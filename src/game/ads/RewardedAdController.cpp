/*
 * Shows the held rewarded ad on request: ShowAd stops with an error log when none is ready,
 * otherwise it hands the ad a reward callback that logs the amount and type and pays out through
 * the facade.
 */
#include "game/ads/RewardedAdController.hpp"

#include "game/ads/CallMyAds.hpp"

namespace zandori::game {

using namespace adnetwork;
using ads::onMainThread;

InstanceSlot<RewardedAdController> RewardedAdController::instance;
const std::string RewardedAdController::_adUnitId = "adnet-app-pub-4720586731195831/5183902741";
const ads::KindTexts RewardedAdController::kTexts{
    "Rewarded ad", "Loading rewarded ad.", "Destroying rewarded ad.",
    "Unexpected error: Rewarded load event fired with null ad and null error."};

void RewardedAdController::ShowAd() {
    if (!CheckRewarded()) {
        world().log().error("Rewarded ad is not ready yet.");
        return;
    }
    world().log().debug("Showing rewarded ad.");
    // The callback captures this pointer rather than the controller, so a late reward does not
    // touch the controller.
    Log* log = &world().log();
    // The reward reaches RewardUser on the main thread, like every other callback.
    _rewardedAd->Show(onMainThread([log](const Reward& reward) {
        log->debug("Rewarded ad granted a reward: " + ads::amountText(reward.amount) + " " + reward.type);
        // The facade is looked up when the reward arrives; without one, the reward is only logged.
        if (auto* facade = CallMyAds::instance.get()) facade->RewardUser();
    }));
}

}  // namespace zandori::game
