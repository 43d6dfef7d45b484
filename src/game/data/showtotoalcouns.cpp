/*
 * Passes the stored coin balance to the total's text on every update, without subscribing to
 * change notifications.
 */
#include "game/data/showtotoalcouns.hpp"

#include <string>

#include "game/data/HiddenData.hpp"

namespace zandori::game {

void showtotoalcouns::Update() { shown_.show(*totalcoins, HiddenData::Instance().Coins()); }

void showtotoalcouns::reflect(Reflect<showtotoalcouns>& r) { r.field("totalcoins", &showtotoalcouns::totalcoins); }

}  // namespace zandori::game
