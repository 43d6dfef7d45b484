#include "game/missions/TimerController.hpp"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/Physics.hpp"
#include "engine/Saturating.hpp"
#include "engine/Time.hpp"
#include "engine/World.hpp"
#include "engine/prefs/PreferencesStore.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "game/ads/CallMyAds.hpp"

namespace zandori::game {

InstanceSlot<TimerController> TimerController::instance;

namespace {
// One decimal place. The last frame of a countdown can leave a sliver below
// zero; it reads 0.0 rather than -0.0.
float shownTime(float v) { return std::fabs(v) < 0.05f ? 0.f : v; }

std::string oneDecimal(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", static_cast<double>(shownTime(v)));
    return buf;
}

// The tenths the text shows, rounded as the formatting rounds (to nearest,
// ties to even): a float times ten is exact in a double. Equal keys, equal texts.
double tenths(float v) { return std::nearbyint(static_cast<double>(shownTime(v)) * 10); }
}  // namespace

void TimerController::Awake() { instance = this; }

void TimerController::Start() {
    if (auto* ads = CallMyAds::instance.get()) ads->HideBanner();
    world().prefs().SetInt("OneTimeBanner", 1);
    currentTime = initialTime;
    UpdateTimerDisplay();
    UpdateIncreaseCountDisplay();
    UpdateSliderValue();
}

void TimerController::Update() {
    if (currentTime > 0) {
        currentTime -= Time::deltaTime() * timerSpeedMultiplier;
        UpdateTimerDisplay();
        UpdateSliderValue();
    } else {
        objectToEnable->SetActive(true);
    }
}

void TimerController::OnTriggerEnter(Collider& other) {
    if (other.gameObject().CompareTag("Player")) IncreaseTime();
}

void TimerController::IncreaseTime() {
    currentTime += increaseTimeOnFlag;
    increaseCount = saturatingAdd(increaseCount, 1);
    UpdateTimerDisplay();
    UpdateIncreaseCountDisplay();
    // The notice is a fixed text, whatever the scene sets the extension to.
    increaseText->text = "+12 Time";
    Invoke("ClearIncreaseText", 1);
}

void TimerController::ClearIncreaseText() { increaseText->text.clear(); }

void TimerController::UpdateTimerDisplay() {
    // Refreshed every frame, but the text changes only ten times a second.
    shownTime_.show(*timerText, tenths(currentTime), [&] { return oneDecimal(currentTime); });
}

void TimerController::UpdateIncreaseCountDisplay() { increaseCountText->text = std::to_string(increaseCount); }

void TimerController::UpdateSliderValue() {
    // A scene with no starting time shows an empty bar rather than dividing by zero.
    const float fraction = initialTime > 0 ? math::clamp01(currentTime / initialTime) : (currentTime > 0 ? 1.f : 0.f);
    timerSlider->SetValue(fraction);
}

void TimerController::reflect(Reflect<TimerController>& r) {
    r.field("timerText", &TimerController::timerText)
        .field("increaseText", &TimerController::increaseText)
        .field("increaseCountText", &TimerController::increaseCountText)
        .field("objectToEnable", &TimerController::objectToEnable)
        .field("timerSlider", &TimerController::timerSlider)
        .field("initialTime", &TimerController::initialTime)
        .field("increaseTimeOnFlag", &TimerController::increaseTimeOnFlag)
        .field("timerSpeedMultiplier", &TimerController::timerSpeedMultiplier)
        .method("IncreaseTime", &TimerController::IncreaseTime)
        .method("ClearIncreaseText", &TimerController::ClearIncreaseText)
        .method("UpdateTimerDisplay", &TimerController::UpdateTimerDisplay)
        .method("UpdateIncreaseCountDisplay", &TimerController::UpdateIncreaseCountDisplay)
        .method("UpdateSliderValue", &TimerController::UpdateSliderValue);
}

}  // namespace zandori::game
