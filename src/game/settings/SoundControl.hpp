#pragma once
#include <string>
#include <vector>

#include "engine/World.hpp"
#include "engine/scene/AudioSource.hpp"
#include "engine/ui/Slider.hpp"

namespace zandori::game {

/// Binds a slider to the volume of every source of this scene that plays one
/// clip, saved under "GlobalVolume"; at volume 0 those sources pause.
class SoundControl : public Component {
public:
    static constexpr const char* VolumeKey = "GlobalVolume";

    Ref<Slider> volumeSlider;
    std::string targetAudioClip;

    void Start() override;
    void UpdateVolume(float newVolume);

    static void reflect(Reflect<SoundControl>& r);

private:
    void ApplyVolumeToAudioSources(float targetVolume);

    std::vector<Ref<AudioSource>> audioSources;
};

}  // namespace zandori::game
