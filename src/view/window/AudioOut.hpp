#pragma once
#include <string>

#include "view/AudioCues.hpp"

namespace zandori::view {

/// The speakers, through SDL's audio: a short click for each cue and a soft
/// engine hum. Silent, never failing, when there is no audio device.
class AudioOut {
public:
    AudioOut() = default;
    ~AudioOut();
    AudioOut(const AudioOut&) = delete;
    AudioOut& operator=(const AudioOut&) = delete;

    /// False with `error` set when no device opens; the game then plays on silently.
    bool open(std::string& error);
    void play(const SoundCues& cues);

    struct Voice {
        float engineHz = 0, engineVolume = 0, master = 0;
        float phase = 0;
        int clickSamples = 0;  // left of the click being played
        unsigned noise = 22222;
    };

private:
    unsigned device_ = 0;
    Voice voice_;
};

}  // namespace zandori::view
