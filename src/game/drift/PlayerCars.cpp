/*
 * Loads the drift garage's cars once and answers later calls from process-wide state: a cached
 * pointer after success, a failure flag after an error.
 */
#include "game/drift/PlayerCars.hpp"

#include "engine/World.hpp"

namespace zandori::game {

ProcessValue<const PlayerCars*> PlayerCars::cache_;
ProcessValue<bool> PlayerCars::failed_;

const PlayerCars* PlayerCars::Instance() {
    // Either earlier outcome ends the call here, so after a failure callers get null at once, with
    // no second load attempt and no second error line.
    if (cache_.value || failed_.value) return cache_.value;
    World& world = World::current();
    try {
        cache_.value = world.loadResource<PlayerCars>("PlayerCars");
    } catch (const std::exception& e) {
        failed_.value = true;
        world.log().error(std::string("No drift cars: the data asset \"PlayerCars\" could not be loaded (") + e.what() +
                          ")");
    }
    return cache_.value;
}

void SelectablePlayerCars::reflect(RecordReflect<SelectablePlayerCars>& r) {
    // Only the car template is marked required; the other fields have defaults in the struct.
    r.field("car", &SelectablePlayerCars::car)
        .required()
        .field("price", &SelectablePlayerCars::price)
        .field("unlocked", &SelectablePlayerCars::unlocked)
        .field("carType", &SelectablePlayerCars::carType);
}

void PlayerCars::reflect(RecordReflect<PlayerCars>& r) { r.field("playerCars", &PlayerCars::playerCars); }

}  // namespace zandori::game
