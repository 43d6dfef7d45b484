/*
 * Drives the options screen by calling its handlers directly and checks what the widgets show,
 * what lands in the preference store and how often the change event fires. The fixture builds the
 * screen inactive; a test may prepare the store, then activates the screen so that it fills its
 * widgets. Later tests place a camera and a music source beside the screen and watch both follow
 * the settings. The last one loads two scenes in turn to see which music player is left.
 */
#include <gtest/gtest.h>

#include "game/GameTestSupport.hpp"
#include "engine/scene/AudioSource.hpp"
#include "engine/scene/FlareLayer.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Toggle.hpp"
#include "game/drift/ImageEffectsOptions.hpp"
#include "game/drift/OptionsManager.hpp"
#include "game/drift/ZEZ_Watermark.hpp"
#include "packages/vehicle/VehicleSettings.hpp"

namespace zandori::game {
namespace {

using testing::WorldTest;

// `screen` and `changes` belong to the latest make() call. toggle() parents its object under
// `screen`, which is null until then, so make() has to run before a test asks for toggles of its
// own.
class Options : public WorldTest {
protected:
    Toggle& toggle(const std::string& name, bool on = false) {
        auto& t = world.createObject(name, &screen->transform()).AddComponent<Toggle>();
        t.isOn = on;
        return t;
    }
    /// A screen with every widget; the toggles start as `initial` says.
    OptionsManager& make(bool initial = false) {
        screen = &world.createObject("Options");
        // Wired while inactive, so the manager fills its widgets when a test activates the screen.
        // Until then a test can upset toggles and sliders or add the ghost toggle.
        screen->SetActive(false);
        auto& m = screen->AddComponent<OptionsManager>();
        m.touch = toggle("Touchscreen", initial);
        m.tilt = toggle("Accelerometer", initial);
        m.joystick = toggle("Joystick", initial);
        m.low = toggle("Low", initial);
        m.med = toggle("Medium", initial);
        m.high = toggle("High", initial);
        m.lensflare = toggle("LensFlare", initial);
        m.bloom = toggle("Bloom", initial);
        m.shadows = toggle("Shadows", initial);
        m.masterVolume = world.createObject("Master", &screen->transform()).AddComponent<Slider>();
        m.musicVolume = world.createObject("Music", &screen->transform()).AddComponent<Slider>();
        changes = 0;
        OptionsManager::OnOptionsChanged.listen([this] { ++changes; });
        return m;
    }
    // One digit per toggle in a fixed order: three controllers, three quality levels, then flare,
    // bloom and shadows. Tilt, high and flare on would read "010001100". Tests cut out a group
    // with substr(0, 3) or substr(3, 3).
    std::string states(const OptionsManager& m) {
        std::string s;
        for (const Ref<Toggle>* t : {&m.touch, &m.tilt, &m.joystick, &m.low, &m.med, &m.high, &m.lensflare, &m.bloom,
                                     &m.shadows})
            s += t->get()->isOn ? '1' : '0';
        return s;
    }
    GameObject* screen = nullptr;
    int changes = 0;
};

TEST_F(Options, OnAFreshStoreTheScreenShowsTheDefaultsAndStoresNothing) {
    auto& m = make(true);
    m.masterVolume->value = 0.2f;
    screen->SetActive(true);
    //                   touch tilt joy  low med high  flare bloom shadows
    EXPECT_EQ(states(m), "1" "0" "0" "0" "0" "1" "1" "0" "0");
    EXPECT_FLOAT_EQ(m.masterVolume->value, 1);
    EXPECT_FLOAT_EQ(m.musicVolume->value, 1);
    EXPECT_TRUE(prefs().entries().empty());
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(OptionsManager::Instance(), &m);
}

TEST_F(Options, TheScreenShowsWhatIsStored) {
    struct Case {
        int controller;
        int quality;
        const char* shown;
    };
    // Controller 1 is tilt and 3 joystick; quality 0, 1 and 2 are low, medium and high. A value
    // with no toggle leaves its group as it was, here all on: controllers 2 and 9 and quality 7
    // give "111". So {9, 2} reads "111" then "001".
    for (const Case& c : {Case{1, 0, "010100"}, Case{3, 1, "001010"}, Case{2, 7, "111111"}, Case{9, 2, "111001"}}) {
        prefs().SetInt("ControllerType", c.controller);
        world.render().qualityLevel = c.quality;
        prefs().SetInt("LensFlare", 2);  // only exactly 1 is on
        prefs().SetInt("Bloom", 1);
        prefs().SetFloat("MusicVolume", 0.25f);
        auto& m = make(true);
        screen->SetActive(true);
        // The fixed tail "010" is flare off because 2 is stored, bloom on, and shadows off because
        // nothing was stored for them.
        EXPECT_EQ(states(m), std::string(c.shown) + "010") << c.controller << " " << c.quality;
        EXPECT_FLOAT_EQ(m.musicVolume->value, 0.25f);
        world.DestroyImmediate(*screen);
    }
}

TEST_F(Options, ChoosingAControllerStoresItTellsTheCarPackageAndSwitchesTheGroup) {
    auto& m = make();
    screen->SetActive(true);
    m.SetControllerType(m.tilt.get());
    EXPECT_EQ(prefs().GetInt("ControllerType", -1), 1);
    EXPECT_EQ(vehicle::VehicleSettings::Instance().mobileControllerType, vehicle::MobileController::Gyro);
    EXPECT_EQ(states(m).substr(0, 3), "010");
    EXPECT_EQ(changes, 1);

    m.SetControllerType(m.joystick.get());
    EXPECT_EQ(prefs().GetInt("ControllerType", -1), 3);
    EXPECT_EQ(states(m).substr(0, 3), "001");

    // Pressing the toggle that is on only switches it off.
    m.SetControllerType(m.joystick.get());
    EXPECT_FALSE(m.joystick->isOn);
    EXPECT_EQ(prefs().GetInt("ControllerType", -1), 3);
    EXPECT_EQ(changes, 2);

    // This toggle and the odd one below are not among the manager's fields, so the object's name
    // is what identifies them. The group shows "000" because the second press had already switched
    // the joystick off.
    auto& wheel = toggle("SteeringWheel");
    m.SetControllerType(&wheel);
    EXPECT_EQ(prefs().GetInt("ControllerType", -1), 2);
    EXPECT_EQ(vehicle::VehicleSettings::Instance().mobileControllerType, vehicle::MobileController::SteeringWheel);
    EXPECT_EQ(states(m).substr(0, 3), "000") << "no toggle for the wheel: the group stays";

    auto& odd = toggle("Keyboard");
    m.SetControllerType(&odd);
    EXPECT_EQ(prefs().GetInt("ControllerType", -1), 2);
    EXPECT_EQ(changes, 4) << "an unknown toggle still announces a change";
}

TEST_F(Options, ToggleListenersThatLeadBackToTheHandlerDoNotRecurse) {
    auto& m = make();
    screen->SetActive(true);
    // Each listener passes its toggle back to the handler. If such a nested call were carried out,
    // it would find tilt already on and switch it off, leaving "000", or announce a second change.
    for (Toggle* t : {m.touch.get(), m.tilt.get(), m.joystick.get()})
        t->onValueChanged.AddListener([&m, t](bool) { m.SetControllerType(t); });
    m.SetControllerType(m.tilt.get());
    EXPECT_EQ(states(m).substr(0, 3), "010");
    EXPECT_EQ(prefs().GetInt("ControllerType", -1), 1);
    EXPECT_EQ(changes, 1);
}

TEST_F(Options, QualityAndSwitchesAndVolumes) {
    auto& m = make();
    screen->SetActive(true);
    m.high->isOn = true;
    m.SetQuality(m.low.get());
    EXPECT_EQ(world.render().qualityLevel, 0);
    EXPECT_EQ(states(m).substr(3, 3), "000") << "the chosen toggle is not switched on here; the others go off";
    m.SetQuality(m.med.get());
    EXPECT_EQ(world.render().qualityLevel, 1);
    // Switched on by hand because SetQuality does not do it. The next call then counts as pressing
    // the active choice: the toggle goes off, level 1 stays and nothing is announced, so `changes`
    // remains 2.
    m.med->isOn = true;
    m.SetQuality(m.med.get());
    EXPECT_FALSE(m.med->isOn);
    EXPECT_EQ(world.render().qualityLevel, 1);
    EXPECT_EQ(changes, 2);

    m.bloom->isOn = true;
    m.lensflare->isOn = false;
    m.SetBloom(m.bloom.get());
    m.SetLensFlare(m.lensflare.get());
    EXPECT_EQ(prefs().GetInt("Bloom", -1), 1);
    EXPECT_EQ(prefs().GetInt("LensFlare", -1), 0);
    // One toggle named "Any" serves four handlers: the key comes from the method, not from the
    // toggle.
    Toggle& plain = toggle("Any", true);
    m.SetMotionBlur(&plain);
    m.SetAO(&plain);
    m.SetAntiAliasing(&plain);
    m.SetShadows(&plain);
    for (const char* key : {"MotionBlur", "AO", "AntiAliasing", "Shadows"}) EXPECT_EQ(prefs().GetInt(key, -1), 1) << key;
    m.musicVolume->value = 0.5f;
    m.SetMusicVolume(m.musicVolume.get());
    m.masterVolume->value = 0.75f;
    m.SetMasterVolume(m.masterVolume.get());
    EXPECT_FLOAT_EQ(prefs().GetFloat("MusicVolume"), 0.5f);
    EXPECT_FLOAT_EQ(prefs().GetFloat("MasterVolume"), 0.75f);
    EXPECT_EQ(changes, 10);

    m.QuitGame();
    EXPECT_TRUE(world.device().quitRequested());
}

TEST_F(Options, TheGhostSwitchIsOnUntilItIsSwitchedOff) {
    auto& m = make();
    // Assigned after make() but before activation, so the screen can fill it. It starts off, so
    // the screen must have switched it on.
    m.ghost = toggle("Ghost");
    screen->SetActive(true);
    EXPECT_TRUE(m.ghost->isOn) << "a fresh save shows the ghost";
    EXPECT_TRUE(prefs().entries().empty());
    m.ghost->isOn = false;
    m.SetGhost(m.ghost.get());
    EXPECT_EQ(prefs().GetInt("Ghost", -1), 0);
    EXPECT_EQ(changes, 1);
    screen->SetActive(false);
    m.ghost->isOn = true;
    screen->SetActive(true);
    EXPECT_FALSE(m.ghost->isOn) << "the screen shows what is stored";
}

TEST_F(Options, TheCameraFollowsTheFlareAndShadowSwitches) {
    GameObject& cam = world.createObject("Camera");
    auto& flare = cam.AddComponent<FlareLayer>();
    flare.setEnabled(false);
    cam.AddComponent<ImageEffectsOptions>();
    world.frame();
    EXPECT_TRUE(flare.enabled()) << "lens flare is on by default";
    EXPECT_EQ(world.render().shadows, ShadowQuality::Disable);

    auto& m = make();
    screen->SetActive(true);
    Toggle& on = toggle("On", true);
    // The manager is given no reference to the camera here; the camera's component picks the
    // change up by itself while it is active.
    m.SetShadows(&on);
    EXPECT_EQ(world.render().shadows, ShadowQuality::HardOnly) << "hard shadows only, never all";
    Toggle& off = toggle("Off", false);
    m.SetLensFlare(&off);
    EXPECT_FALSE(flare.enabled());

    cam.SetActive(false);
    m.SetLensFlare(&on);
    EXPECT_FALSE(flare.enabled()) << "an inactive camera no longer listens";
}

TEST_F(Options, TheMusicFollowsTheVolumesAndStartsASecondLaterEvenWhilePaused) {
    // Master volume goes to the global audio volume, while the music volume scales the source
    // within maxVolume: 0.8 * 1 gives 0.8 with nothing stored, and 0.8 * 0.5 gives 0.4 further
    // down.
    prefs().SetFloat("MasterVolume", 0.6f);
    GameObject& player = world.createObject("Music");
    auto& source = player.AddComponent<AudioSource>();
    source.clip = "theme";
    source.playOnAwake = false;
    auto& music = player.AddComponent<ZEZ_Watermark>();
    music.maxVolume = 0.8f;
    world.frame();
    EXPECT_EQ(ZEZ_Watermark::instance.get(), &music);
    EXPECT_TRUE(player.persistent());
    EXPECT_FLOAT_EQ(world.audio().volume, 0.6f);
    EXPECT_FLOAT_EQ(source.volume, 0.8f);
    EXPECT_FALSE(source.isPlaying());
    world.advance(1.05);
    EXPECT_TRUE(source.isPlaying());

    auto& m = make();
    screen->SetActive(true);
    m.musicVolume->value = 0.5f;
    m.SetMusicVolume(m.musicVolume.get());
    EXPECT_FLOAT_EQ(source.volume, 0.4f);
    EXPECT_FLOAT_EQ(music.musicVolume, 0.5f);

    world.audio().pause = true;
    Time::setTimeScale(0);
    EXPECT_TRUE(source.isPlaying()) << "the pause does not silence the music";
}

TEST_F(Options, AMusicPlayerMadeWhilePausedWaitsForTimeToRun) {
    Time::setTimeScale(0);
    GameObject& player = world.createObject("Music");
    auto& source = player.AddComponent<AudioSource>();
    source.clip = "theme";
    source.playOnAwake = false;
    player.AddComponent<ZEZ_Watermark>();
    // The start delay runs on scaled time: three seconds at scale 0 use up none of it, and
    // playback begins within 1.05 seconds once the scale is 1.
    world.advance(3);
    EXPECT_FALSE(source.isPlaying());
    Time::setTimeScale(1);
    world.advance(1.05);
    EXPECT_TRUE(source.isPlaying());
}

class MusicAcrossScenes : public testing::GameTest {};

TEST_F(MusicAcrossScenes, TheFirstPlayerPlaysOnAndALaterCopyRemovesItself) {
    const std::string scene = R"({"objects": [{"name": "Music", "components": [
        {"type": "AudioSource", "clip": "theme", "playOnAwake": false, "loop": true},
        {"type": "ZEZ_Watermark", "maxVolume": 0.5}]}]})";
    // The same scene under two names, so loading "B" brings a second music object while the first
    // is carried over.
    content.scene("A", scene);
    content.scene("B", scene);
    loadScene("A", scene);
    world.advance(1.1);
    ZEZ_Watermark* first = ZEZ_Watermark::instance.get();
    ASSERT_NE(first, nullptr);
    AudioSource* source = first->gameObject().GetComponent<AudioSource>();
    ASSERT_TRUE(source->isPlaying());
    world.loadSceneNow("B");
    // Two seconds exceed the start delay, so a restart would have had time to show in starts().
    world.advance(2);
    EXPECT_EQ(ZEZ_Watermark::instance.get(), first);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->starts(), 1) << "not restarted";
    EXPECT_EQ(world.FindObjectsOfType<ZEZ_Watermark>().size(), 1u) << "the newcomer is gone";
}

}  // namespace
}  // namespace zandori::game
