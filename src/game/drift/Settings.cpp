/*
 * Gives the scoring its tuning values, from the data asset if it loads and from the built-in ones
 * otherwise.
 */
#include "game/drift/Settings.hpp"

#include "engine/World.hpp"

namespace zandori::game {

ProcessValue<const Settings*> Settings::cache_;
ProcessValue<bool> Settings::failed_;

const Settings* Settings::Instance() {
    // Once a load has failed, this returns null at once without trying the asset again.
    if (cache_.value || failed_.value) return cache_.value;
    World& world = World::current();
    try {
        cache_.value = world.loadResource<Settings>("Settings");
    } catch (const std::exception& e) {
        // Said once per run: the scoring asks every frame.
        failed_.value = true;
        world.log().error(std::string("No drift tuning: the data asset \"Settings\" could not be loaded (") + e.what() +
                          "); the built-in values are used");
    }
    return cache_.value;
}

const Settings& Settings::OrDefaults() {
    // Built once from the member initialisers, for example 3 seconds of driftTime and a
    // minimumCollision of 5, and kept for the whole run, so the returned reference stays valid.
    static const Settings defaults;
    const Settings* s = Instance();
    return s ? *s : defaults;
}

void Settings::reflect(RecordReflect<Settings>& r) {
    r.field("driftPointsMP", &Settings::driftPointsMP)
        .field("driftTime", &Settings::driftTime)
        .field("resetDriftPointsAfterCollision", &Settings::resetDriftPointsAfterCollision)
        .field("minimumCollision", &Settings::minimumCollision)
        .field("countingPointsAudioClip", &Settings::countingPointsAudioClip)
        .field("labelSlideAudioClip", &Settings::labelSlideAudioClip);
}

}  // namespace zandori::game
