#include "game/ads/AppOpenAdController.hpp"

#include "game/ads/AdsSupport.hpp"
#include "game/ads/FullScreenSupport.hpp"
#include "packages/adnetwork/AdNetwork.hpp"

namespace zandori::game {

using namespace adnetwork;
using ads::onMainThread;

InstanceSlot<AppOpenAdController> AppOpenAdController::instance;
const std::string AppOpenAdController::_adUnitId = "adnet-app-pub-4720586731195831/9402716853";

namespace {
constexpr ads::KindTexts kTexts{"App open ad", "Loading app open ad.", "Destroying app open ad.",
                                "Unexpected error: App open ad load event fired with  null ad and null error."};
}

void AppOpenAdController::Awake() {
    instance = this;
    Ref<AppOpenAdController> self(this);
    appStateToken_ = AppStateEventNotifier::Subscribe(onMainThread([self](AppState state) {
        if (auto* c = self.get()) c->OnAppStateChanged(state);
    }));
}

void AppOpenAdController::OnDestroy() { AppStateEventNotifier::Unsubscribe(appStateToken_); }

void AppOpenAdController::OnAppStateChanged(AppState state) {
    world().log().debug("App State changed to : " + std::string(appStateName(state)));
    if (state == AppState::Foreground) ShowAd();
}

std::time_t AppOpenAdController::localNow() const {
    std::tm now = world().device().localNow(world().clocks().realTime);
    return timegm(&now);
}

void AppOpenAdController::LoadAd() {
    if (_appOpenAd) DestroyAd();
    world().log().debug(std::string(kTexts.loading));
    const AdRequest request;
    Ref<AppOpenAdController> self(this);
    AppOpenAd::Load(_adUnitId, request, onMainThread([self](std::shared_ptr<AppOpenAd> ad, std::optional<AdError> error) {
                        if (auto* c = self.get()) c->OnLoaded(std::move(ad), error);
                    }));
}

void AppOpenAdController::OnLoaded(std::shared_ptr<AppOpenAd> ad, const std::optional<AdError>& error) {
    auto held = ads::acceptLoad(kTexts, std::move(ad), error);
    if (!held) return;
    _appOpenAd = held;
    _expireTime = localNow() + TIMEOUT;
    RegisterEventHandlers(*held);
}

void AppOpenAdController::ShowAd() {
    if (!_appOpenAd || !_appOpenAd->CanShowAd() || localNow() >= _expireTime) {
        world().log().error("App open ad is not ready yet.");
        return;
    }
    world().log().debug("Showing app open ad.");
    _appOpenAd->Show();
}

void AppOpenAdController::DestroyAd() {
    if (!_appOpenAd) return;
    world().log().debug(std::string(kTexts.destroying));
    _appOpenAd->Destroy();
    _appOpenAd.reset();
}

void AppOpenAdController::LogResponseInfo() {
    if (_appOpenAd) world().log().debug(_appOpenAd->GetResponseInfo().ToString());
}

void AppOpenAdController::RegisterEventHandlers(AppOpenAd& ad) {
    ads::logCommonEvents(ad, kTexts);
    Ref<AppOpenAdController> self(this);
    Log* log = &world().log();
    ad.OnAdFullScreenContentClosed = onMainThread([self, log] {
        log->debug(std::string(kTexts.prefix) + " full screen content closed.");
        if (auto* c = self.get()) c->LoadAd();
    });
    ad.OnAdFullScreenContentFailed = onMainThread([self](const AdError& error) {
        if (auto* c = self.get()) c->LoadAd();
        ads::logShowFailure(kTexts, error);
    });
}

void AppOpenAdController::reflect(Reflect<AppOpenAdController>& r) {
    using C = AppOpenAdController;
    r.method("LoadAd", &C::LoadAd)
        .method("ShowAd", &C::ShowAd)
        .method("DestroyAd", &C::DestroyAd)
        .method("LogResponseInfo", &C::LogResponseInfo);
}

}  // namespace zandori::game
