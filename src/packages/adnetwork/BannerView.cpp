/*
 * Simulates loading a banner by queueing timed work on the network core. LoadAd picks success or
 * failure at once from a copy of the current behaviour, and the outcome arrives after the latency.
 * On success one closure updates the view on the main thread, then a second raises the events on
 * the callback thread. Both hold the view weakly, so one dropped in the meantime hears nothing.
 */
#include "packages/adnetwork/BannerView.hpp"

#include "packages/adnetwork/NetworkCore.hpp"

namespace zandori::adnetwork {

using detail::Behaviour;
using detail::NetworkCore;

BannerView::BannerView(std::string adUnitId, AdSize size, AdPosition position, AdKind countsAs)
    : adUnitId_(std::move(adUnitId)), size_(size), position_(position), countsAs_(countsAs) {}

void BannerView::LoadAd(const AdRequest&) {
    if (destroyed_) return;
    auto core = NetworkCore::current();
    const Behaviour b = core->behaviour();
    std::weak_ptr<BannerView> self = weak_from_this();
    // An empty unit gives code 1 even when fill is off as well.
    if (adUnitId_.empty() || !b.fill) {
        const AdError error = adUnitId_.empty() ? AdError{1, "Invalid request: the ad unit is empty."}
                                                : AdError{3, "No fill: the network has no ad for this request."};
        core->schedule(b.latency, {}, [self, error] {
            auto v = self.lock();
            if (v && !v->destroyed_ && v->OnBannerAdLoadFailed) v->OnBannerAdLoadFailed(error);
        });
        return;
    }
    NetworkCore* c = core.get();  // the pump keeps it alive while it runs
    core->schedule(
        b.latency,
        [self, c] {
            auto v = self.lock();
            if (!v || v->destroyed_) return;
            v->info_ = ResponseInfo{c->nextResponseId()};
            v->loaded_ = true;
            c->countShown(v->countsAs_);
        },
        [self, b] {
            auto v = self.lock();
            if (!v) return;
            // Destruction is checked again before each event, because a handler may itself call
            // Destroy and must then silence the rest.
            auto fire = [&v](const auto& handler) {
                if (!v->destroyed_ && handler) handler();
            };
            fire(v->OnBannerAdLoaded);
            if (v->visible_) fire(v->OnAdImpressionRecorded);
            if (b.clickOnShow) {
                fire(v->OnAdClicked);
                fire(v->OnAdFullScreenContentOpened);
                fire(v->OnAdFullScreenContentClosed);
            }
        });
}

}  // namespace zandori::adnetwork
