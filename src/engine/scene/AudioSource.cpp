/*
 * Keeps one source's stopped, playing or paused state and counts its starts. Play(), Pause() and
 * UnPause() move between the states, and disabling the source resets it to stopped. One-shots
 * bypass that state and are only counted in the world's audio().
 */
#include "engine/scene/AudioSource.hpp"

#include "engine/World.hpp"

namespace zandori {

void AudioSource::Play() {
    if (!isActiveAndEnabled()) {
        world().log().warning(gameObject().path() + " (AudioSource): cannot play a disabled audio source");
        return;
    }
    if (clip.empty()) return;
    // Only a resume skips the count: play, pause, play gives 1, while play, play gives 2.
    if (state_ != State::Paused) ++starts_;
    state_ = State::Playing;
}

void AudioSource::PlayOneShot(const std::string& oneShot) { PlayOneShot(oneShot, 1); }

void AudioSource::PlayOneShot(const std::string& oneShot, float /*volumeScale*/) {
    if (oneShot.empty()) {
        world().log().error(gameObject().path() + " (AudioSource): PlayOneShot was called without a clip");
        return;
    }
    world().audio().countPlayOnce(oneShot);
}

void AudioSource::Stop() { state_ = State::Stopped; }

void AudioSource::Pause() {
    // A stopped source must stay stopped, or the next Play() would pass for a resume and go
    // uncounted.
    if (state_ == State::Playing) state_ = State::Paused;
}

void AudioSource::UnPause() {
    if (state_ == State::Paused) state_ = State::Playing;
}

bool AudioSource::isPlaying() const {
    if (state_ != State::Playing) return false;
    // The listener's pause is read on each call and leaves state_ alone, so lifting it needs no
    // UnPause().
    return ignoreListenerPause || !world().audio().pause;
}

void AudioSource::setVolume(float v) { volume = math::clamp01(v); }

void AudioSource::OnEnable() {
    // OnDisable() left state_ at Stopped, so this counts as a new start even if the source was
    // paused before.
    if (playOnAwake) Play();
}

// Switching a source off silences it; coming back it starts over (if it plays on awake).
void AudioSource::OnDisable() { state_ = State::Stopped; }

void AudioSource::reflect(Reflect<AudioSource>& r) {
    r.field("clip", &AudioSource::clip)
        .field("volume", &AudioSource::volume)
        .field("pitch", &AudioSource::pitch)
        .field("loop", &AudioSource::loop)
        .field("playOnAwake", &AudioSource::playOnAwake)
        .field("ignoreListenerPause", &AudioSource::ignoreListenerPause)
        .method("Play", &AudioSource::Play)
        .method("Stop", &AudioSource::Stop)
        .method("Pause", &AudioSource::Pause)
        .method("UnPause", &AudioSource::UnPause)
        .method("PlayOneShot", static_cast<void (AudioSource::*)(const std::string&)>(&AudioSource::PlayOneShot));
}

}  // namespace zandori
