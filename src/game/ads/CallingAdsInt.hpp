#pragma once
#include "engine/World.hpp"

namespace zandori::game {

/// Loads an interstitial when its object becomes active and shows it when the
/// object is deactivated. Removed ads do not stop it.
class CallingAdsInt : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;
    static void reflect(Reflect<CallingAdsInt>& r);
};

}  // namespace zandori::game
