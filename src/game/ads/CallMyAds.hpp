#pragma once
#include <string>

#include "engine/Slots.hpp"
#include "engine/World.hpp"
#include "game/ads/StringNotification.hpp"

namespace zandori::game {

/// The ad facade the screens use: schedules the first ad loads of a scene,
/// shows and hides the top banner, shows interstitials on request and runs the
/// rewarded-video flow, whose watched videos raise the offers' counters.
class CallMyAds : public Component {
public:
    /// The facade most recently created.
    static InstanceSlot<CallMyAds> instance;
    /// Hears the reward name at the start of every RewardUser.
    static StringNotification OnRewardCompleted;

    /// The device has enough memory for ads (set before the first frame).
    bool sdkvalid = false;
    /// The reward name of the latest RewardVideo on this facade.
    std::string reward;

    void Awake() override;
    void Start() override;

    /// The device has at least 1536 MB of memory.
    static bool IsValidSDK();

    void RequestBanner();
    void ShowBanner();
    void HideBanner();
    void RequestAppOpen();
    void ShowAppOpne();
    void RequestInterStitial();
    void ShowInterStitial();
    void Kavro_Interstitial();
    void RequestRewardedVidio();
    void RequestIntRewardedVideo();
    void RewardVideo(std::string _reward);
    void RewardUser();

    static void reflect(Reflect<CallMyAds>& r);

private:
    template <class Fn>
    void guarded(const char* operation, Fn&& fn);
};

}  // namespace zandori::game
