#pragma once
#include "engine/Slots.hpp"
#include "engine/World.hpp"
#include "engine/scene/AudioSource.hpp"

namespace zandori::game {

/// The drift mode's music player: the first one survives scene loads and starts
/// the music a second after it is created; copies in later scenes remove
/// themselves. It follows the master and music volumes.
class ZEZ_Watermark : public Component {
public:
    static InstanceSlot<ZEZ_Watermark> instance;

    Ref<AudioSource> audioSource;
    float masterVolume = 1;
    float musicVolume = 1;
    float maxVolume = 1;  // ceiling of the music volume

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OptionsManager_OnOptionsChanged();
    void Check();
    TimedRoutine StartMusic();

    static void reflect(Reflect<ZEZ_Watermark>& r);
};

}  // namespace zandori::game
