/*
 * Requests the big banner on enable and destroys it on disable, doing nothing while no
 * KavroBigBanner instance is set.
 */
#include "game/ads/BigBannerCalling.hpp"

#include "game/ads/KavroBigBanner.hpp"

namespace zandori::game {

void BigBannerCalling::OnEnable() {
    if (auto* big = KavroBigBanner::instance.get()) big->showBigBanner();
}

void BigBannerCalling::OnDisable() {
    if (auto* big = KavroBigBanner::instance.get()) big->destroyBigBanner();
}

void BigBannerCalling::reflect(Reflect<BigBannerCalling>&) {}

}  // namespace zandori::game
