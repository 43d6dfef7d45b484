/*
 * On start prepares a scene for play by switching on its environment, hiding the banner and saving
 * a flag; each missing object is skipped.
 */
#include "game/ads/rurivezivads.hpp"

#include "engine/prefs/PreferencesStore.hpp"
#include "game/ads/CallMyAds.hpp"
#include "game/ads/adsManager.hpp"

namespace zandori::game {

void rurivezivads::Start() {
    if (auto* env = ENV.get()) env->SetActive(true);
    if (auto* facade = CallMyAds::instance.get()) facade->HideBanner();
    world().prefs().SetInt("OneTimeBanner", 1);
}

void rurivezivads::pause() {
    // True selects the wait that still advances at time scale 0.
    if (auto* manager = adsManager::instance.get()) manager->showInterstitial_Pause(true);
}

void rurivezivads::reflect(Reflect<rurivezivads>& r) {
    r.field("ENV", &rurivezivads::ENV).method("pause", &rurivezivads::pause);
}

}  // namespace zandori::game
