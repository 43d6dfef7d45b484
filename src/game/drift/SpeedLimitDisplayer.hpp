#pragma once
#include "engine/Slots.hpp"
#include "engine/World.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"

namespace zandori::game {

class PlayerManager;

/// The HUD panel of the no-drift zones: the zone's target speed, the car's
/// speed, and a bar that fills and turns from red to green as the car gets up
/// to the target.
class SpeedLimitDisplayer : public Component {
public:
    static InstanceSlot<SpeedLimitDisplayer> _instance;
    static SpeedLimitDisplayer* Instance();

    Ref<PlayerManager> player;  // kept after the exit
    Ref<GameObject> content;
    Ref<Slider> speedLimitSlider;
    Ref<Text> currentSpeedText;
    Ref<Text> targetSpeedText;
    ColorBlock colorb;
    float targetSpeed = 0;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void NoDriftZone_OnRedZoneEntered(PlayerManager* _player, float _targetSpeed);
    void NoDriftZone_OnRedZoneExited(PlayerManager* player);
    void ShowSlider(float sliderValue);
    void CloseInfo();
    TimedRoutine CloseInfoDelayed();

    static void reflect(Reflect<SpeedLimitDisplayer>& r);
};

}  // namespace zandori::game
