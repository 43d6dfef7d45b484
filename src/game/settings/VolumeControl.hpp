#pragma once
#include "engine/Slots.hpp"
#include "engine/World.hpp"
#include "engine/ui/Slider.hpp"

namespace zandori::game {

/// Binds a slider to the global listener volume, saved under "MasterVolume".
/// The first one created survives scene loads; later copies remove themselves.
class VolumeControl : public Component {
public:
    /// The first volume control created.
    static InstanceSlot<VolumeControl> instance;

    Ref<Slider> slider;

    void Awake() override;
    void Start() override;
    void UpdateMasterVolume(float volume);

    static void reflect(Reflect<VolumeControl>& r);
};

}  // namespace zandori::game
