/*
 * Enters seven types in the shared TypeRegistry, each under a string spelled like its class.
 */
#include "engine/Reflect.hpp"
#include "game/missions/Camera_Handle.hpp"
#include "game/missions/EnablePlayerOfTrack.hpp"
#include "game/missions/Free_Mode.hpp"
#include "game/missions/Mode3.hpp"
#include "game/missions/Race_Track.hpp"
#include "game/missions/TrackButton.hpp"
#include "game/missions/UI_Handler.hpp"

namespace zandori::game {

void registerModeTypes() {
    auto& reg = TypeRegistry::instance();
    // The string is separate from the template argument, so renaming a class does not change its
    // registered name.
    reg.add<Race_Track>("Race_Track");
    reg.add<UI_Handler>("UI_Handler");
    reg.add<Free_Mode>("Free_Mode");
    reg.add<Camera_Handle>("Camera_Handle");
    reg.add<EnablePlayerOfTrack>("EnablePlayerOfTrack");
    reg.add<Mode3>("Mode3");
    reg.add<TrackButton>("TrackButton");
}

}  // namespace zandori::game
