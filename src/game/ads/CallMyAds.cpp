#include "game/ads/CallMyAds.hpp"

#include "engine/Saturating.hpp"
#include "engine/prefs/PreferencesStore.hpp"
#include "game/ads/AdsSupport.hpp"
#include "game/ads/AppOpenAdController.hpp"
#include "game/ads/BannerViewController.hpp"
#include "game/ads/CoinPackReward.hpp"
#include "game/ads/InterstitialAdController.hpp"
#include "game/ads/KavroBigBanner.hpp"
#include "game/ads/RewardedAdController.hpp"
#include "game/ads/RewardedInterstitialAdController.hpp"
#include "game/menus/ZandoriGameStudio_SelectPlayers.hpp"
#include "game/menus/ZandoriGame_GameMenu.hpp"
#include "game/menus/ZandoriGame_MissionSelectionData.hpp"

namespace zandori::game {

InstanceSlot<CallMyAds> CallMyAds::instance;
StringNotification CallMyAds::OnRewardCompleted;

namespace {

constexpr int kMinimumMemoryMB = 1536;

enum class Screen { GameMenu, CarSelection, LevelSelection };
enum class Check { RemoveAds, AllPlayers, AllLevels, Everything };

/// What a watched video of each offer counts under and whom it tells.
struct RewardRule {
    const char* name;  // compared exactly, letter case included
    const char* counter;
    Screen screen;
    Check check;
};
constexpr RewardRule kRules[] = {
    {"RemoveAds", "removeads_", Screen::GameMenu, Check::RemoveAds},
    {"UnLockAllPlayersAds", "UnLockAllPlayers_", Screen::GameMenu, Check::AllPlayers},
    {"UnLockAllPlayersAds_PlayerSeceltion", "UnLockAllPlayers_", Screen::CarSelection, Check::AllPlayers},
    {"UnLockAlllevelsAds", "UnLockAlllevels_", Screen::LevelSelection, Check::AllLevels},
    {"UnLockAlllevelsAds_levelselection", "UnLockAlllevels_", Screen::LevelSelection, Check::AllLevels},
    {"UnLockAllAds", "UnLockAll_", Screen::GameMenu, Check::Everything},
};

/// A failing check is reported against the screen, and the counter it follows
/// stays raised.
template <class S, class Fn>
void tellScreen(S* screen, const char* operation, Fn&& fn) {
    if (!screen) return;
    try {
        fn(*screen);
    } catch (const std::exception& e) {
        screen->world().reportError(*screen, operation, e);
    }
}

void callCheck(const RewardRule& rule) {
    switch (rule.screen) {
        case Screen::GameMenu: {
            auto* menu = ZandoriGame_GameMenu::instance.get();
            if (rule.check == Check::RemoveAds)
                tellScreen(menu, "Check_Remove_Ads", [](auto& m) { m.Check_Remove_Ads(); });
            else if (rule.check == Check::AllPlayers)
                tellScreen(menu, "Check_UN_ALL_Players", [](auto& m) { m.Check_UN_ALL_Players(); });
            else
                tellScreen(menu, "CheckAll_", [](auto& m) { m.CheckAll_(); });
            break;
        }
        case Screen::CarSelection:
            tellScreen(ZandoriGameStudio_SelectPlayers::instance.get(), "Check_UN_ALL_Players",
                       [](auto& s) { s.Check_UN_ALL_Players(); });
            break;
        case Screen::LevelSelection:
            tellScreen(ZandoriGame_MissionSelectionData::instance.get(), "Check_un_levels",
                       [](auto& s) { s.Check_un_levels(); });
            break;
    }
}

}  // namespace

template <class Fn>
void CallMyAds::guarded(const char* operation, Fn&& fn) {
    // A missing controller is bad scene data of the ad layer: it is reported
    // against the facade and the screen that asked goes on with its own work.
    try {
        fn();
    } catch (const std::exception& e) {
        world().reportError(*this, operation, e);
    }
}

void CallMyAds::Awake() {
    instance = this;
    // One coin-pack handler per world, however many facades come and go.
    if (!OnRewardCompleted.contains<&creditCoinPack>()) OnRewardCompleted.add<&creditCoinPack>();
}

void CallMyAds::Start() {
    sdkvalid = IsValidSDK();
    if (!ads::adsRemoved()) {
        Invoke("RequestBanner", 1);
        Invoke("RequestInterStitial", 3);
    }
    Invoke("RequestIntRewardedVideo", 4);
    Invoke("RequestRewardedVidio", 5);
    if (auto* big = KavroBigBanner::instance.get()) big->showBigBanner();
}

bool CallMyAds::IsValidSDK() { return World::current().device().systemMemoryMB() >= kMinimumMemoryMB; }

void CallMyAds::RequestBanner() {
    if (ads::adsRemoved()) return;
    guarded("RequestBanner", [] { BannerViewController::instance->LoadAd(); });
}

void CallMyAds::ShowBanner() {
    if (ads::adsRemoved()) return;
    guarded("ShowBanner", [] { BannerViewController::instance->ShowAd(); });
}

void CallMyAds::HideBanner() {
    guarded("HideBanner", [] { BannerViewController::instance->HideAd(); });
}

void CallMyAds::RequestAppOpen() {
    // App-open ads are never requested by the game; scene data may load one.
}

void CallMyAds::ShowAppOpne() {
    if (ads::adsRemoved()) return;
    guarded("ShowAppOpne", [] { AppOpenAdController::instance->ShowAd(); });
}

void CallMyAds::RequestInterStitial() {
    guarded("RequestInterStitial", [] { InterstitialAdController::instance->LoadAd(); });
}

void CallMyAds::ShowInterStitial() {
    guarded("ShowInterStitial", [] { InterstitialAdController::instance->ShowAd(); });
}

void CallMyAds::Kavro_Interstitial() {
    world().log().debug("Kavro_Interstitial");
    if (!sdkvalid || ads::adsRemoved()) return;
    try {
        auto& controller = *InterstitialAdController::instance;
        if (controller.CheckInterstitial()) controller.ShowAd();
    } catch (const std::exception& e) {
        world().log().debug(std::string("Kavro_Interstitial Catch Exception ") + e.what());
    }
}

void CallMyAds::RequestRewardedVidio() {
    guarded("RequestRewardedVidio", [] { RewardedAdController::instance->LoadAd(); });
}

void CallMyAds::RequestIntRewardedVideo() {
    guarded("RequestIntRewardedVideo", [] { RewardedInterstitialAdController::instance->LoadAd(); });
}

void CallMyAds::RewardVideo(std::string _reward) {
    reward = std::move(_reward);
    if (!IsValidSDK()) {
        // Too little memory for a video: the reward is performed at once.
        RewardUser();
        return;
    }
    try {
        auto& rewarded = *RewardedAdController::instance;
        if (rewarded.CheckRewarded()) {
            rewarded.ShowAd();
            return;
        }
        auto& rewardedInterstitial = *RewardedInterstitialAdController::instance;
        if (rewardedInterstitial.CheckINtRewarded())
            rewardedInterstitial.ShowAd();
        else
            world().log().debug("Video Is Not Ready");
    } catch (const std::exception& e) {
        world().log().debug(std::string("RewardVideo Catch Exception       ") + e.what());
    }
}

// RewardUser writes the store and changes screen widgets, so it must run on the
// main thread. It does: the controllers hand every network callback (the reward
// included) to the main thread before calling it, and RewardVideo calls it
// directly from a screen's button.
void CallMyAds::RewardUser() {
    if (!OnRewardCompleted.empty()) OnRewardCompleted.invoke(reward);
    for (const RewardRule& rule : kRules) {
        if (reward != rule.name) continue;
        PreferencesStore& prefs = world().prefs();
        prefs.SetInt(rule.counter, saturatingAdd(prefs.GetInt(rule.counter), 1));
        callCheck(rule);
        return;
    }
}

void CallMyAds::reflect(Reflect<CallMyAds>& r) {
    using C = CallMyAds;
    r.field("sdkvalid", &C::sdkvalid)
        .field("reward", &C::reward)
        .method("RequestBanner", &C::RequestBanner)
        .method("ShowBanner", &C::ShowBanner)
        .method("HideBanner", &C::HideBanner)
        .method("RequestAppOpen", &C::RequestAppOpen)
        .method("ShowAppOpne", &C::ShowAppOpne)
        .method("RequestInterStitial", &C::RequestInterStitial)
        .method("ShowInterStitial", &C::ShowInterStitial)
        .method("Kavro_Interstitial", &C::Kavro_Interstitial)
        .method("RequestRewardedVidio", &C::RequestRewardedVidio)
        .method("RequestIntRewardedVideo", &C::RequestIntRewardedVideo)
        .method("RewardVideo", &C::RewardVideo)
        .method("RewardUser", &C::RewardUser);
}

}  // namespace zandori::game
