/*
 * Drives the speed panel from the no-drift zones' two events, which it listens to only between
 * OnEnable and OnDisable. An entry stores the car and its target speed and opens the panel; Update
 * then turns the two speeds into a bar value, a colour and a text each frame. An exit closes the
 * panel but leaves the car and target in place.
 */
#include "game/drift/SpeedLimitDisplayer.hpp"

#include <algorithm>

#include "game/drift/DriftSupport.hpp"
#include "game/drift/NoDriftZone.hpp"
#include "game/drift/PlayerManager.hpp"

namespace zandori::game {

InstanceSlot<SpeedLimitDisplayer> SpeedLimitDisplayer::_instance;

SpeedLimitDisplayer* SpeedLimitDisplayer::Instance() {
    if (!_instance.get()) _instance = World::current().FindObjectOfType<SpeedLimitDisplayer>();
    return _instance.get();
}

void SpeedLimitDisplayer::OnEnable() {
    // Copies the slider's whole colour block, because Update changes one colour in it and writes
    // the whole block back; without the copy the other colours would be replaced by those held in
    // colorb.
    if (Slider* s = speedLimitSlider.get()) colorb = s->colors;
    NoDriftZone::OnSpeedLimitEntered.add<SpeedLimitDisplayer, &SpeedLimitDisplayer::NoDriftZone_OnRedZoneEntered>(this);
    NoDriftZone::OnSpeedLimitExited.add<SpeedLimitDisplayer, &SpeedLimitDisplayer::NoDriftZone_OnRedZoneExited>(this);
}

// Each removal names the same object and method as its add in OnEnable, so the two lists must be
// changed together.
void SpeedLimitDisplayer::OnDisable() {
    NoDriftZone::OnSpeedLimitEntered.remove<SpeedLimitDisplayer, &SpeedLimitDisplayer::NoDriftZone_OnRedZoneEntered>(this);
    NoDriftZone::OnSpeedLimitExited.remove<SpeedLimitDisplayer, &SpeedLimitDisplayer::NoDriftZone_OnRedZoneExited>(this);
}

void SpeedLimitDisplayer::NoDriftZone_OnRedZoneEntered(PlayerManager* _player, float _targetSpeed) {
    player = _player;
    targetSpeed = _targetSpeed;
    targetSpeedText->text = formatGeneral(targetSpeed);
    // This raw speed is only a first value: Update replaces it with a ratio from 0 to 1.
    ShowSlider(targetSpeed);
}

void SpeedLimitDisplayer::ShowSlider(float sliderValue) {
    content->SetActive(true);
    speedLimitSlider->SetValue(sliderValue);
}

void SpeedLimitDisplayer::NoDriftZone_OnRedZoneExited(PlayerManager*) {
    content->SetActive(false);
    speedLimitSlider->SetValue(0);
}

void SpeedLimitDisplayer::CloseInfo() { content->SetActive(false); }

TimedRoutine SpeedLimitDisplayer::CloseInfoDelayed() {
    co_await Seconds{3};
    content->SetActive(false);
}

void SpeedLimitDisplayer::Update() {
    PlayerManager* p = player.get();
    Slider* slider = speedLimitSlider.get();
    // Before the first zone entry there may be no car, and then the panel is left untouched.
    if (!p || !slider) return;
    // A zone whose target is exactly 0 is met by any speed (a full bar); a
    // negative target never is (an empty bar), whatever way the car goes.
    const float t = targetSpeed > 0    ? std::clamp(p->speed / targetSpeed, 0.0f, 1.0f)
                    : targetSpeed == 0 ? 1.0f
                                       : 0.0f;
    slider->SetValue(t);
    // Read back from the slider, so the colour follows the value it really holds. At 0.25 the
    // colour is red 0.75 and green 0.25; at 1 it is pure green.
    const float v = slider->value;
    colorb.disabledColor = Color{1 + (0 - 1) * v, 0 + (1 - 0) * v, 0, 1};
    slider->colors = colorb;
    currentSpeedText->text = formatF0(p->speed);
}

void SpeedLimitDisplayer::reflect(Reflect<SpeedLimitDisplayer>& r) {
    r.field("player", &SpeedLimitDisplayer::player)
        .field("content", &SpeedLimitDisplayer::content)
        .field("speedLimitSlider", &SpeedLimitDisplayer::speedLimitSlider)
        .field("currentSpeedText", &SpeedLimitDisplayer::currentSpeedText)
        .field("targetSpeedText", &SpeedLimitDisplayer::targetSpeedText)
        .field("colorb", &SpeedLimitDisplayer::colorb)
        .field("targetSpeed", &SpeedLimitDisplayer::targetSpeed)
        .method("ShowSlider", &SpeedLimitDisplayer::ShowSlider)
        .method("CloseInfo", &SpeedLimitDisplayer::CloseInfo)
        .method("CloseInfoDelayed", &SpeedLimitDisplayer::CloseInfoDelayed)
        .method("NoDriftZone_OnRedZoneExited", &SpeedLimitDisplayer::NoDriftZone_OnRedZoneExited);
}

}  // namespace zandori::game
