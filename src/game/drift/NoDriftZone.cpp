/*
 * Turns trigger contacts into two static events: a car coming in is announced with the zone's
 * speed limit, and the remembered car is announced again when the zone is left.
 */
#include "game/drift/NoDriftZone.hpp"

#include "game/drift/PlayerManager.hpp"

namespace zandori::game {

DriftEvent<PlayerManager*, float> NoDriftZone::OnSpeedLimitEntered;
DriftEvent<PlayerManager*> NoDriftZone::OnSpeedLimitExited;

void NoDriftZone::OnTriggerEnter(Collider& other) {
    // Any collider coming in takes the place of the last one, car or not.
    PlayerManager* found = other.gameObject().GetComponentInParent<PlayerManager>();
    player = found;
    if (!found) return;
    inZone = true;
    OnSpeedLimitEntered.invoke(found, speedLimit);
}

void NoDriftZone::OnTriggerExit(Collider&) {
    if (PlayerManager* p = player.get()) {
        // Cleared before the event goes out, so a listener that looks at the zone already finds no
        // player in it.
        player = nullptr;
        OnSpeedLimitExited.invoke(p);
    }
    inZone = false;
}

void NoDriftZone::reflect(Reflect<NoDriftZone>& r) {
    r.field("player", &NoDriftZone::player).field("inZone", &NoDriftZone::inZone).field("speedLimit", &NoDriftZone::speedLimit);
}

}  // namespace zandori::game
