#pragma once
// Pieces the ad components share: the hand-over of network callbacks to the main
// thread, the "ads removed" switch and the texts of the ad log.
#include <string>
#include <string_view>
#include <utility>

#include "engine/World.hpp"
#include "packages/adnetwork/AdTypes.hpp"

namespace zandori::game::ads {

/// The ad network calls its handlers on a thread of its own, while every
/// component, the store and the widgets belong to the main thread. Wrap each
/// handler given to the network in this: the network's thread only queues the
/// call, and the body runs on the main thread at the start of the next frame.
/// Call it on the main thread (it remembers the running world).
template <class F>
auto onMainThread(F handler) {
    World* world = &World::current();
    return [world, handler = std::move(handler)](auto... args) {
        world->postToMainThread([handler, args...]() mutable { handler(std::move(args)...); });
    };
}

/// "removeads" = 1: the player earned or bought the removal of ads.
bool adsRemoved();

/// prefix + " paid " + value + " " + currency + ".".
std::string paidText(std::string_view prefix, const adnetwork::AdValue& value);
/// A reward's amount as the log shows it (10, 2.5).
std::string amountText(double amount);

}  // namespace zandori::game::ads
