/*
 * Routes a rewarded offer to whichever ad component is present, trying the facade first and the
 * manager second.
 */
#include "game/ads/AdOffers.hpp"

#include "game/ads/CallMyAds.hpp"
#include "game/ads/adsManager.hpp"

namespace zandori::game::ads {

void offerRewardedVideo(const std::string& reward) {
    if (auto* facade = CallMyAds::instance.get())
        facade->RewardVideo(reward);
    else if (auto* manager = adsManager::instance.get())
        manager->MesageFailRewarded();
}

}  // namespace zandori::game::ads
