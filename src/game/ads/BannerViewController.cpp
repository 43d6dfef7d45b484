/*
 * Manages one banner view from creation to destruction and logs its events. LoadAd creates the
 * view when there is none, and CreateBannerView wires the log handlers before any request goes
 * out. Showing, hiding, destroying and logging the response act on that shared view and do nothing
 * while it is null, so callers may use them in any order.
 */
#include "game/ads/BannerViewController.hpp"

#include "game/ads/AdsSupport.hpp"

namespace zandori::game {

using namespace adnetwork;
using ads::onMainThread;

InstanceSlot<BannerViewController> BannerViewController::instance;
const std::string BannerViewController::_adUnitId = "adnet-app-pub-4720586731195831/2040617390";

namespace {
constexpr std::string_view kPrefix = "Banner view";
}

void BannerViewController::Awake() { instance = this; }

void BannerViewController::CreateBannerView() {
    world().log().debug("Creating banner view.");
    // Calling this again replaces the old view: it is destroyed first, so the controller does not
    // drop a view that was never told to go.
    if (_bannerView) DestroyAd();
    _bannerView = std::make_shared<BannerView>(_adUnitId, AdSize::Banner(), AdPosition::Top);
    ListenToAdEvents(*_bannerView);
    world().log().debug("Banner view created.");
}

void BannerViewController::LoadAd() {
    // An existing view is reused for the next request, so repeated loads keep the same banner and
    // handlers.
    if (!_bannerView) CreateBannerView();
    const AdRequest request;
    world().log().debug("Loading banner ad.");
    _bannerView->LoadAd(request);
}

void BannerViewController::ShowAd() {
    if (!_bannerView) return;
    world().log().debug("Showing banner view.");
    _bannerView->Show();
}

void BannerViewController::HideAd() {
    if (!_bannerView) return;
    world().log().debug("Hiding banner view.");
    _bannerView->Hide();
}

void BannerViewController::DestroyAd() {
    if (!_bannerView) return;
    world().log().debug("Destroying banner view.");
    _bannerView->Destroy();
    // Clearing the pointer makes later Show and Hide calls return early, and lets the next LoadAd
    // build a new view.
    _bannerView.reset();
}

void BannerViewController::LogResponseInfo() {
    if (_bannerView) world().log().debug(_bannerView->GetResponseInfo().ToString());
}

// The view must already be owned by a shared_ptr, as make_shared ensures in CreateBannerView;
// otherwise weak_from_this yields an empty pointer and the response text is lost.
void BannerViewController::ListenToAdEvents(BannerView& view) {
    // Every handler runs on the main thread (see onMainThread).
    std::weak_ptr<BannerView> weak = view.weak_from_this();
    Log* log = &world().log();
    // The view stores this handler, so capturing a shared_ptr to it would form a cycle and keep
    // the view alive after DestroyAd.
    view.OnBannerAdLoaded = onMainThread([log, weak] {
        const auto v = weak.lock();
        // If the view is gone by the time the handler runs, the line is still logged, with nothing
        // after the colon.
        log->debug(std::string(kPrefix) + " loaded an ad with response : " +
                   (v ? v->GetResponseInfo().ToString() : std::string()));
    });
    view.OnBannerAdLoadFailed = onMainThread([log](const AdError& error) {
        log->error(std::string(kPrefix) + " failed to load an ad with error : " + error.ToString());
    });
    view.OnAdPaid = onMainThread([log](const AdValue& value) { log->debug(ads::paidText(kPrefix, value)); });
    view.OnAdImpressionRecorded = onMainThread([log] { log->debug(std::string(kPrefix) + " recorded an impression."); });
    view.OnAdClicked = onMainThread([log] { log->debug(std::string(kPrefix) + " was clicked."); });
    view.OnAdFullScreenContentOpened =
        onMainThread([log] { log->debug(std::string(kPrefix) + " full screen content opened."); });
    view.OnAdFullScreenContentClosed =
        onMainThread([log] { log->debug(std::string(kPrefix) + " full screen content closed."); });
}

void BannerViewController::reflect(Reflect<BannerViewController>& r) {
    using C = BannerViewController;
    r.method("CreateBannerView", &C::CreateBannerView)
        .method("LoadAd", &C::LoadAd)
        .method("ShowAd", &C::ShowAd)
        .method("HideAd", &C::HideAd)
        .method("DestroyAd", &C::DestroyAd)
        .method("LogResponseInfo", &C::LogResponseInfo);
}

}  // namespace zandori::game
