#pragma once
// The life every full-screen ad controller shares: load one ad of its unit, hold
// it, reload it once it closed or failed to open, and destroy it on request.
// Each kind adds how it shows its ad and anything it does once an ad is held.
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/Component.hpp"
#include "engine/World.hpp"
#include "game/ads/AdsSupport.hpp"
#include "game/ads/FullScreenSupport.hpp"
#include "packages/adnetwork/FullScreenAd.hpp"

namespace zandori::game::ads {

/// Whether a kind logs "... full screen content closed." before or after it
/// starts loading the next ad (the reload logs lines of its own).
enum class ClosedLog { BeforeReload, AfterReload };

/// Derived (CRTP) names its kind with:
///   static InstanceSlot<Derived> instance;     set on Awake
///   static const std::string _adUnitId;
///   static const KindTexts kTexts;
///   static constexpr auto kHeldAd = &Derived::_someAd;   the member holding the ad
///   void ShowAd();
///   void OnAdHeld(Ad& ad);                     after each successful load, once
///                                              the handlers below are set
template <class Derived, class Ad, ClosedLog closedLog>
class FullScreenAdController : public Component {
public:
    void Awake() override { Derived::instance = &self(); }

    void LoadAd() {
        if (held()) DestroyAd();
        world().log().debug(std::string(Derived::kTexts.loading));
        const adnetwork::AdRequest request;
        Ref<Derived> ref(&self());
        Ad::Load(Derived::_adUnitId, request,
                 onMainThread([ref](std::shared_ptr<Ad> ad, std::optional<adnetwork::AdError> error) {
                     if (auto* c = ref.get()) c->OnLoaded(std::move(ad), error);
                 }));
    }

    void DestroyAd() {
        if (!held()) return;
        world().log().debug(std::string(Derived::kTexts.destroying));
        held()->Destroy();
        held().reset();
    }

    void LogResponseInfo() {
        if (held()) world().log().debug(held()->GetResponseInfo().ToString());
    }

    static void reflect(Reflect<Derived>& r) {
        r.method("LoadAd", &Derived::LoadAd)
            .method("ShowAd", &Derived::ShowAd)
            .method("DestroyAd", &Derived::DestroyAd)
            .method("LogResponseInfo", &Derived::LogResponseInfo);
    }

protected:
    /// An ad is held and can be shown.
    bool adReady() const { return held() && held()->CanShowAd(); }

private:
    Derived& self() { return static_cast<Derived&>(*this); }
    std::shared_ptr<Ad>& held() { return self().*Derived::kHeldAd; }
    const std::shared_ptr<Ad>& held() const { return static_cast<const Derived&>(*this).*Derived::kHeldAd; }

    void OnLoaded(std::shared_ptr<Ad> ad, const std::optional<adnetwork::AdError>& error) {
        auto accepted = acceptLoad(Derived::kTexts, std::move(ad), error);
        if (!accepted) return;
        held() = accepted;
        RegisterEventHandlers(*accepted);
        self().OnAdHeld(*accepted);
    }

    void RegisterEventHandlers(Ad& ad) {
        logCommonEvents(ad, Derived::kTexts);
        Ref<Derived> ref(&self());
        Log* log = &world().log();
        ad.OnAdFullScreenContentClosed = onMainThread([ref, log] {
            const std::string closed = std::string(Derived::kTexts.prefix) + " full screen content closed.";
            if constexpr (closedLog == ClosedLog::BeforeReload) log->debug(closed);
            if (auto* c = ref.get()) c->LoadAd();
            if constexpr (closedLog == ClosedLog::AfterReload) log->debug(closed);
        });
        ad.OnAdFullScreenContentFailed = onMainThread([ref](const adnetwork::AdError& error) {
            if (auto* c = ref.get()) c->LoadAd();
            logShowFailure(Derived::kTexts, error);
        });
    }
};

}  // namespace zandori::game::ads
