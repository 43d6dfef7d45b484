#pragma once
#include <memory>
#include <string>

#include "engine/Slots.hpp"
#include "engine/World.hpp"
#include "packages/adnetwork/BannerView.hpp"

namespace zandori::game {

/// The top banner: a standard banner at the top of the screen, made and loaded
/// for this controller's ad unit, shown and hidden on the facade's request.
class BannerViewController : public Component {
public:
    /// The banner controller most recently created.
    static InstanceSlot<BannerViewController> instance;
    static const std::string _adUnitId;

    std::shared_ptr<adnetwork::BannerView> _bannerView;

    void Awake() override;

    void CreateBannerView();
    void LoadAd();
    void ShowAd();
    void HideAd();
    void DestroyAd();
    void LogResponseInfo();

    static void reflect(Reflect<BannerViewController>& r);

private:
    void ListenToAdEvents(adnetwork::BannerView& view);
};

}  // namespace zandori::game
