/*
 * Puts the components for mission volumes, timers, pickups and respawning into the shared type
 * registry in one call.
 */
#include "engine/Reflect.hpp"
#include "game/missions/CarFliping.hpp"
#include "game/missions/CheckOutOfBounds.hpp"
#include "game/missions/CheckpointManager.hpp"
#include "game/missions/EdgeScore.hpp"
#include "game/missions/Items.hpp"
#include "game/missions/MISSION_ACCOMPOLIS.hpp"
#include "game/missions/MyPlayerHit.hpp"
#include "game/missions/PlayerRespawn.hpp"
#include "game/missions/SpeedFunction.hpp"
#include "game/missions/TimeManger.hpp"
#include "game/missions/TimerController.hpp"
#include "game/missions/TimerScoreScript.hpp"

namespace zandori::game {

// The keys match the class names letter for letter, odd spellings included, so renaming a class
// does not change its key by itself.
void registerMissionVolumeTypes() {
    auto& reg = TypeRegistry::instance();
    reg.add<MISSION_ACCOMPOLIS>("MISSION_ACCOMPOLIS");
    reg.add<CheckOutOfBounds>("CheckOutOfBounds");
    reg.add<CheckpointManager>("CheckpointManager");
    reg.add<PlayerRespawn>("PlayerRespawn");
    // CarFliping needs its type at run time: its Start looks up TeleportButtonClicked there and
    // throws SceneDataError when that fails.
    reg.add<CarFliping>("CarFliping");
    reg.add<MyPlayerHit>("MyPlayerHit");
    reg.add<TimerController>("TimerController");
    reg.add<TimeManger>("TimeManger");
    reg.add<Items>("Items");
    reg.add<TimerScoreScript>("TimerScoreScript");
    reg.add<EdgeScore>("EdgeScore");
    reg.add<SpeedFunction>("SpeedFunction");
}

}  // namespace zandori::game
