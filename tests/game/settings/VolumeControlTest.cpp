/*
 * Checks the master volume control: at start it loads "MasterVolume" into the slider and the
 * world's audio volume, and afterwards slider changes go to both the audio and the preference. A
 * static instance allows one control, and a later copy leaves on the next frame without binding
 * its slider.
 */
#include <gtest/gtest.h>

#include "engine/World.hpp"
#include "engine/prefs/PreferencesStore.hpp"
#include "engine/ui/Slider.hpp"
#include "game/GameTypes.hpp"
#include "game/settings/VolumeControl.hpp"

namespace zandori::game {
namespace {

class VolumeControlTest : public ::testing::Test {
protected:
    VolumeControlTest() { registerGameTypes(); }
    VolumeControl& make(const std::string& name) {
        GameObject& o = world.createObject(name);
        auto& v = o.AddComponent<VolumeControl>();
        v.slider = &o.AddComponent<Slider>();
        return v;
    }
    World world;
};

TEST_F(VolumeControlTest, FreshInstallWritesFullVolumeBackAtOnce) {
    VolumeControl& v = make("Volume");
    world.frame();
    EXPECT_FLOAT_EQ(v.slider->value, 1);
    EXPECT_FLOAT_EQ(world.audio().volume, 1);
    // The key exists after one frame although nobody moved the slider, so start-up itself writes
    // the default of 1.
    ASSERT_TRUE(world.prefs().HasKey("MasterVolume"));
    EXPECT_FLOAT_EQ(world.prefs().GetFloat("MasterVolume"), 1);
}

TEST_F(VolumeControlTest, SavedVolumeIsAppliedAndTheSliderDrivesIt) {
    world.prefs().SetFloat("MasterVolume", 0.3f);
    VolumeControl& v = make("Volume");
    world.frame();
    EXPECT_FLOAT_EQ(v.slider->value, 0.3f);
    EXPECT_FLOAT_EQ(world.audio().volume, 0.3f);
    v.slider->SetValue(0.8f);
    EXPECT_FLOAT_EQ(world.audio().volume, 0.8f);
    EXPECT_FLOAT_EQ(world.prefs().GetFloat("MasterVolume"), 0.8f);
}

TEST_F(VolumeControlTest, ALaterCopyRemovesItselfAndBindsNothing) {
    VolumeControl& first = make("Volume");
    world.frame();
    EXPECT_TRUE(first.gameObject().persistent());
    // Makes the stored value differ from the live volume of 1. If the copy loaded it, the audio
    // would drop to 0.5; if it saved anything, the 0.5 checked at the end would be gone.
    world.prefs().SetFloat("MasterVolume", 0.5f);
    VolumeControl& copy = make("VolumeCopy");
    // The slider and the Ref are fetched while the copy still exists, as the next frame destroys
    // its object.
    Slider& copySlider = *copy.slider;
    Ref<GameObject> copyObject = copy.gameObject();
    EXPECT_EQ(VolumeControl::instance.get(), &first);
    copySlider.SetValue(0.2f);  // still there this frame, but not bound
    EXPECT_FLOAT_EQ(world.audio().volume, 1);
    world.frame();
    EXPECT_FALSE(copyObject.get());
    EXPECT_FLOAT_EQ(world.prefs().GetFloat("MasterVolume"), 0.5f);
}

}  // namespace
}  // namespace zandori::game
