#include "game/ads/InterstitialAdController.hpp"

#include "game/ads/AdsSupport.hpp"
#include "game/ads/CallMyAds.hpp"
#include "game/ads/FullScreenSupport.hpp"

namespace zandori::game {

using namespace adnetwork;
using ads::onMainThread;

InstanceSlot<InterstitialAdController> InterstitialAdController::instance;
const std::string InterstitialAdController::_adUnitId = "adnet-app-pub-4720586731195831/3816250947";

namespace {
constexpr ads::KindTexts kTexts{"Interstitial ad", "Loading interstitial ad.", "Destroying interstitial ad.",
                                "Unexpected error: Interstitial load event fired with null ad and null error."};
}

void InterstitialAdController::Awake() { instance = this; }

void InterstitialAdController::LoadAd() {
    if (_interstitialAd) DestroyAd();
    world().log().debug(std::string(kTexts.loading));
    const AdRequest request;
    Ref<InterstitialAdController> self(this);
    InterstitialAd::Load(_adUnitId, request,
                         onMainThread([self](std::shared_ptr<InterstitialAd> ad, std::optional<AdError> error) {
                             if (auto* c = self.get()) c->OnLoaded(std::move(ad), error);
                         }));
}

void InterstitialAdController::OnLoaded(std::shared_ptr<InterstitialAd> ad, const std::optional<AdError>& error) {
    auto held = ads::acceptLoad(kTexts, std::move(ad), error);
    if (!held) return;
    _interstitialAd = held;
    RegisterEventHandlers(*held);
}

bool InterstitialAdController::CheckInterstitial() const { return _interstitialAd && _interstitialAd->CanShowAd(); }

void InterstitialAdController::ShowAd() {
    if (!CheckInterstitial()) {
        world().log().error("Interstitial ad is not ready yet.");
        return;
    }
    world().log().debug("Showing interstitial ad.");
    _interstitialAd->Show();
}

void InterstitialAdController::DestroyAd() {
    if (!_interstitialAd) return;
    world().log().debug(std::string(kTexts.destroying));
    _interstitialAd->Destroy();
    _interstitialAd.reset();
}

void InterstitialAdController::LogResponseInfo() {
    if (_interstitialAd) world().log().debug(_interstitialAd->GetResponseInfo().ToString());
}

void InterstitialAdController::RegisterEventHandlers(InterstitialAd& ad) {
    ads::logCommonEvents(ad, kTexts);
    Ref<InterstitialAdController> self(this);
    Log* log = &world().log();
    // Revenue from an interstitial performs the facade's stored reward again: the
    // last name given to RewardVideo on the current facade, or none.
    ad.OnAdPaid = onMainThread([log](const AdValue& value) {
        log->debug(ads::paidText(kTexts.prefix, value));
        if (auto* facade = CallMyAds::instance.get()) facade->RewardUser();
    });
    ad.OnAdFullScreenContentClosed = onMainThread([self, log] {
        if (auto* c = self.get()) c->LoadAd();
        log->debug(std::string(kTexts.prefix) + " full screen content closed.");
    });
    ad.OnAdFullScreenContentFailed = onMainThread([self](const AdError& error) {
        if (auto* c = self.get()) c->LoadAd();
        ads::logShowFailure(kTexts, error);
    });
}

void InterstitialAdController::reflect(Reflect<InterstitialAdController>& r) {
    using C = InterstitialAdController;
    r.method("LoadAd", &C::LoadAd)
        .method("ShowAd", &C::ShowAd)
        .method("DestroyAd", &C::DestroyAd)
        .method("LogResponseInfo", &C::LogResponseInfo);
}

}  // namespace zandori::game
