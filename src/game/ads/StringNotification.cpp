/*
 * Runs the handlers in order, and removes them one registration at a time.
 */
#include "game/ads/StringNotification.hpp"

#include <algorithm>

#include "engine/World.hpp"

namespace zandori::game {

void StringNotification::invoke(const std::string& value) const {
    // So a handler removed during the run is still called this time, and one added waits for the
    // next invoke.
    const auto copy = handlers_;  // a handler may remove itself
    for (const auto& h : copy) {
        try {
            h.fn(h.obj, value);
        } catch (const std::exception& e) {
            World::current().log().error(std::string("A notification handler failed: ") + e.what());
        }
    }
}

void StringNotification::removeOne(const Handler& h) {
    // Only the first match goes: a handler added twice stays once.
    auto it = std::find(handlers_.begin(), handlers_.end(), h);
    if (it != handlers_.end()) handlers_.erase(it);
}

}  // namespace zandori::game
