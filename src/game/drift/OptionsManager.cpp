/*
 * Links the options panel's widgets to the stored options. OnEnable carries the stored values to
 * the widgets without notifying; the handlers go the other way, writing the new value first and
 * then raising OnOptionsChanged. The event carries no values, so its listeners read the options
 * for themselves. The controller and quality toggles form two groups that pass through choose,
 * while the separate switches share setSwitch.
 */
#include "game/drift/OptionsManager.hpp"

#include "engine/prefs/PreferencesStore.hpp"
#include "game/drift/DriftGhost.hpp"
#include "packages/vehicle/VehiclePrefs.hpp"
#include "packages/vehicle/VehicleSettings.hpp"

namespace zandori::game {

using vehicle::VehiclePrefs;

InstanceSlot<OptionsManager> OptionsManager::_instance;
DriftEvent<> OptionsManager::OnOptionsChanged;

// Looks through the scene only while the slot is empty; null when there is no options panel to
// find.
OptionsManager* OptionsManager::Instance() {
    if (!_instance.get()) _instance = World::current().FindObjectOfType<OptionsManager>();
    return _instance.get();
}

namespace {

// Marks a stretch of code as running for as long as the object lives. Only the guard that found
// the flag clear resets it, so a nested one cannot end the outer stretch early, and the destructor
// resets it even when an exception leaves the stretch.
class Guard {
public:
    // entered_ takes the old state of the flag before the body raises it; this relies on the
    // initialisers running ahead of the body.
    explicit Guard(bool& flag) : flag_(flag), entered_(!flag) { flag_ = true; }
    ~Guard() {
        if (entered_) flag_ = false;
    }
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;
    bool nested() const { return !entered_; }

private:
    bool& flag_;
    bool entered_;
};

// A toggle that is not assigned is passed over, so a panel may leave one out.
void show(const Ref<Toggle>& t, bool on) {
    if (Toggle* toggle = t.get()) toggle->SetIsOnWithoutNotify(on);
}

}  // namespace

void OptionsManager::OnEnable() {
    // Showing the stored state stores nothing: the widgets are set quietly.
    PreferencesStore& prefs = world().prefs();
    // An unset key counts as 0, the touch controls. A stored 2 matches no case and leaves the
    // three toggles as they were.
    switch (prefs.GetInt("ControllerType", 0)) {
        case 0: show(touch, true), show(tilt, false), show(joystick, false); break;
        case 1: show(touch, false), show(tilt, true), show(joystick, false); break;
        case 3: show(touch, false), show(tilt, false), show(joystick, true); break;
        default: break;  // the steering wheel has no toggle here
    }
    // The quality is read from the render settings in force, not from the preferences; SetQuality
    // writes it to the same place. A level outside 0 to 2 changes no toggle.
    switch (world().render().qualityLevel) {
        case 0: show(low, true), show(high, false), show(med, false); break;
        case 1: show(low, false), show(high, false), show(med, true); break;
        case 2: show(low, false), show(high, true), show(med, false); break;
        default: break;
    }
    // The second argument is what a player who never used the switch sees: lens flare and ghost
    // on, the other switches off.
    show(lensflare, VehiclePrefs::GetBool("LensFlare", true));
    show(bloom, VehiclePrefs::GetBool("Bloom", false));
    show(motionBlur, VehiclePrefs::GetBool("MotionBlur", false));
    show(ambientOcclusion, VehiclePrefs::GetBool("AO", false));
    show(antiAliasing, VehiclePrefs::GetBool("AntiAliasing", false));
    show(shadows, VehiclePrefs::GetBool("Shadows", false));
    // The key comes from DriftGhost, so the panel and the ghost cannot drift apart over its
    // spelling.
    show(ghost, VehiclePrefs::GetBool(DriftGhost::kOptionKey, true));
    masterVolume->SetValueWithoutNotify(prefs.GetFloat("MasterVolume", 1.0f));
    musicVolume->SetValueWithoutNotify(prefs.GetFloat("MusicVolume", 1.0f));
}

// Uses the notifying setter, so a toggle changed here may call its handler again. It is called
// from inside choose, whose guard makes that call return at once.
void OptionsManager::setControllerToggles(bool onTouch, bool onTilt, bool onJoystick) {
    touch->SetIsOn(onTouch);
    tilt->SetIsOn(onTilt);
    joystick->SetIsOn(onJoystick);
}

template <class Pick>
void OptionsManager::choose(Toggle* toggle, const char* handler, Pick&& pick) {
    // One flag serves both groups. It stays raised through pick and the event, so a toggle handler
    // called in the meantime returns before it looks at its argument or stores anything.
    Guard guard(busy_);
    if (guard.nested()) return;
    if (!toggle) throw SceneDataError(std::string(handler) + " needs the toggle that changed");
    if (toggle->isOn) {
        toggle->SetIsOn(false);
        return;
    }
    // The choice is told by the name of the toggle's scene object, so renaming that object cuts it
    // off from its option.
    pick(toggle->gameObject().name());
    OnOptionsChanged.invoke();
}

void OptionsManager::SetControllerType(Toggle* toggle) {
    choose(toggle, "SetControllerType", [this](const std::string& name) {
        int type = -1;
        if (name == "Touchscreen") type = 0;
        else if (name == "Accelerometer") type = 1;
        else if (name == "SteeringWheel") type = 2;
        else if (name == "Joystick") type = 3;
        // An unknown name leaves only this lambda: nothing is stored, but choose still raises the
        // event.
        if (type < 0) return;
        world().prefs().SetInt("ControllerType", type);
        // The number goes both to the preferences, where OnEnable finds it next time, and to the
        // live vehicle settings. The cast needs MobileController to keep the same numbering.
        vehicle::VehicleSettings::Instance().mobileControllerType = static_cast<vehicle::MobileController>(type);
        if (type == 0) setControllerToggles(true, false, false);
        if (type == 1) setControllerToggles(false, true, false);
        if (type == 3) setControllerToggles(false, false, true);
    });
}

// Names map to the levels OnEnable turns back into toggles: "Medium" gives 1, which shows med. The
// level is set in the render settings only, with no preference written here.
void OptionsManager::SetQuality(Toggle* toggle) {
    choose(toggle, "SetQuality", [this](const std::string& name) {
        RenderSettings& render = world().render();
        if (name == "Low") {
            render.qualityLevel = 0;
            high->SetIsOn(false);
            med->SetIsOn(false);
        } else if (name == "Medium") {
            render.qualityLevel = 1;
            low->SetIsOn(false);
            high->SetIsOn(false);
        } else if (name == "High") {
            render.qualityLevel = 2;
            low->SetIsOn(false);
            med->SetIsOn(false);
        }
    });
}

// Stores the slider's value as it stands. The write comes before the event, since a listener that
// reads the preference must find the new volume.
void OptionsManager::SetMasterVolume(Slider* slider) {
    if (!slider) throw SceneDataError("SetMasterVolume needs its slider");
    world().prefs().SetFloat("MasterVolume", slider->value);
    OnOptionsChanged.invoke();
}

void OptionsManager::SetMusicVolume(Slider* slider) {
    if (!slider) throw SceneDataError("SetMusicVolume needs its slider");
    world().prefs().SetFloat("MusicVolume", slider->value);
    OnOptionsChanged.invoke();
}

// The toggle already holds its new state when it arrives, so that state is stored as it is. A
// missing toggle throws before anything is written or announced.
void OptionsManager::setSwitch(const char* key, Toggle* toggle) {
    if (!toggle) throw SceneDataError(std::string("the switch \"") + key + "\" needs its toggle");
    VehiclePrefs::SetBool(key, toggle->isOn);
    OnOptionsChanged.invoke();
}

// Each key must match the one OnEnable reads, or the switch would show its default again when the
// panel next opens. The ambient occlusion key is the short "AO".
void OptionsManager::SetLensFlare(Toggle* toggle) { setSwitch("LensFlare", toggle); }
void OptionsManager::SetBloom(Toggle* toggle) { setSwitch("Bloom", toggle); }
void OptionsManager::SetMotionBlur(Toggle* toggle) { setSwitch("MotionBlur", toggle); }
void OptionsManager::SetAO(Toggle* toggle) { setSwitch("AO", toggle); }
void OptionsManager::SetAntiAliasing(Toggle* toggle) { setSwitch("AntiAliasing", toggle); }
void OptionsManager::SetShadows(Toggle* toggle) { setSwitch("Shadows", toggle); }
void OptionsManager::SetGhost(Toggle* toggle) { setSwitch(DriftGhost::kOptionKey, toggle); }

void OptionsManager::QuitGame() { world().device().Quit(); }

// The helpers choose, setSwitch and setControllerToggles are not listed, so by name only the
// handlers and QuitGame can be called.
void OptionsManager::reflect(Reflect<OptionsManager>& r) {
    r.field("touch", &OptionsManager::touch)
        .field("tilt", &OptionsManager::tilt)
        .field("joystick", &OptionsManager::joystick)
        .field("low", &OptionsManager::low)
        .field("med", &OptionsManager::med)
        .field("high", &OptionsManager::high)
        .field("bloom", &OptionsManager::bloom)
        .field("lensflare", &OptionsManager::lensflare)
        .field("motionBlur", &OptionsManager::motionBlur)
        .field("ambientOcclusion", &OptionsManager::ambientOcclusion)
        .field("antiAliasing", &OptionsManager::antiAliasing)
        .field("shadows", &OptionsManager::shadows)
        .field("ghost", &OptionsManager::ghost)
        .field("masterVolume", &OptionsManager::masterVolume)
        .field("musicVolume", &OptionsManager::musicVolume)
        .method("SetControllerType", &OptionsManager::SetControllerType)
        .method("SetQuality", &OptionsManager::SetQuality)
        .method("SetMasterVolume", &OptionsManager::SetMasterVolume)
        .method("SetMusicVolume", &OptionsManager::SetMusicVolume)
        .method("SetLensFlare", &OptionsManager::SetLensFlare)
        .method("SetBloom", &OptionsManager::SetBloom)
        .method("SetMotionBlur", &OptionsManager::SetMotionBlur)
        .method("SetAO", &OptionsManager::SetAO)
        .method("SetAntiAliasing", &OptionsManager::SetAntiAliasing)
        .method("SetShadows", &OptionsManager::SetShadows)
        .method("SetGhost", &OptionsManager::SetGhost)
        .method("QuitGame", &OptionsManager::QuitGame);
}

}  // namespace zandori::game
