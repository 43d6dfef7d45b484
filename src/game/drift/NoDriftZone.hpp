#pragma once
#include "engine/Physics.hpp"
#include "engine/World.hpp"
#include "game/drift/DriftEvent.hpp"

namespace zandori::game {

class PlayerManager;

/// A trigger volume on the drift track inside which drifting scores only at or
/// above the zone's own speed. It tells every drift-scoring car (and the
/// speed-limit display) when a car comes in and when the zone is left.
class NoDriftZone : public Component {
public:
    Ref<PlayerManager> player;  // of the last collider that came in, or none
    bool inZone = false;
    float speedLimit = 70;

    static DriftEvent<PlayerManager*, float> OnSpeedLimitEntered;
    static DriftEvent<PlayerManager*> OnSpeedLimitExited;

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    static void reflect(Reflect<NoDriftZone>& r);
};

}  // namespace zandori::game
