#pragma once
#include <cstdint>

#include "engine/Component.hpp"
#include "engine/GameObject.hpp"
#include "engine/Slots.hpp"
#include "engine/ui/ShownValue.hpp"

namespace zandori {
class Text;
class Slider;
}  // namespace zandori

namespace zandori::game {

/// A per-frame countdown with a bar, extended each time the player's car
/// reaches a time flag (its own trigger volume) or takes a time pickup. When
/// the time is up it switches an object on.
class TimerController : public Component {
public:
    /// The countdown of the current scene, for the time pickups: the last one created.
    static InstanceSlot<TimerController> instance;

    Ref<Text> timerText;
    Ref<Text> increaseText;       // the extension notice
    Ref<Text> increaseCountText;  // extensions so far
    Ref<GameObject> objectToEnable;  // on while the time is up
    Ref<Slider> timerSlider;      // remaining fraction of the starting time
    float initialTime = 60;
    float increaseTimeOnFlag = 12;
    float timerSpeedMultiplier = 1;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override;

    void IncreaseTime();
    void ClearIncreaseText();
    void UpdateTimerDisplay();
    void UpdateIncreaseCountDisplay();
    void UpdateSliderValue();

    float remainingTime() const { return currentTime; }
    int32_t extensions() const { return increaseCount; }
    static void reflect(Reflect<TimerController>& r);

private:
    float currentTime = 0;
    int32_t increaseCount = 0;
    ShownValue shownTime_;
};

}  // namespace zandori::game
