#pragma once
#include "engine/World.hpp"

namespace zandori::game {

/// Shows the big banner while its own object is active.
class BigBannerCalling : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;
    static void reflect(Reflect<BigBannerCalling>& r);
};

}  // namespace zandori::game
