/*
 * Registers the behaviour components in the shared type registry, each under a string equal to its
 * class name. The template argument picks the class and the string is its key, so renaming a class
 * does not change the key by itself.
 */
#include "engine/Reflect.hpp"
#include "game/behaviours/AutoDisableObject.hpp"
#include "game/behaviours/AutoRotator.hpp"
#include "game/behaviours/AxisRotator.hpp"
#include "game/behaviours/ButtonController.hpp"
#include "game/behaviours/CHANGINGWALUES.hpp"
#include "game/behaviours/Caliper.hpp"
#include "game/behaviours/CopyIt.hpp"
#include "game/behaviours/DISABLEBUTTON.hpp"
#include "game/behaviours/DisableEnableByButtons.hpp"
#include "game/behaviours/Destroy_Obj.hpp"
#include "game/behaviours/EnableAfterTime.hpp"
#include "game/behaviours/EnableScriptAfterTime.hpp"
#include "game/behaviours/HideTime.hpp"
#include "game/behaviours/LookTowardsCamera.hpp"
#include "game/behaviours/ParticlesPlayer.hpp"
#include "game/behaviours/PlayerExample.hpp"
#include "game/behaviours/QUITGAME.hpp"
#include "game/behaviours/RotateTransform.hpp"
#include "game/behaviours/SceneObjectController.hpp"
#include "game/behaviours/ShowInfoOnMouseEnter.hpp"
#include "game/behaviours/SlowMo.hpp"
#include "game/behaviours/destroyAfter.hpp"
#include "game/behaviours/disablingbutton.hpp"
#include "game/behaviours/enableobjectonbuttonclick.hpp"
#include "game/behaviours/help.hpp"
#include "game/behaviours/restart.hpp"

namespace zandori::game {

void registerBehaviourTypes() {
    auto& reg = TypeRegistry::instance();
    // Timed and button-driven switches.
    reg.add<Destroy_Obj>("Destroy_Obj");
    // Separate from Destroy_Obj above, despite the similar name.
    reg.add<destroyAfter>("destroyAfter");
    reg.add<EnableAfterTime>("EnableAfterTime");
    // Switches on a component, where EnableAfterTime switches on a whole object.
    reg.add<EnableScriptAfterTime>("EnableScriptAfterTime");
    reg.add<HideTime>("HideTime");
    // Runs once, while HideTime starts again on each activation.
    reg.add<AutoDisableObject>("AutoDisableObject");
    reg.add<DisableEnableByButtons>("DisableEnableByButtons");
    reg.add<disablingbutton>("disablingbutton");
    reg.add<enableobjectonbuttonclick>("enableobjectonbuttonclick");
    // More than a switch: it also pays coins and saves the press time in the preferences.
    reg.add<ButtonController>("ButtonController");
    // Differs from disablingbutton in more than letter case; they are two classes.
    reg.add<DISABLEBUTTON>("DISABLEBUTTON");
    reg.add<SceneObjectController>("SceneObjectController");
    reg.add<SlowMo>("SlowMo");
    reg.add<restart>("restart");
    reg.add<QUITGAME>("QUITGAME");
    reg.add<help>("help");
    reg.add<ShowInfoOnMouseEnter>("ShowInfoOnMouseEnter");
    // Motion and look-at.
    reg.add<AutoRotator>("AutoRotator");
    reg.add<AxisRotator>("AxisRotator");
    reg.add<RotateTransform>("RotateTransform");
    reg.add<LookTowardsCamera>("LookTowardsCamera");
    reg.add<CopyIt>("CopyIt");
    // Moves nothing itself: it switches an object on when a collider tagged "Player" enters its
    // trigger.
    reg.add<ParticlesPlayer>("ParticlesPlayer");
    reg.add<PlayerExample>("PlayerExample");
    // Holds steering strengths on a vehicle rather than moving a transform.
    reg.add<CHANGINGWALUES>("CHANGINGWALUES");
    // Has no behaviour, but is registered like the others.
    reg.add<Caliper>("Caliper");
}

}  // namespace zandori::game
