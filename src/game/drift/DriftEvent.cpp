/*
 * Logs a failed listener's message to the current world, and drops it when there is no world.
 */
#include "game/drift/DriftEvent.hpp"

#include <string>

#include "engine/World.hpp"

namespace zandori::game::detail {

void reportDriftListenerError(const std::exception& e) {
    if (World* w = World::tryCurrent()) w->log().error(std::string("A drift event listener failed: ") + e.what());
}

}  // namespace zandori::game::detail
