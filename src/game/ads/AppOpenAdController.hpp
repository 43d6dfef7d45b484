#pragma once
#include <ctime>
#include <memory>
#include <string>

#include "engine/Slots.hpp"
#include "game/ads/FullScreenAdController.hpp"

namespace zandori::game {

/// Holds an app-open ad (when scene data loads one) and shows it each time the
/// application returns to the foreground, unless the ad is older than TIMEOUT.
class AppOpenAdController
    : public ads::FullScreenAdController<AppOpenAdController, adnetwork::AppOpenAd, ads::ClosedLog::BeforeReload> {
public:
    /// The app-open controller most recently created.
    static InstanceSlot<AppOpenAdController> instance;
    static const std::string _adUnitId;
    static const ads::KindTexts kTexts;

    /// How long a loaded app-open ad may be shown: 4 hours, in seconds.
    const std::time_t TIMEOUT = 4 * 60 * 60;
    /// The device's local date and time of the last successful load plus TIMEOUT,
    /// in seconds (as timegm reads the device's local clock).
    std::time_t _expireTime = 0;

    std::shared_ptr<adnetwork::AppOpenAd> _appOpenAd;
    static constexpr auto kHeldAd = &AppOpenAdController::_appOpenAd;

    void Awake() override;
    void OnDestroy() override;

    void ShowAd();

private:
    friend FullScreenAdController;
    void OnAdHeld(adnetwork::AppOpenAd& ad);
    void OnAppStateChanged(adnetwork::AppState state);
    std::time_t localNow() const;

    int appStateToken_ = 0;
};

}  // namespace zandori::game
