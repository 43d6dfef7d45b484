/*
 * Runs the delayed interstitial and the short video-not-ready notice. A request raises the overlay
 * and starts one of two coroutines, which differ in their clock and in whether the overlay drops
 * before or after the ad is shown. Both find the interstitial controller only once the wait is
 * over.
 */
#include "game/ads/adsManager.hpp"

#include "game/ads/AdsSupport.hpp"
#include "game/ads/InterstitialAdController.hpp"

namespace zandori::game {

InstanceSlot<adsManager> adsManager::instance;

namespace {
constexpr double kOverlaySeconds = 3;
constexpr float kNoticeSeconds = 2;
}  // namespace

void adsManager::Start() {
    if (!instance)
        instance = this;
    else
        world().Destroy(gameObject());
    world().DontDestroyOnLoad(gameObject());
}

void adsManager::MesageFailRewarded() {
    VideoIsNotReady->SetActive(true);
    Invoke("Off", kNoticeSeconds);
}

void adsManager::Off() { VideoIsNotReady->SetActive(false); }

void adsManager::showInterstitial_Pause(bool pausePanel) {
    // Leaving before the overlay is raised matters, because only the coroutines take it down
    // again.
    if (ads::adsRemoved()) return;
    canvasObject->SetActive(true);
    adsObject->SetActive(true);
    // Every request gets its own show attempt; there is no frequency limit.
    StartCoroutine(pausePanel ? PauseInterstitial() : SimpleInterstitial());
}

TimedRoutine adsManager::PauseInterstitial() {
    // The game is paused, so game time stands still: wait in real time.
    const double end = world().clocks().realTime + kOverlaySeconds;
    while (world().clocks().realTime + 1e-9 < end) co_await NextFrame{};  // frame sums are not exact
    // The overlay is still up during this call and drops right after it. With no controller the ad
    // is skipped, but the overlay is still cleared.
    if (auto* c = InterstitialAdController::instance.get()) c->ShowAd();
    canvasObject->SetActive(false);
    adsObject->SetActive(false);
}

TimedRoutine adsManager::SimpleInterstitial() {
    co_await Seconds{kOverlaySeconds};
    // Here the overlay is gone before the ad is asked for.
    canvasObject->SetActive(false);
    adsObject->SetActive(false);
    if (auto* c = InterstitialAdController::instance.get()) c->ShowAd();
}

void adsManager::reflect(Reflect<adsManager>& r) {
    using M = adsManager;
    // Off is private but registered, under the name that MesageFailRewarded passes to Invoke.
    r.field("canvasObject", &M::canvasObject)
        .field("adsObject", &M::adsObject)
        .field("VideoIsNotReady", &M::VideoIsNotReady)
        .method("showInterstitial_Pause", &M::showInterstitial_Pause)
        .method("MesageFailRewarded", &M::MesageFailRewarded)
        .method("Off", &M::Off);
}

}  // namespace zandori::game
