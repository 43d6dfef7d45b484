/*
 * Looks up two flares once in Start, then copies brightness and colour from one to the other each
 * frame. Update needs both lookups to have succeeded.
 */
#include "game/environment/ChildFlare.hpp"

namespace zandori::game {

void ChildFlare::Start() {
    flare = gameObject().GetComponent<LensFlare>();
    parentFlare = gameObject().GetComponentInParent<LensFlare>();
}

void ChildFlare::Update() {
    const LensFlare& from = *parentFlare;
    LensFlare& to = *flare;
    to.brightness = from.brightness;
    to.color = from.color;
}

void ChildFlare::reflect(Reflect<ChildFlare>& r) {
    r.field("flare", &ChildFlare::flare).field("parentFlare", &ChildFlare::parentFlare);
}

}  // namespace zandori::game
