#pragma once
#include <string>

#include "engine/Component.hpp"

namespace zandori {

/// A sound emitter. Clips are known by name only; a clip has no length here, so
/// a started sound plays until it is stopped or paused.
class AudioSource : public Component {
public:
    std::string clip;
    float volume = 1;  // 0..1
    float pitch = 1;
    bool loop = false;
    bool playOnAwake = true;  // starts whenever the source becomes active
    bool ignoreListenerPause = false;  // keeps playing while the global listener is paused

    /// Starts the clip from the beginning, or resumes it when paused. A source
    /// without a clip stays silent; a disabled one refuses with a warning.
    void Play();
    /// Plays a clip once over whatever the source plays. Every call is counted
    /// on the listener by clip, whatever state the source is in.
    void PlayOneShot(const std::string& clip);
    void PlayOneShot(const std::string& clip, float volumeScale);
    void Stop();
    void Pause();
    void UnPause();
    /// Sounding right now: started, not paused, and not held by a paused
    /// listener (unless the source ignores the listener's pause).
    bool isPlaying() const;
    bool isPaused() const { return state_ == State::Paused; }
    void setVolume(float v);
    /// How often the clip was started from its beginning (resuming is not a start).
    int starts() const { return starts_; }

    void OnEnable() override;
    void OnDisable() override;

    static void reflect(Reflect<AudioSource>& r);

private:
    enum class State { Stopped, Playing, Paused };
    State state_ = State::Stopped;
    int starts_ = 0;
};

}  // namespace zandori
