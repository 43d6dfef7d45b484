/*
 * Enters the game's ad components into the shared type registry, after the ad network's own types.
 * It is one step of registerGameTypes(), which runs it once along with the other subsystems.
 */
#include "engine/Reflect.hpp"
#include "game/ads/AppOpenAdController.hpp"
#include "game/ads/BannerViewController.hpp"
#include "game/ads/BigBannerCalling.hpp"
#include "game/ads/CallMyAds.hpp"
#include "game/ads/CallingAdsInt.hpp"
#include "game/ads/InterstitialAdController.hpp"
#include "game/ads/KavroBigBanner.hpp"
#include "game/ads/RewardedAdController.hpp"
#include "game/ads/RewardedInterstitialAdController.hpp"
#include "game/ads/adsManager.hpp"
#include "game/ads/rurivezivads.hpp"
#include "packages/adnetwork/AdNetworkInitializer.hpp"

namespace zandori::game {

// The caller declares this function by hand in zandori::game, so it lives there rather than in the
// ads namespace; a changed name or namespace would only show up as a link error.
void registerAdsTypes() {
    adnetwork::registerAdNetworkTypes();
    auto& types = TypeRegistry::instance();
    // Each string is the key its type is registered under and is independent of the class name, so
    // renaming a class does not change it.
    types.add<CallMyAds>("CallMyAds");
    types.add<BannerViewController>("BannerViewController");
    types.add<InterstitialAdController>("InterstitialAdController");
    types.add<RewardedAdController>("RewardedAdController");
    types.add<RewardedInterstitialAdController>("RewardedInterstitialAdController");
    types.add<AppOpenAdController>("AppOpenAdController");
    types.add<adsManager>("adsManager");
    types.add<KavroBigBanner>("KavroBigBanner");
    types.add<BigBannerCalling>("BigBannerCalling");
    types.add<CallingAdsInt>("CallingAdsInt");
    types.add<rurivezivads>("rurivezivads");
}

}  // namespace zandori::game
