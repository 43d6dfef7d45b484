#pragma once
#include "engine/Component.hpp"
#include "engine/Reflect.hpp"

namespace zandori::adnetwork {

/// The network's ready-made start-up component: when created it gathers the
/// user's consent and initialises the network, then logs the outcome.
class AdNetworkInitializer : public Component {
public:
    void Awake() override;
    static void reflect(Reflect<AdNetworkInitializer>& r);
};

/// Registers the network's scene components.
void registerAdNetworkTypes();

}  // namespace zandori::adnetwork
