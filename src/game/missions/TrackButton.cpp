/*
 * Works one way only: EnableObject turns the target on if the prerequisite is active, and
 * otherwise leaves it as it was.
 */
#include "game/missions/TrackButton.hpp"

namespace zandori::game {

void TrackButton::EnableObject() {
    if (prerequisiteObject->activeSelf()) objectToEnable->SetActive(true);
}

void TrackButton::reflect(Reflect<TrackButton>& r) {
    r.field("objectToEnable", &TrackButton::objectToEnable)
        .field("prerequisiteObject", &TrackButton::prerequisiteObject)
        .method("EnableObject", &TrackButton::EnableObject);
}

}  // namespace zandori::game
