#pragma once
#include "engine/Slots.hpp"
#include "engine/World.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Toggle.hpp"
#include "game/drift/DriftEvent.hpp"

namespace zandori::game {

/// The drift mode's options screen: controller type, quality level, six
/// picture switches, the race's ghost and two volumes, each stored under its
/// key as it changes.
class OptionsManager : public Component {
public:
    static InstanceSlot<OptionsManager> _instance;
    /// The cached screen, or the first active one of the loaded scene.
    static OptionsManager* Instance();
    /// Raised after every change the screen stores.
    static DriftEvent<> OnOptionsChanged;

    Ref<Toggle> touch, tilt, joystick;
    Ref<Toggle> low, med, high;
    Ref<Toggle> bloom, lensflare, motionBlur, ambientOcclusion, antiAliasing, shadows;  // each may be empty
    Ref<Toggle> ghost;  // the best run's ghost in the race (on unless switched off); may be empty
    Ref<Slider> masterVolume, musicVolume;

    void OnEnable() override;

    void SetControllerType(Toggle* toggle);
    void SetQuality(Toggle* toggle);
    void SetMasterVolume(Slider* slider);
    void SetMusicVolume(Slider* slider);
    void SetLensFlare(Toggle* toggle);
    void SetBloom(Toggle* toggle);
    void SetMotionBlur(Toggle* toggle);
    void SetAO(Toggle* toggle);
    void SetAntiAliasing(Toggle* toggle);
    void SetShadows(Toggle* toggle);
    void SetGhost(Toggle* toggle);
    void QuitGame();

    static void reflect(Reflect<OptionsManager>& r);

private:
    void setSwitch(const char* key, Toggle* toggle);
    void setControllerToggles(bool onTouch, bool onTilt, bool onJoystick);
    /// A press on one toggle of a group: one that is on is only switched off;
    /// for one that is off, `pick` acts on its name and the change is announced.
    template <class Pick>
    void choose(Toggle* toggle, const char* handler, Pick&& pick);
    /// Handlers switch toggles whose change listeners may lead back to a
    /// handler; such a nested call is dropped instead of recursing.
    bool busy_ = false;
};

}  // namespace zandori::game
