#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/Slots.hpp"
#include "engine/World.hpp"
#include "packages/adnetwork/BannerView.hpp"

namespace zandori::game {

/// The big banner: one component kept across scenes that requests a large
/// banner of a chosen size at a chosen place, and hides or destroys it.
class KavroBigBanner : public Component {
public:
    enum class BannerSize : int32_t { NORMAL_BANNER_320X50 = 0, SMART_BANNER_320X100 = 1, MEDIUM_RECTANGLE_300X250 = 2 };

    /// The first one created; later ones remove themselves.
    static InstanceSlot<KavroBigBanner> instance;

    std::string Android_ID;  // the big banner's ad unit
    std::string IOS_ID;      // kept for the other platform; never read
    bool TestAds = false;    // use the network's test banner unit instead
    BannerSize SelectBannerType = BannerSize::NORMAL_BANNER_320X50;
    adnetwork::AdPosition BannerPosition = adnetwork::AdPosition::Top;

    void Awake() override;

    void showBigBanner();
    void destroyBigBanner();
    void hideBigBanner();

    /// The view of the last request, or null.
    adnetwork::BannerView* bannerView() const { return bannerView_.get(); }
    /// The unit of the last request.
    const std::string& adUnitId() const { return adUnitId_; }

    static void reflect(Reflect<KavroBigBanner>& r);

private:
    void RequestBanner();

    std::shared_ptr<adnetwork::BannerView> bannerView_;
    std::string adUnitId_;
};

}  // namespace zandori::game

template <>
struct zandori::EnumNames<zandori::game::KavroBigBanner::BannerSize> {
    static constexpr std::array names{"NORMAL_BANNER_320X50", "SMART_BANNER_320X100", "MEDIUM_RECTANGLE_300X250"};
};

template <>
struct zandori::EnumNames<zandori::adnetwork::AdPosition> {
    static constexpr std::array names{"Top", "Bottom", "TopLeft", "TopRight", "BottomLeft", "BottomRight", "Center"};
};
