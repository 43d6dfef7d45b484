#include "game/data/AutoSaver.hpp"

#include "engine/prefs/PreferencesStore.hpp"

namespace zandori::game {

void AutoSaver::Start() { timer = saveInterval; }

void AutoSaver::Update() {
    timer -= Time::deltaTime();
    // A microsecond of slack: subtracting 1/30 fifteen times from 0.5 in floats
    // leaves 2e-8, and that must not cost the flush a whole frame.
    if (timer <= 1e-6f) {
        SaveData();
        timer = saveInterval;
    }
}

void AutoSaver::SaveData() {
    world().log().debug("Auto-saving data...");
    PreferencesStore& prefs = world().prefs();
    prefs.SetInt("PlayerLevel", 1);
    prefs.SetFloat("PlayerHealth", 1.0f);
    // A failed flush keeps every value; the next one tries again.
    if (FlushResult r = prefs.Flush(); !r.ok()) world().log().error("Auto-save failed: " + r.error);
}

void AutoSaver::reflect(Reflect<AutoSaver>& r) {
    r.field("saveInterval", &AutoSaver::saveInterval).method("SaveData", &AutoSaver::SaveData);
}

}  // namespace zandori::game
