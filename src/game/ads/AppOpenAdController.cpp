/*
 * Shows a held app-open ad when the app returns to the foreground, as long as the ad is showable
 * and not expired. Awake subscribes to state changes and keeps the token that OnDestroy needs to
 * unsubscribe. The base class loads the ad and then calls OnAdHeld, which sets the expiry that
 * ShowAd checks.
 */
#include "game/ads/AppOpenAdController.hpp"

#include "packages/adnetwork/AdNetwork.hpp"

namespace zandori::game {

using namespace adnetwork;
using ads::onMainThread;

InstanceSlot<AppOpenAdController> AppOpenAdController::instance;
const std::string AppOpenAdController::_adUnitId = "adnet-app-pub-4720586731195831/9402716853";
const ads::KindTexts AppOpenAdController::kTexts{
    "App open ad", "Loading app open ad.", "Destroying app open ad.",
    "Unexpected error: App open ad load event fired with  null ad and null error."};

void AppOpenAdController::Awake() {
    FullScreenAdController::Awake();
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
    // timegm reads the local fields as if they were UTC, so the result is only comparable with
    // other localNow values.
    std::tm now = world().device().localNow(world().clocks().realTime);
    return timegm(&now);
}

// An ad held at 10:00 local time expires at 14:00, and ShowAd already refuses it at exactly 14:00.
void AppOpenAdController::OnAdHeld(AppOpenAd&) { _expireTime = localNow() + TIMEOUT; }

void AppOpenAdController::ShowAd() {
    if (!adReady() || localNow() >= _expireTime) {
        world().log().error("App open ad is not ready yet.");
        return;
    }
    world().log().debug("Showing app open ad.");
    _appOpenAd->Show();
}

}  // namespace zandori::game
