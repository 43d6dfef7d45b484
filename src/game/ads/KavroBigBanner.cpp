/*
 * Requests, hides and destroys a single big banner whose unit, size and position come from
 * reflected fields. The first component to wake takes the instance slot through which other code
 * reaches it. showBigBanner checks for removed ads and then makes a new view for each request,
 * while hiding and destroying act on the current view, if there is one.
 */
#include "game/ads/KavroBigBanner.hpp"

#include "game/ads/AdsSupport.hpp"
#include "packages/adnetwork/AdNetwork.hpp"

namespace zandori::game {

using namespace adnetwork;

InstanceSlot<KavroBigBanner> KavroBigBanner::instance;

void KavroBigBanner::Awake() {
    if (!instance)
        instance = this;
    else
        world().Destroy(gameObject());
    world().DontDestroyOnLoad(gameObject());
}

void KavroBigBanner::showBigBanner() {
    // Only showing depends on removed ads; hiding and destroying still work after the purchase.
    if (!ads::adsRemoved()) RequestBanner();
}

void KavroBigBanner::RequestBanner() {
    adUnitId_ = TestAds ? AdNetwork::kTestBannerUnit : Android_ID;
    // The standard size stays in force for NORMAL_BANNER_320X50 and for a value matching neither
    // case below.
    AdSize size = AdSize::Banner();
    if (SelectBannerType == BannerSize::MEDIUM_RECTANGLE_300X250)
        size = AdSize::MediumRectangle();
    else if (SelectBannerType == BannerSize::SMART_BANNER_320X100)
        size = AdSize::SmartBanner();
    // A view still on screen from an earlier request goes first, so requests
    // never pile banners up on top of each other.
    if (bannerView_) bannerView_->Destroy();
    bannerView_ = std::make_shared<BannerView>(adUnitId_, size, BannerPosition, AdKind::BigBanner);
    const AdRequest request;
    bannerView_->LoadAd(request);
}

void KavroBigBanner::destroyBigBanner() {
    if (!bannerView_) return;
    bannerView_->Destroy();
    // The null pointer makes a second destroy a no-op and stops the next request from destroying
    // the same view again.
    bannerView_.reset();
}

void KavroBigBanner::hideBigBanner() {
    if (bannerView_) bannerView_->Hide();
}

void KavroBigBanner::reflect(Reflect<KavroBigBanner>& r) {
    using K = KavroBigBanner;
    r.field("Android_ID", &K::Android_ID)
        .field("IOS_ID", &K::IOS_ID)
        .field("TestAds", &K::TestAds)
        .field("SelectBannerType", &K::SelectBannerType)
        .field("BannerPosition", &K::BannerPosition)
        .method("showBigBanner", &K::showBigBanner)
        .method("destroyBigBanner", &K::destroyBigBanner)
        .method("hideBigBanner", &K::hideBigBanner);
}

}  // namespace zandori::game
