/*
 * Enters the traffic components in the shared type registry under their class names.
 * AICarController and AiCotroller have no effect on the traffic but are entered too, so scenes
 * that carry them find their types.
 */
#include "engine/Reflect.hpp"
#include "game/traffic/AICarController.hpp"
#include "game/traffic/AiCotroller.hpp"
#include "game/traffic/CarSpawner.hpp"
#include "game/traffic/SimpleTrafficCar.hpp"
#include "game/traffic/SpawnManager.hpp"
#include "game/traffic/WaypointFollower.hpp"

namespace zandori::game {

void registerTrafficTypes() {
    auto& reg = TypeRegistry::instance();
    reg.add<SimpleTrafficCar>("SimpleTrafficCar");
    reg.add<WaypointFollower>("WaypointFollower");
    reg.add<SpawnManager>("SpawnManager");
    reg.add<CarSpawner>("CarSpawner");
    reg.add<AICarController>("AICarController");
    reg.add<AiCotroller>("AiCotroller");
}

}  // namespace zandori::game
