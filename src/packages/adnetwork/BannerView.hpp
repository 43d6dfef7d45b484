#pragma once
// A banner of the simulated network: created for an ad unit, a size and a place
// on the screen, loaded with a request, shown and hidden. Hold it in a
// std::shared_ptr: its answers find it through one and stop once it is gone.
#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "packages/adnetwork/AdTypes.hpp"

namespace zandori::adnetwork {

class BannerView : public std::enable_shared_from_this<BannerView> {
public:
    /// `countsAs` is the slot of the network's report the view's loads count in.
    BannerView(std::string adUnitId, AdSize size, AdPosition position, AdKind countsAs = AdKind::Banner);
    BannerView(const BannerView&) = delete;
    BannerView& operator=(const BannerView&) = delete;

    /// Answers later, on the network's thread: loaded or load failed.
    void LoadAd(const AdRequest& request);
    void Show() { visible_ = true; }
    void Hide() { visible_ = false; }
    /// Removes the view; it reports nothing more.
    void Destroy() { destroyed_ = true; }

    bool isVisible() const { return visible_ && loaded_ && !destroyed_; }
    bool isLoaded() const { return loaded_; }
    bool isDestroyed() const { return destroyed_; }
    AdSize size() const { return size_; }
    AdPosition position() const { return position_; }
    const std::string& adUnitId() const { return adUnitId_; }
    /// Empty until the first load is answered.
    ResponseInfo GetResponseInfo() const { return info_; }

    // Events, called on the network's thread.
    std::function<void()> OnBannerAdLoaded;
    std::function<void(const AdError&)> OnBannerAdLoadFailed;
    std::function<void(const AdValue&)> OnAdPaid;
    std::function<void()> OnAdImpressionRecorded;
    std::function<void()> OnAdClicked;
    std::function<void()> OnAdFullScreenContentOpened;
    std::function<void()> OnAdFullScreenContentClosed;

private:
    std::string adUnitId_;
    AdSize size_;
    AdPosition position_;
    AdKind countsAs_;
    ResponseInfo info_;
    std::atomic<bool> visible_{true};
    std::atomic<bool> loaded_{false};
    std::atomic<bool> destroyed_{false};
};

}  // namespace zandori::adnetwork
