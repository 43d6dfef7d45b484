#include "game/settings/SoundControl.hpp"

#include "engine/prefs/PreferencesStore.hpp"

namespace zandori::game {

void SoundControl::Start() {
    // Only the sources there now; ones that appear later keep their own volume.
    for (AudioSource* source : world().FindObjectsOfType<AudioSource>())
        if (source->enabled()) audioSources.emplace_back(source);
    const float volume = world().prefs().GetFloat(VolumeKey, 1.0f);
    volumeSlider->SetValue(volume);
    ApplyVolumeToAudioSources(volume);
    volumeSlider->onValueChanged.AddListener([self = Ref<SoundControl>(this)](float v) {
        if (auto* c = self.get()) c->UpdateVolume(v);
    });
}

void SoundControl::UpdateVolume(float newVolume) {
    world().prefs().SetFloat(VolumeKey, newVolume);
    ApplyVolumeToAudioSources(newVolume);
}

void SoundControl::ApplyVolumeToAudioSources(float targetVolume) {
    for (const Ref<AudioSource>& ref : audioSources) {
        AudioSource* source = ref.get();
        if (!source || source->clip != targetAudioClip) continue;
        source->setVolume(targetVolume);
        // Silent means paused, so turning it back up carries on where it was.
        if (targetVolume <= 0)
            source->Pause();
        else if (!source->isPlaying())
            source->Play();
    }
}

void SoundControl::reflect(Reflect<SoundControl>& r) {
    r.field("volumeSlider", &SoundControl::volumeSlider)
        .field("targetAudioClip", &SoundControl::targetAudioClip)
        .method("UpdateVolume", &SoundControl::UpdateVolume);
}

}  // namespace zandori::game
