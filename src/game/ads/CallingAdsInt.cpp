/*
 * Ties the current facade's interstitial request and show to this object's enabling and disabling;
 * without a facade, both do nothing.
 */
#include "game/ads/CallingAdsInt.hpp"

#include "game/ads/CallMyAds.hpp"

namespace zandori::game {

void CallingAdsInt::OnEnable() {
    if (auto* facade = CallMyAds::instance.get()) facade->RequestInterStitial();
}

void CallingAdsInt::OnDisable() {
    if (auto* facade = CallMyAds::instance.get()) facade->ShowInterStitial();
}

void CallingAdsInt::reflect(Reflect<CallingAdsInt>&) {}

}  // namespace zandori::game
