/*
 * Keeps one music source alive across scenes and applies the saved volumes to it. Start settles
 * which instance stays, sets the volumes and schedules playback. Later option changes arrive
 * through the event and run the same Check.
 */
#include "game/drift/ZEZ_Watermark.hpp"

#include "engine/prefs/PreferencesStore.hpp"
#include "game/drift/OptionsManager.hpp"

namespace zandori::game {

InstanceSlot<ZEZ_Watermark> ZEZ_Watermark::instance;

void ZEZ_Watermark::Start() {
    // A duplicate must leave here, before it takes the slot, marks itself persistent or starts a
    // second track.
    if (instance.get() && instance.get() != this) {
        world().Destroy(gameObject());
        return;
    }
    instance = this;
    world().DontDestroyOnLoad(gameObject());
    audioSource = gameObject().GetComponent<AudioSource>();
    // The race's pause silences the world, not the music.
    audioSource->ignoreListenerPause = true;
    // Volumes are set before the delayed start, so the first notes already play at the saved
    // level.
    Check();
    StartCoroutine(StartMusic());
}

void ZEZ_Watermark::OnEnable() {
    OptionsManager::OnOptionsChanged.add<ZEZ_Watermark, &ZEZ_Watermark::OptionsManager_OnOptionsChanged>(this);
}

void ZEZ_Watermark::OnDisable() {
    OptionsManager::OnOptionsChanged.remove<ZEZ_Watermark, &ZEZ_Watermark::OptionsManager_OnOptionsChanged>(this);
}

void ZEZ_Watermark::OptionsManager_OnOptionsChanged() { Check(); }

void ZEZ_Watermark::Check() {
    // An options change may come before this player's first frame.
    if (!audioSource.get()) audioSource = gameObject().GetComponent<AudioSource>();
    const PreferencesStore& prefs = world().prefs();
    masterVolume = prefs.GetFloat("MasterVolume", 1.0f);
    musicVolume = prefs.GetFloat("MusicVolume", 1.0f);
    world().audio().volume = masterVolume;
    // With maxVolume 0.8 and musicVolume 0.5 the source gets 0.4. The master volume is left out
    // because it is applied to the world's audio above.
    audioSource->setVolume(maxVolume * musicVolume);
}

TimedRoutine ZEZ_Watermark::StartMusic() {
    co_await Seconds{1};
    audioSource->Play();
}

void ZEZ_Watermark::reflect(Reflect<ZEZ_Watermark>& r) {
    r.field("audioSource", &ZEZ_Watermark::audioSource)
        .field("masterVolume", &ZEZ_Watermark::masterVolume)
        .field("musicVolume", &ZEZ_Watermark::musicVolume)
        .field("maxVolume", &ZEZ_Watermark::maxVolume)
        .method("Check", &ZEZ_Watermark::Check)
        .method("OptionsManager_OnOptionsChanged", &ZEZ_Watermark::OptionsManager_OnOptionsChanged)
        .method("StartMusic", &ZEZ_Watermark::StartMusic);
}

}  // namespace zandori::game
