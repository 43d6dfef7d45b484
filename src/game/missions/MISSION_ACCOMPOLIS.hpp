#pragma once
#include "engine/Component.hpp"
#include "engine/GameObject.hpp"

namespace zandori::game {

/// The finish line of a mission. The player's car crossing it first ends the
/// mission in slow motion and reports the success to the mission manager a
/// second later; an opponent car crossing first closes it for the player.
class MISSION_ACCOMPOLIS : public Component {
public:
    Ref<GameObject> targetObject;    // hidden after every counted crossing
    Ref<GameObject> targetObject2;   // hidden after every counted crossing
    Ref<GameObject> objectToEnable;  // shown when an opponent gets there first

    void OnTriggerEnter(Collider& other) override;
    /// Reports the success to the mission manager (called a second after the crossing).
    void MissionAccomplished();
    /// Slow motion for one second of game time.
    TimedRoutine SlowDownGameSpeed();

    bool carPassed() const { return carPassedThrough; }
    static void reflect(Reflect<MISSION_ACCOMPOLIS>& r);

private:
    bool carPassedThrough = false;
};

}  // namespace zandori::game
