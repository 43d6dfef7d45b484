#pragma once
#include "engine/Slots.hpp"
#include "engine/World.hpp"
#include "engine/scene/FlareLayer.hpp"

namespace zandori::game {

/// On the camera: applies the lens-flare and shadow switches, now and whenever
/// the options change.
class ImageEffectsOptions : public Component {
public:
    static InstanceSlot<ImageEffectsOptions> _instance;
    static ImageEffectsOptions* Instance();

    Ref<FlareLayer> flareLayer;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OptionsManager_OnOptionsChanged();
    void Check();

    static void reflect(Reflect<ImageEffectsOptions>& r);
};

}  // namespace zandori::game
