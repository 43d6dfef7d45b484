/*
 * Checks two readers of a World with no window open: the overlay's text lines and the sound cues.
 * The overlay tests make a fresh call for each look at the world. AudioCues remembers the sounds
 * it has already reported, so the number and order of its updates matter.
 */
#include <gtest/gtest.h>

#include "engine/Physics.hpp"
#include "engine/World.hpp"
#include "view/AudioCues.hpp"
#include "view/Overlay.hpp"

namespace zandori::view {
namespace {

bool anyLineHas(const std::vector<std::string>& lines, const std::string& text) {
    for (const auto& l : lines)
        if (l.find(text) != std::string::npos) return true;
    return false;
}

TEST(Overlay, ShowsTimingClocksThePlayersSpeedAndTheNewestLogLines) {
    World world;
    world.clocks().timeScale = 0.6f;
    for (int i = 0; i < 10; ++i) world.log().debug("line " + std::to_string(i));
    // A frame time of 0.02 s gives 20.0 ms and 1 / 0.02 = 50 fps. The last argument keeps three
    // log lines, 7 to 9 of 0 to 9.
    auto lines = overlayLines(world, {0.02, 0.005}, 3);
    EXPECT_TRUE(anyLineHas(lines, "20.0 ms (50 fps)"));
    EXPECT_TRUE(anyLineHas(lines, "time scale 0.60"));
    EXPECT_TRUE(anyLineHas(lines, "no player car"));
    EXPECT_TRUE(anyLineHas(lines, "line 9"));
    EXPECT_TRUE(anyLineHas(lines, "line 7"));
    EXPECT_FALSE(anyLineHas(lines, "line 6")) << "only the newest lines";

    auto& car = world.createObject("Car");
    car.setTag("Player");
    car.AddComponent<Rigidbody>().velocity = {0, 0, 10};
    lines = overlayLines(world, {}, 0);
    // Velocity is in metres per second: 10 * 3.6 = 36 km/h.
    EXPECT_TRUE(anyLineHas(lines, "speed 36 km/h"));
}

TEST(AudioCues, ClickForEachNewSoundAndSilenceWhileTheListenerIsPaused) {
    World world;
    world.audio().countPlayOnce("button_click");
    AudioCues cues;
    // The first update takes the sounds counted so far as its starting point, so the earlier click
    // is swallowed.
    EXPECT_EQ(cues.update(world).clicks, 0) << "what played before the window opened is not replayed";
    world.audio().countPlayOnce("button_click");
    world.audio().countPlayOnce("coin");
    EXPECT_EQ(cues.update(world).clicks, 2);
    // Nothing was played since the last update, so the two clicks are not reported again.
    EXPECT_EQ(cues.update(world).clicks, 0);
    EXPECT_EQ(cues.update(world).engineHz, 0) << "no car, no engine";

    auto& car = world.createObject("Car");
    car.setTag("Player");
    auto& body = car.AddComponent<Rigidbody>();
    const float idle = cues.update(world).engineHz;
    body.velocity = {0, 0, 20};
    EXPECT_GT(cues.update(world).engineHz, idle) << "the tone rises with speed";
    world.audio().volume = 0.5f;
    EXPECT_FLOAT_EQ(cues.update(world).masterVolume, 0.5f);
    world.audio().pause = true;
    EXPECT_EQ(cues.update(world).masterVolume, 0);
}

}  // namespace
}  // namespace zandori::view
