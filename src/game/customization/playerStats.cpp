/*
 * Exposes a car's list of paint materials to reflection.
 */
#include "game/customization/playerStats.hpp"

namespace zandori::game {

void playerStats::reflect(RecordReflect<playerStats>& r) { r.field("playerMat", &playerStats::playerMat); }

}  // namespace zandori::game
