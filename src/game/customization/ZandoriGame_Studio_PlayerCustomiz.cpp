/*
 * Shows a tyre set, a spoiler and a decal on a car by switching its ready-made objects on and off,
 * and records which were chosen and bought. On activation the car becomes the shared instance and
 * the check methods apply the stored indices. The update methods show the active IDs without
 * storing them; the buy methods show first and store afterwards. A stored index the car lacks is
 * logged and that part stays hidden, whereas a chosen index it lacks throws before anything on the
 * car changes.
 */
#include "game/customization/ZandoriGame_Studio_PlayerCustomiz.hpp"

#include <string>

#include "engine/prefs/PreferencesStore.hpp"
#include "game/customization/CustomizationKeys.hpp"

namespace zandori::game {

using namespace customization;

InstanceSlot<ZandoriGame_Studio_PlayerCustomiz> ZandoriGame_Studio_PlayerCustomiz::instance;

namespace {
// With three designs, 0 to 2 pass while 3 and -1 fail; an empty list holds no index.
bool holds(const std::vector<Ref<GameObject>>& designs, int32_t index) {
    return index >= 0 && static_cast<size_t>(index) < designs.size();
}

void hideAll(std::vector<Ref<GameObject>>& designs) {
    for (const Ref<GameObject>& d : designs) d->SetActive(false);
}
}  // namespace

void ZandoriGame_Studio_PlayerCustomiz::OnEnable() {
    instance = this;
    checkTyres();
    checkSpoilers();
    checkDecals();
}

// --- tyres ---------------------------------------------------------------------

void ZandoriGame_Studio_PlayerCustomiz::hideAllTyres() {
    for (TyresModel& wheel : tyres) hideAll(wheel.Models);
}

bool ZandoriGame_Studio_PlayerCustomiz::everyWheelHas(int32_t index) const {
    // One wheel without the design refuses the whole set. With no wheels listed the loop refuses
    // nothing, so any index passes.
    for (const TyresModel& wheel : tyres)
        if (!holds(wheel.Models, index)) return false;
    return true;
}

void ZandoriGame_Studio_PlayerCustomiz::showTyres(int32_t index) {
    // Both callers have checked the index on every wheel and hidden the other sets first, so one
    // set ends up visible.
    for (TyresModel& wheel : tyres) at(wheel.Models, index)->SetActive(true);
}

void ZandoriGame_Studio_PlayerCustomiz::checkTyres() {
    const std::string key = choiceKey(kPlayerTyres, playerID);
    // With nothing stored the car gets set 0, whereas spoilers and decals stay off in that case.
    const int32_t index = world().prefs().GetInt(key, 0);
    hideAllTyres();
    // A car with fewer designs than the saved set goes without, rather than
    // showing a mix of sets on its wheels.
    if (!everyWheelHas(index)) return warnOnce(TyreKind, index, key, "tyre design");
    // A good index clears the memory, so the same bad index is reported again if it comes back
    // later.
    warned_[TyreKind].reset();
    showTyres(index);
}

void ZandoriGame_Studio_PlayerCustomiz::updateTyres() {
    // The garage offers a set this car lacks: bad scene data. Stop before the
    // wheels are touched, so the garage never sells what the car cannot show.
    if (!everyWheelHas(activeTyresID))
        throw SceneDataError("the car '" + gameObject().path() + "' has no tyre design " +
                             std::to_string(activeTyresID) + " on every wheel");
    hideAllTyres();
    showTyres(activeTyresID);
}

void ZandoriGame_Studio_PlayerCustomiz::buyTyres() {
    // Throws when a wheel lacks the set, so neither the choice nor the purchase is stored for
    // tyres the car cannot show.
    updateTyres();
    world().prefs().SetInt(choiceKey(kPlayerTyres, playerID), activeTyresID);
    markBought(kTyrePurchased, playerID, activeTyresID);
}

// --- spoilers and decals ---------------------------------------------------------

void ZandoriGame_Studio_PlayerCustomiz::showSaved(Kind kind, std::vector<Ref<GameObject>>& designs,
                                                  std::string_view choiceKind) {
    const std::string key = choiceKey(choiceKind, playerID);
    hideAll(designs);
    // Nothing saved: the car goes without this part.
    if (!world().prefs().HasKey(key)) {
        warned_[kind].reset();
        return;
    }
    const int32_t index = world().prefs().GetInt(key, 0);
    // The designs are already hidden, so returning here leaves the car without this part.
    if (!holds(designs, index)) return warnOnce(kind, index, key, kind == SpoilerKind ? "spoiler" : "decal");
    warned_[kind].reset();
    designs[static_cast<size_t>(index)]->SetActive(true);
}

void ZandoriGame_Studio_PlayerCustomiz::showChoice(std::vector<Ref<GameObject>>& designs, int32_t index,
                                                   const char* what) {
    // Checked before hiding, so a refused index leaves the design shown until now in place.
    if (!holds(designs, index))
        throw SceneDataError("the car '" + gameObject().path() + "' has no " + what + " " + std::to_string(index));
    hideAll(designs);
    designs[static_cast<size_t>(index)]->SetActive(true);
}

void ZandoriGame_Studio_PlayerCustomiz::checkSpoilers() { showSaved(SpoilerKind, spoilers, kPlayerSpoilers); }

void ZandoriGame_Studio_PlayerCustomiz::checkDecals() { showSaved(DecalKind, decals, kPlayerDecals); }

void ZandoriGame_Studio_PlayerCustomiz::updateSpoilers() { showChoice(spoilers, activeSpoilerID, "spoiler"); }

void ZandoriGame_Studio_PlayerCustomiz::updateDecals() { showChoice(decals, activeDecalsID, "decal"); }

void ZandoriGame_Studio_PlayerCustomiz::buySpoilers() {
    updateSpoilers();
    world().prefs().SetInt(choiceKey(kPlayerSpoilers, playerID), activeSpoilerID);
    markBought(kSpoilerPurchased, playerID, activeSpoilerID);
}

void ZandoriGame_Studio_PlayerCustomiz::buyDecals() {
    updateDecals();
    world().prefs().SetInt(choiceKey(kPlayerDecals, playerID), activeDecalsID);
    markBought(kDecalsPurchased, playerID, activeDecalsID);
}

void ZandoriGame_Studio_PlayerCustomiz::warnOnce(Kind kind, int32_t index, std::string_view key, const char* what) {
    // An empty entry equals no index, so the first bad one is logged. With 7 saved on a car of
    // three spoilers, the first activation logs it, the next ones stay silent, and a change to 8
    // logs again.
    if (warned_[kind] == index) return;
    warned_[kind] = index;
    world().log().warning("the car '" + gameObject().path() + "' has no " + what + " " + std::to_string(index) +
                          " saved under \"" + std::string(key) + "\"; it shows none");
}

// --- reflection ----------------------------------------------------------------

void ZandoriGame_Studio_PlayerCustomiz::reflect(Reflect<ZandoriGame_Studio_PlayerCustomiz>& r) {
    using P = ZandoriGame_Studio_PlayerCustomiz;
    r.field("playerID", &P::playerID)
        .field("defaultColor", &P::defaultColor)
        .field("tyres", &P::tyres)
        .field("spoilers", &P::spoilers)
        .field("decals", &P::decals)
        .field("activeTyresID", &P::activeTyresID)
        .field("activeSpoilerID", &P::activeSpoilerID)
        .field("activeDecalsID", &P::activeDecalsID)
        .method("checkTyres", &P::checkTyres)
        .method("checkSpoilers", &P::checkSpoilers)
        .method("checkDecals", &P::checkDecals)
        .method("updateTyres", &P::updateTyres)
        .method("updateSpoilers", &P::updateSpoilers)
        .method("updateDecals", &P::updateDecals)
        .method("buyTyres", &P::buyTyres)
        .method("buySpoilers", &P::buySpoilers)
        .method("buyDecals", &P::buyDecals);
}

}  // namespace zandori::game
