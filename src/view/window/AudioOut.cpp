#include "view/window/AudioOut.hpp"

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace zandori::view {

namespace {

constexpr int kRate = 44100;
constexpr int kClickSamples = kRate / 40;  // 25 ms

// Mixes one mono buffer. Phase, noise and the rest of a click live in the Voice, so sound runs on
// smoothly from one buffer to the next.
void fill(void* user, Uint8* stream, int bytes) {
    auto& v = *static_cast<AudioOut::Voice*>(user);
    auto* out = reinterpret_cast<float*>(stream);
    const int n = bytes / static_cast<int>(sizeof(float));
    for (int i = 0; i < n; ++i) {
        float s = 0;
        if (v.engineHz > 0 && v.engineVolume > 0) {
            // Two close harmonics of a soft saw: an engine's hum, not a beep.
            v.phase += v.engineHz / kRate;
            // Keeps the phase in 0..1, so the saw stays within -1..1.
            if (v.phase >= 1) v.phase -= 1;
            const float saw = 2 * v.phase - 1;
            s += (0.6f * saw + 0.4f * std::sin(2 * 3.14159265f * v.phase * 2)) * 0.12f * v.engineVolume;
        }
        if (v.clickSamples > 0) {
            v.noise = v.noise * 1664525u + 1013904223u;
            // The top 23 bits fit a float exactly and are spread over -1..1. The squared decay
            // leaves a quarter of the loudness halfway through the click.
            const float white = static_cast<float>(v.noise >> 9) / static_cast<float>(1u << 23) * 2 - 1;
            const float decay = static_cast<float>(v.clickSamples) / kClickSamples;
            s += white * decay * decay * 0.35f;
            --v.clickSamples;
        }
        out[i] = s * v.master;
    }
}

}  // namespace

AudioOut::~AudioOut() {
    if (device_) SDL_CloseAudioDevice(device_);
}

namespace {

// Without a sound card or a sound server SDL still tries each of its drivers,
// and ALSA prints its complaints on the way: look first.
bool anySoundOutput() {
#ifdef __EMSCRIPTEN__
    // A page always has the browser's audio; it starts sounding once the
    // player first touches the page, as browsers ask.
    return true;
#endif
    namespace fs = std::filesystem;
    std::error_code ec;
    if (fs::exists("/dev/snd", ec)) return true;
    if (const char* server = std::getenv("PULSE_SERVER"); server && *server) return true;
    if (const char* driver = std::getenv("SDL_AUDIODRIVER"); driver && *driver) return true;
    if (const char* run = std::getenv("XDG_RUNTIME_DIR"); run && *run)
        for (const char* socket : {"pulse/native", "pipewire-0"})
            if (fs::exists(fs::path(run) / socket, ec)) return true;
    return false;
}

}  // namespace

bool AudioOut::open(std::string& error) {
    if (!anySoundOutput()) {
        error = "no sound device";
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = kRate;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 1024;
    want.callback = fill;
    want.userdata = &voice_;
    // Passing no place for an obtained format makes SDL convert for the hardware, so fill() can
    // count on mono floats at kRate.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (!device_) {
        error = SDL_GetError();
        return false;
    }
    // SDL opens devices paused; without this fill() is never called.
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void AudioOut::play(const SoundCues& c) {
    if (!device_) return;
    SDL_LockAudioDevice(device_);
    voice_.engineHz = c.engineHz;
    voice_.engineVolume = c.engineVolume;
    voice_.master = c.masterVolume;
    // Several cues in one frame make one click, and a new cue restarts a click still sounding.
    if (c.clicks > 0) voice_.clickSamples = kClickSamples;
    SDL_UnlockAudioDevice(device_);
}

}  // namespace zandori::view
