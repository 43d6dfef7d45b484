/*
 * Checks how a slider's volume reaches the audio sources whose clip matches targetAudioClip, and
 * how it is kept under the "GlobalVolume" preference. The control collects the matching active
 * sources on its first frame, and later changes work on that collection. Tests therefore create
 * sources and saved preferences before world.frame(), and anything added afterwards keeps its own
 * volume.
 */
#include <gtest/gtest.h>

#include "engine/World.hpp"
#include "engine/prefs/PreferencesStore.hpp"
#include "engine/scene/AudioSource.hpp"
#include "engine/ui/Slider.hpp"
#include "game/GameTypes.hpp"
#include "game/settings/SoundControl.hpp"

namespace zandori::game {
namespace {

class SoundControlTest : public ::testing::Test {
protected:
    SoundControlTest() { registerGameTypes(); }
    AudioSource& source(const std::string& name, const std::string& clip) {
        auto& s = world.createObject(name).AddComponent<AudioSource>();
        s.clip = clip;
        // The source is handed back already playing, so its starts() count is 1 before the control
        // exists.
        s.Play();
        return s;
    }
    SoundControl& make() {
        GameObject& o = world.createObject("Sound");
        auto& c = o.AddComponent<SoundControl>();
        c.volumeSlider = &o.AddComponent<Slider>();
        // Set before the first frame, because the matching sources are gathered then.
        c.targetAudioClip = "engine";
        return c;
    }
    World world;
};

TEST_F(SoundControlTest, SliderSetsTheMatchingSourcesAndPausesThemAtZero) {
    AudioSource& a = source("CarA", "engine");
    AudioSource& b = source("CarB", "engine");
    AudioSource& other = source("Radio", "song");
    other.volume = 0.7f;
    AudioSource& silent = source("Empty", "");
    silent.volume = 0.6f;
    SoundControl& c = make();
    world.frame();
    EXPECT_FLOAT_EQ(c.volumeSlider->value, 1);
    EXPECT_FALSE(world.prefs().HasKey("GlobalVolume"));  // read, not written, at start

    c.volumeSlider->SetValue(0.4f);
    EXPECT_FLOAT_EQ(a.volume, 0.4f);
    EXPECT_FLOAT_EQ(b.volume, 0.4f);
    EXPECT_FLOAT_EQ(world.prefs().GetFloat("GlobalVolume"), 0.4f);

    // Zero pauses the sources and does not stop them, which is why the next rise resumes them with
    // starts() still at 1.
    c.volumeSlider->SetValue(0);
    EXPECT_TRUE(a.isPaused());
    EXPECT_TRUE(b.isPaused());
    c.volumeSlider->SetValue(0.5f);
    EXPECT_TRUE(a.isPlaying());
    EXPECT_EQ(a.starts(), 1) << "resumed where it paused, not started over";

    EXPECT_FLOAT_EQ(other.volume, 0.7f);
    EXPECT_TRUE(other.isPlaying());
    EXPECT_FLOAT_EQ(silent.volume, 0.6f);
}

TEST_F(SoundControlTest, SavedVolumeStartsStoppedSourcesAndSkipsLaterOnes) {
    world.prefs().SetFloat("GlobalVolume", 0.25f);
    AudioSource& stopped = source("Car", "engine");
    // Stopped before the control starts, so the isPlaying() check below shows that start-up itself
    // set it going at the saved 0.25.
    stopped.Stop();
    AudioSource& off = source("Off", "engine");
    off.gameObject().SetActive(false);
    SoundControl& c = make();
    world.frame();
    EXPECT_FLOAT_EQ(c.volumeSlider->value, 0.25f);
    EXPECT_FLOAT_EQ(stopped.volume, 0.25f);
    EXPECT_TRUE(stopped.isPlaying());
    EXPECT_FLOAT_EQ(off.volume, 1);  // not active at start: never collected

    AudioSource& late = source("Late", "engine");
    c.UpdateVolume(0.9f);
    EXPECT_FLOAT_EQ(late.volume, 1);
    EXPECT_FLOAT_EQ(stopped.volume, 0.9f);
}

TEST_F(SoundControlTest, ASourceDestroyedAfterStartIsSkipped) {
    AudioSource& gone = source("Gone", "engine");
    AudioSource& kept = source("Kept", "engine");
    SoundControl& c = make();
    world.frame();
    // Destroyed after it was collected, and ahead of "Kept" in creation order: the update has to
    // pass over the dead entry and still reach the live one. The reference `gone` must not be used
    // from here on.
    world.DestroyImmediate(gone.gameObject());
    c.UpdateVolume(0.3f);
    EXPECT_FLOAT_EQ(kept.volume, 0.3f);
}

}  // namespace
}  // namespace zandori::game
