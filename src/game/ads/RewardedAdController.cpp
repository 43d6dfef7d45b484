#include "game/ads/RewardedAdController.hpp"

#include "game/ads/AdsSupport.hpp"
#include "game/ads/CallMyAds.hpp"
#include "game/ads/FullScreenSupport.hpp"

namespace zandori::game {

using namespace adnetwork;
using ads::onMainThread;

InstanceSlot<RewardedAdController> RewardedAdController::instance;
const std::string RewardedAdController::_adUnitId = "adnet-app-pub-4720586731195831/5183902741";

namespace {
constexpr ads::KindTexts kTexts{"Rewarded ad", "Loading rewarded ad.", "Destroying rewarded ad.",
                                "Unexpected error: Rewarded load event fired with null ad and null error."};
}

void RewardedAdController::Awake() { instance = this; }

void RewardedAdController::LoadAd() {
    if (_rewardedAd) DestroyAd();
    world().log().debug(std::string(kTexts.loading));
    const AdRequest request;
    Ref<RewardedAdController> self(this);
    RewardedAd::Load(_adUnitId, request,
                     onMainThread([self](std::shared_ptr<RewardedAd> ad, std::optional<AdError> error) {
                         if (auto* c = self.get()) c->OnLoaded(std::move(ad), error);
                     }));
}

void RewardedAdController::OnLoaded(std::shared_ptr<RewardedAd> ad, const std::optional<AdError>& error) {
    auto held = ads::acceptLoad(kTexts, std::move(ad), error);
    if (!held) return;
    _rewardedAd = held;
    RegisterEventHandlers(*held);
}

bool RewardedAdController::CheckRewarded() const { return _rewardedAd && _rewardedAd->CanShowAd(); }

void RewardedAdController::ShowAd() {
    if (!CheckRewarded()) {
        world().log().error("Rewarded ad is not ready yet.");
        return;
    }
    world().log().debug("Showing rewarded ad.");
    Log* log = &world().log();
    // The reward reaches RewardUser on the main thread, like every other callback.
    _rewardedAd->Show(onMainThread([log](const Reward& reward) {
        log->debug("Rewarded ad granted a reward: " + ads::amountText(reward.amount) + " " + reward.type);
        if (auto* facade = CallMyAds::instance.get()) facade->RewardUser();
    }));
}

void RewardedAdController::DestroyAd() {
    if (!_rewardedAd) return;
    world().log().debug(std::string(kTexts.destroying));
    _rewardedAd->Destroy();
    _rewardedAd.reset();
}

void RewardedAdController::LogResponseInfo() {
    if (_rewardedAd) world().log().debug(_rewardedAd->GetResponseInfo().ToString());
}

void RewardedAdController::RegisterEventHandlers(RewardedAd& ad) {
    ads::logCommonEvents(ad, kTexts);
    Ref<RewardedAdController> self(this);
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

void RewardedAdController::reflect(Reflect<RewardedAdController>& r) {
    using C = RewardedAdController;
    r.method("LoadAd", &C::LoadAd)
        .method("ShowAd", &C::ShowAd)
        .method("DestroyAd", &C::DestroyAd)
        .method("LogResponseInfo", &C::LogResponseInfo);
}

}  // namespace zandori::game
