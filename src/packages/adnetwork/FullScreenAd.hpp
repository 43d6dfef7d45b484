#pragma once
// Full-screen ads of the simulated network: interstitials, rewarded videos,
// rewarded interstitials and app-open ads. Each is loaded for an ad unit, can be
// shown once, and reports its events on the network's own thread.
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "packages/adnetwork/AdTypes.hpp"

namespace zandori::adnetwork {

namespace detail {
class NetworkCore;
struct Key {  // only the network makes ads
    explicit Key() = default;
};
}  // namespace detail

class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
public:
    FullScreenAd(detail::Key, AdKind kind, std::string adUnitId, ResponseInfo info,
                 std::weak_ptr<detail::NetworkCore> network);
    virtual ~FullScreenAd() = default;
    FullScreenAd(const FullScreenAd&) = delete;
    FullScreenAd& operator=(const FullScreenAd&) = delete;

    /// Loaded, not shown yet and not destroyed.
    bool CanShowAd() const { return !shown_ && !destroyed_; }
    /// Releases the ad; it reports nothing more.
    void Destroy() { destroyed_ = true; }
    bool isDestroyed() const { return destroyed_; }
    ResponseInfo GetResponseInfo() const { return info_; }
    AdKind kind() const { return kind_; }
    const std::string& adUnitId() const { return adUnitId_; }

    // Events, called on the network's thread. Set them before showing the ad.
    std::function<void(const AdValue&)> OnAdPaid;
    std::function<void()> OnAdImpressionRecorded;
    std::function<void()> OnAdClicked;
    std::function<void()> OnAdFullScreenContentOpened;
    std::function<void()> OnAdFullScreenContentClosed;
    std::function<void(const AdError&)> OnAdFullScreenContentFailed;

protected:
    /// Puts the ad on screen; it closes by the next frame. `onReward` (rewarded
    /// kinds) hears the reward when the ad is watched to the end.
    void present(std::function<void(const Reward&)> onReward);

    template <class Ad>
    using LoadCallback = std::function<void(std::shared_ptr<Ad>, std::optional<AdError>)>;
    /// Asks the network for an ad of `kind`; the answer comes on its thread.
    template <class Ad>
    static void load(AdKind kind, const std::string& adUnitId, LoadCallback<Ad> onLoaded);

private:
    AdKind kind_;
    std::string adUnitId_;
    ResponseInfo info_;
    std::weak_ptr<detail::NetworkCore> network_;
    std::atomic<bool> shown_{false};
    std::atomic<bool> destroyed_{false};
};

class InterstitialAd final : public FullScreenAd {
public:
    using FullScreenAd::FullScreenAd;
    using Callback = LoadCallback<InterstitialAd>;
    static void Load(const std::string& adUnitId, const AdRequest& request, Callback onLoaded);
    void Show();
};

class RewardedAd final : public FullScreenAd {
public:
    using FullScreenAd::FullScreenAd;
    using Callback = LoadCallback<RewardedAd>;
    static void Load(const std::string& adUnitId, const AdRequest& request, Callback onLoaded);
    void Show(std::function<void(const Reward&)> onReward);
};

class RewardedInterstitialAd final : public FullScreenAd {
public:
    using FullScreenAd::FullScreenAd;
    using Callback = LoadCallback<RewardedInterstitialAd>;
    static void Load(const std::string& adUnitId, const AdRequest& request, Callback onLoaded);
    void Show(std::function<void(const Reward&)> onReward);
};

class AppOpenAd final : public FullScreenAd {
public:
    using FullScreenAd::FullScreenAd;
    using Callback = LoadCallback<AppOpenAd>;
    static void Load(const std::string& adUnitId, const AdRequest& request, Callback onLoaded);
    void Show();
};

}  // namespace zandori::adnetwork
