#include "game/ads/RewardedInterstitialAdController.hpp"

#include "game/ads/AdsSupport.hpp"
#include "game/ads/CallMyAds.hpp"
#include "game/ads/FullScreenSupport.hpp"

namespace zandori::game {

using namespace adnetwork;
using ads::onMainThread;

InstanceSlot<RewardedInterstitialAdController> RewardedInterstitialAdController::instance;
const std::string RewardedInterstitialAdController::_adUnitId = "adnet-app-pub-4720586731195831/6529174038";

namespace {
constexpr ads::KindTexts kTexts{
    "Rewarded interstitial ad", "Loading rewarded interstitial ad.", "Destroying rewarded interstitial ad.",
    "Unexpected error: Rewarded interstitial load event fired with null ad and null error."};
}

void RewardedInterstitialAdController::Awake() { instance = this; }

void RewardedInterstitialAdController::LoadAd() {
    if (_rewardedInterstitialAd) DestroyAd();
    world().log().debug(std::string(kTexts.loading));
    const AdRequest request;
    Ref<RewardedInterstitialAdController> self(this);
    RewardedInterstitialAd::Load(
        _adUnitId, request,
        onMainThread([self](std::shared_ptr<RewardedInterstitialAd> ad, std::optional<AdError> error) {
            if (auto* c = self.get()) c->OnLoaded(std::move(ad), error);
        }));
}

void RewardedInterstitialAdController::OnLoaded(std::shared_ptr<RewardedInterstitialAd> ad,
                                                const std::optional<AdError>& error) {
    auto held = ads::acceptLoad(kTexts, std::move(ad), error);
    if (!held) return;
    _rewardedInterstitialAd = held;
    RegisterEventHandlers(*held);
}

bool RewardedInterstitialAdController::CheckINtRewarded() const {
    return _rewardedInterstitialAd && _rewardedInterstitialAd->CanShowAd();
}

void RewardedInterstitialAdController::ShowAd() {
    if (!CheckINtRewarded()) {
        world().log().error("Rewarded interstitial ad is not ready yet.");
        return;
    }
    Log* log = &world().log();
    // The reward reaches RewardUser on the main thread, like every other callback.
    _rewardedInterstitialAd->Show(onMainThread([log](const Reward& reward) {
        log->debug("Rewarded interstitial ad rewarded : " + ads::amountText(reward.amount));
        if (auto* facade = CallMyAds::instance.get()) facade->RewardUser();
    }));
}

void RewardedInterstitialAdController::DestroyAd() {
    if (!_rewardedInterstitialAd) return;
    world().log().debug(std::string(kTexts.destroying));
    _rewardedInterstitialAd->Destroy();
    _rewardedInterstitialAd.reset();
}

void RewardedInterstitialAdController::LogResponseInfo() {
    if (_rewardedInterstitialAd) world().log().debug(_rewardedInterstitialAd->GetResponseInfo().ToString());
}

void RewardedInterstitialAdController::RegisterEventHandlers(RewardedInterstitialAd& ad) {
    ads::logCommonEvents(ad, kTexts);
    Ref<RewardedInterstitialAdController> self(this);
    Log* log = &world().log();
    ad.OnAdFullScreenContentClosed = onMainThread([self, log] {
        if (auto* c = self.get()) c->LoadAd();
        log->debug(std::string(kTexts.prefix) + " full screen content closed.");
    });
    ad.OnAdFullScreenContentFailed = onMainThread([self](const AdError& error) {
        if (auto* c = self.get()) c->LoadAd();
        ads::logShowFailure(kTexts, error);
    });
}

void RewardedInterstitialAdController::reflect(Reflect<RewardedInterstitialAdController>& r) {
    using C = RewardedInterstitialAdController;
    r.method("LoadAd", &C::LoadAd)
        .method("ShowAd", &C::ShowAd)
        .method("DestroyAd", &C::DestroyAd)
        .method("LogResponseInfo", &C::LogResponseInfo);
}

}  // namespace zandori::game
