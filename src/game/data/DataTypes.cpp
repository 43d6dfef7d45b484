/*
 * Adds the data components to the type registry, each under a text name equal to its class name;
 * their shared base CashDisplay is not registered here.
 */
#include "engine/Reflect.hpp"
#include "game/data/AutoSaver.hpp"
#include "game/data/CashVariations.hpp"
#include "game/data/CoinBarController.hpp"
#include "game/data/showtotoalcouns.hpp"

namespace zandori::game {

void registerDataTypes() {
    auto& reg = TypeRegistry::instance();
    reg.add<CashVariations>("CashVariations");
    reg.add<ZandoriGame_CashVariations>("ZandoriGame_CashVariations");
    reg.add<showtotoalcouns>("showtotoalcouns");
    reg.add<CoinBarController>("CoinBarController");
    reg.add<AutoSaver>("AutoSaver");
}

}  // namespace zandori::game
