/*
 * Runs the music manager inside a real World and checks which instance holds the static slot,
 * which of its two music children is active, and how click sounds reach its audio source. Tests
 * build managers with make() and step world.frame() where start-up or deferred removal has to
 * happen. The slot is static and so shared between tests; the click test counts on it reading as
 * empty once earlier worlds are gone.
 */
#include <gtest/gtest.h>

#include "engine/World.hpp"
#include "engine/scene/AudioSource.hpp"
#include "game/GameTypes.hpp"
#include "game/settings/ZandoriGame_Studio_MangeMusic.hpp"

namespace zandori::game {
namespace {

class MusicManager : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for every test, so registration is repeated within one
    // process and has to tolerate that.
    MusicManager() { registerGameTypes(); }

    struct Rig {
        ZandoriGame_Studio_MangeMusic* manager;
        GameObject* menu;
        GameObject* play;
    };
    /// A manager object with its two music children and a click source.
    Rig make(const std::string& name) {
        GameObject& o = world.createObject(name);
        // Adding the component already claims the free instance slot, before any frame has run.
        // The fields below are filled in afterwards, in time for the start-up that happens in
        // world.frame().
        auto& m = o.AddComponent<ZandoriGame_Studio_MangeMusic>();
        m.musicSource = &o.AddComponent<AudioSource>();
        m.btnMusic = "click";
        GameObject& menu = world.createObject("Menu", &o.transform());
        GameObject& play = world.createObject("Play", &o.transform());
        m.GameMenuMusic = menu;
        m.GamePlayMusic = play;
        return {&m, &menu, &play};
    }
    World world;
};

TEST_F(MusicManager, TheFirstOneRegistersSurvivesLoadsAndStartsOnTheMenuMusic) {
    Rig first = make("Music");
    EXPECT_EQ(ZandoriGame_Studio_MangeMusic::instance.get(), first.manager);
    EXPECT_TRUE(first.manager->gameObject().persistent());
    world.frame();
    EXPECT_TRUE(first.menu->activeSelf());
    EXPECT_FALSE(first.play->activeSelf());
}

TEST_F(MusicManager, ASecondOneRemovesItselfAndLeavesTheMusicAsItWas) {
    Rig first = make("Music");
    world.frame();
    // Moves away from the start-up state, so a copy that ran its own start would show up as the
    // menu music coming back on.
    first.manager->playGamePlayMusic();
    Rig copy = make("MusicCopy");
    // Taken before the frame that destroys the copy: the Ref then reads as null, where a plain
    // pointer would dangle.
    Ref<GameObject> copyObject = copy.manager->gameObject();
    world.frame();
    EXPECT_FALSE(copyObject.get());
    EXPECT_EQ(ZandoriGame_Studio_MangeMusic::instance.get(), first.manager);
    EXPECT_FALSE(first.menu->activeSelf());
    EXPECT_TRUE(first.play->activeSelf());
}

TEST_F(MusicManager, SwitchingLeavesExactlyOneMusicOn) {
    Rig r = make("Music");
    // With both on, flipping each child would not be enough; the switch has to set both states
    // outright.
    r.menu->SetActive(true);
    r.play->SetActive(true);
    r.manager->playGameMenuMusic();
    EXPECT_TRUE(r.menu->activeSelf());
    EXPECT_FALSE(r.play->activeSelf());
    r.manager->playGamePlayMusic();
    EXPECT_FALSE(r.menu->activeSelf());
    EXPECT_TRUE(r.play->activeSelf());
}

TEST_F(MusicManager, ClickSoundsPlayOnceOnTheMusicSource) {
    ZandoriGame_Studio_MangeMusic::PlayClickSound();  // no manager yet: nothing, no error
    EXPECT_EQ(world.audio().playOnceCount("click"), 0);
    Rig r = make("Music");
    r.manager->musicSource->Play();
    ZandoriGame_Studio_MangeMusic::PlayClickSound();
    // PlayClickSound goes through the instance and plays its btnMusic name, while this call names
    // the clip itself, hence one count under each name.
    r.manager->btnclicksound_Onshot("graphics");
    EXPECT_EQ(world.audio().playOnceCount("click"), 1);
    EXPECT_EQ(world.audio().playOnceCount("graphics"), 1);
    EXPECT_EQ(r.manager->musicSource->starts(), 0);  // over whatever it plays, not restarting it
}

}  // namespace
}  // namespace zandori::game
