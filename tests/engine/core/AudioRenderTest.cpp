/*
 * Drives the audio, animation, particle, renderer and camera components through small worlds and
 * reads the outcome from their state, from counters and from the log, so nothing has to be heard
 * or drawn. Each test makes its own World, which means its counts, log and materials start empty.
 * The audio tests change state by calls alone, while animation and particles move on only when
 * world.frame is given a time step. Steps of 0.25 s against lengths of 0.5 s put each end on a
 * frame.
 */
#include <gtest/gtest.h>

#include "engine/World.hpp"
#include "engine/scene/Animation.hpp"
#include "engine/scene/AudioSource.hpp"
#include "engine/scene/Camera.hpp"
#include "engine/scene/ParticleSystem.hpp"
#include "engine/scene/Renderer.hpp"

namespace zandori {
namespace {

AudioSource& addSource(World& world, std::string name, std::string clip, bool playOnAwake) {
    // Fields are set while the object is inactive, as a scene file sets them
    // before the source ever wakes.
    auto& obj = world.createObject(std::move(name));
    obj.SetActive(false);
    auto& s = obj.AddComponent<AudioSource>();
    s.clip = std::move(clip);
    s.playOnAwake = playOnAwake;
    // Waking with playOnAwake set starts the clip here, and this counts as the source's first
    // start.
    obj.SetActive(true);
    return s;
}

// The counts belong to the world's audio and are kept by clip name, not by source: one "click"
// from each of two sources makes 2. Neither a disabled source nor a paused listener keeps a call
// from being counted.
TEST(AudioSource, EveryPlayOnceIsCountedByClipWhateverTheSourceState) {
    World world;
    auto& a = world.createObject("Music").AddComponent<AudioSource>();
    auto& b = world.createObject("Sfx").AddComponent<AudioSource>();
    a.PlayOneShot("click");
    b.PlayOneShot("click", 0.5f);
    b.setEnabled(false);
    world.audio().pause = true;
    b.PlayOneShot("coin");
    b.PlayOneShot("coin");
    a.PlayOneShot("");  // no clip: reported, not counted
    EXPECT_EQ(world.audio().playOnceCount("click"), 2);
    EXPECT_EQ(world.audio().playOnceCount("coin"), 2);
    EXPECT_EQ(world.audio().playOnceCount(""), 0);
    EXPECT_TRUE(world.log().contains("PlayOneShot was called without a clip"));
}

TEST(AudioSource, ListenerPauseSilencesAllButSourcesThatIgnoreIt) {
    World world;
    auto& music = world.createObject("Music").AddComponent<AudioSource>();
    auto& engine = world.createObject("Engine").AddComponent<AudioSource>();
    music.clip = "theme";
    engine.clip = "rev";
    music.ignoreListenerPause = true;
    music.Play();
    engine.Play();

    // The listener's pause is separate from each source's own. A held source reports that it is
    // not playing, yet not that it is paused, and it goes on without another Play once the
    // listener is released.
    world.audio().pause = true;
    EXPECT_TRUE(music.isPlaying());
    EXPECT_FALSE(engine.isPlaying());
    EXPECT_FALSE(engine.isPaused()) << "held by the listener, not paused itself";
    world.audio().pause = false;
    EXPECT_TRUE(engine.isPlaying());
}

TEST(AudioSource, PauseResumesWhereStopStartsOver) {
    World world;
    auto& s = world.createObject("Music").AddComponent<AudioSource>();
    s.clip = "theme";
    s.Play();
    s.Pause();
    EXPECT_FALSE(s.isPlaying());
    s.Play();  // resumes
    EXPECT_TRUE(s.isPlaying());
    // starts() counts only plays from the beginning. Play after Pause resumes, so it is still 1.
    // Stop gives up the place in the clip, so the Play after it makes 2.
    EXPECT_EQ(s.starts(), 1);
    s.Pause();
    s.UnPause();
    EXPECT_TRUE(s.isPlaying());
    s.Stop();
    s.UnPause();  // nothing to resume
    EXPECT_FALSE(s.isPlaying());
    s.Play();
    EXPECT_EQ(s.starts(), 2);

    auto& silent = world.createObject("Silent").AddComponent<AudioSource>();
    silent.Play();  // no clip
    EXPECT_FALSE(silent.isPlaying());
}

TEST(AudioSource, PlayOnAwakeStartsOnEveryActivationAndDeactivationStops) {
    World world;
    auto& s = addSource(world, "Music", "theme", /*playOnAwake=*/true);
    GameObject& obj = s.gameObject();
    EXPECT_TRUE(s.isPlaying());
    obj.SetActive(false);
    EXPECT_FALSE(s.isPlaying());
    // Refused with an error because the object is inactive, and not counted: the 2 starts below
    // are the two activations.
    s.Play();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_TRUE(world.log().contains("cannot play a disabled audio source"));
    obj.SetActive(true);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_EQ(s.starts(), 2);

    auto& quiet = addSource(world, "Quiet", "theme", /*playOnAwake=*/false);
    EXPECT_FALSE(quiet.isPlaying());
}

TEST(Animation, PlaysForItsLengthInGameTime) {
    World world;
    auto& anim = world.createObject("Counter").AddComponent<Animation>();
    anim.clip = "pulse";
    anim.length = 0.5f;
    EXPECT_FALSE(anim.isPlaying());
    anim.Play();
    EXPECT_TRUE(anim.isPlaying());
    world.frame(0.25);
    EXPECT_TRUE(anim.IsPlaying("pulse"));
    // At 0.25 s of 0.5 the clock stops. Were the next two frames counted, the clip would stand at
    // 0.75 s and be over. The single frame after the clock runs again brings it to 0.5 s, its end.
    world.clocks().timeScale = 0;
    world.frame(0.25);
    world.frame(0.25);
    EXPECT_TRUE(anim.isPlaying()) << "a stopped clock holds the clip";
    world.clocks().timeScale = 1;
    world.frame(0.25);
    EXPECT_FALSE(anim.isPlaying());

    anim.Play();
    world.frame(0.25);
    // Without the restart the next frame would reach 0.5 s and end the clip. With it the clip is
    // only at 0.25 s.
    anim.Play();  // from the start again
    world.frame(0.25);
    EXPECT_TRUE(anim.isPlaying());
    anim.Stop();
    EXPECT_FALSE(anim.isPlaying());

    EXPECT_FALSE(anim.Play("other"));
    EXPECT_FALSE(anim.isPlaying());
    EXPECT_TRUE(world.log().contains("no clip \"other\""));
}

TEST(ParticleSystem, EmitsForItsDurationAndParticlesOutliveTheEmission) {
    World world;
    // Construction holds back waking until finishConstruction, so the system first plays with the
    // loop, duration and lifetime set below and not with its defaults.
    world.beginConstruction();
    auto& obj = world.createObject("Sparks");
    auto& ps = obj.AddComponent<ParticleSystem>();
    ps.loop = false;
    ps.duration = 0.5f;
    ps.startLifetime = 0.5f;
    world.finishConstruction({&obj});
    EXPECT_TRUE(ps.isPlaying()) << "plays on awake";

    world.frame(0.25);
    // A restart here would leave the system at 0.25 s after the next frame and still emitting. It
    // must instead reach 0.5 s and stop.
    ps.Play();  // already playing: not restarted
    world.frame(0.25);
    EXPECT_FALSE(ps.isPlaying());
    EXPECT_TRUE(ps.IsAlive());
    EXPECT_FLOAT_EQ(ps.time(), 0.5f);
    // Particles emitted last, near 0.5 s, live for 0.5 s more, so the system is alive until these
    // two frames reach 1 s.
    world.frame(0.25);
    world.frame(0.25);
    EXPECT_FALSE(ps.IsAlive());

    ps.loop = true;
    ps.Play();
    world.runFrames(120);
    EXPECT_TRUE(ps.isPlaying());
    // Stop ends the emission but leaves the particles already out to live on. Clear is what
    // removes them.
    ps.Stop();
    EXPECT_FALSE(ps.isPlaying());
    EXPECT_TRUE(ps.IsAlive());
    ps.Clear();
    EXPECT_FALSE(ps.IsAlive());
}

TEST(Renderer, MaterialsAreSharedByName) {
    World world;
    auto& a = world.createObject("Car").AddComponent<Renderer>();
    auto& b = world.createObject("Door").AddComponent<Renderer>();
    a.materials = {&world.materials().getOrCreate("Paint0"), &world.materials().getOrCreate("Glass")};
    b.setSharedMaterial(world.materials().getOrCreate("Paint0"));
    // material() hands out the shared material and makes no copy for this renderer, so the door
    // turns red with the car.
    a.material().color = {1, 0, 0, 1};
    EXPECT_EQ(b.sharedMaterial().color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(world.materials().find("Paint0")->color, (Color{1, 0, 0, 1}));

    auto& bare = world.createObject("Bare").AddComponent<Renderer>();
    // Without a material there is nothing to refer to, so the call throws.
    EXPECT_THROW(bare.material(), SceneDataError);
}

TEST(Renderer, AColourGivenWhileTheGameRunsOutlastsSceneLoads) {
    World world;
    MaterialLibrary& lib = world.materials();
    const Color red{1, 0, 0, 1}, blue{0, 0, 1, 1}, orange{0.9f, 0.45f, 0.05f, 1};
    lib.loadColor("Paint", red);
    lib.loadColor("Glass", red);
    // Writing the colour is all it takes to mark it as the game's own: it now differs from the red
    // the scene gave, so the next listing leaves it alone.
    lib.find("Paint")->color = orange;  // painted in the garage
    // The next scene lists both again, in colours of its own.
    lib.loadColor("Paint", blue);
    lib.loadColor("Glass", blue);
    EXPECT_EQ(lib.find("Paint")->color, orange);
    EXPECT_EQ(lib.find("Glass")->color, blue) << "untouched: the scene's colour";
    // Painted back to what the scenes gave it, it follows the scenes again.
    lib.find("Paint")->color = red;
    lib.loadColor("Paint", blue);
    EXPECT_EQ(lib.find("Paint")->color, blue);
    // A material a renderer made before any scene listed it takes the first listing.
    lib.getOrCreate("Chrome");
    lib.loadColor("Chrome", red);
    EXPECT_EQ(lib.find("Chrome")->color, red);
}

TEST(Camera, MainIsTheFirstActiveEnabledCameraTaggedMainCamera) {
    World world;
    EXPECT_EQ(Camera::main(), nullptr);
    auto& untagged = world.createObject("Minimap").AddComponent<Camera>();
    auto& hidden = world.createObject("Intro");
    hidden.setTag("MainCamera");
    auto& hiddenCam = hidden.AddComponent<Camera>();
    auto& disabled = world.createObject("Broken");
    disabled.setTag("MainCamera");
    disabled.AddComponent<Camera>().setEnabled(false);
    auto& player = world.createObject("PlayerCam");
    player.setTag("MainCamera");
    auto& playerCam = player.AddComponent<Camera>();
    (void)untagged;

    // Minimap comes first but has no tag, so Intro wins. Once Intro is inactive the search must
    // also pass over Broken, tagged but disabled, before it reaches PlayerCam.
    EXPECT_EQ(Camera::main(), &hiddenCam);
    hidden.SetActive(false);
    EXPECT_EQ(Camera::main(), &playerCam);
    player.SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
}  // namespace zandori
