#include "packages/adnetwork/AdNetworkInitializer.hpp"

#include "engine/World.hpp"
#include "packages/adnetwork/AdNetwork.hpp"

namespace zandori::adnetwork {

void AdNetworkInitializer::Awake() {
    World* w = &world();
    // The status comes on the network's thread; the log belongs to the main one.
    AdNetwork::Initialize([w](const InitializationStatus& status) {
        w->postToMainThread([w, status] {
            w->log().debug(std::string("Ad network initialised, consent ") + status.consent + ".");
        });
    });
}

void AdNetworkInitializer::reflect(Reflect<AdNetworkInitializer>&) {}

void registerAdNetworkTypes() { TypeRegistry::instance().add<AdNetworkInitializer>("AdNetworkInitializer"); }

}  // namespace zandori::adnetwork
