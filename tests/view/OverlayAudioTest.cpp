/*
 * Checks what the view works out from a World without opening a window: the overlay's lines of
 * text, its place on the screen, and the sounds to play. No frame is run; a test sets up the state
 * by hand, calls the function and looks at the result. Only AudioCues keeps a memory between
 * calls, so in its test the order of the updates matters.
 */
#include <gtest/gtest.h>

#include "engine/Physics.hpp"
#include "engine/World.hpp"
#include "engine/prefs/PreferencesStore.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/RectTransform.hpp"
#include "view/AudioCues.hpp"
#include "view/Overlay.hpp"
#include "view/WidgetLayout.hpp"

namespace zandori::view {
namespace {

// Looks for a part of a line, so a test can check one value without fixing the layout around it.
bool anyLineHas(const std::vector<std::string>& lines, const std::string& text) {
    for (const auto& l : lines)
        if (l.find(text) != std::string::npos) return true;
    return false;
}

TEST(Overlay, ShowsTimingClocksThePlayersSpeedAndTheNewestLogLines) {
    World world;
    world.clocks().timeScale = 0.6f;
    for (int i = 0; i < 10; ++i) world.log().debug("line " + std::to_string(i));
    // A frame of 0.02 s is 20 ms, or 50 a second. With room for three log lines, only 7, 8 and 9
    // of the ten remain.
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
    // 10 units a second times 3.6. The car is found by its Player tag.
    EXPECT_TRUE(anyLineHas(lines, "speed 36 km/h"));
}

TEST(Overlay, ALineTheLogRepeatsIsShownOnceLeavingRoomForTheOthersAndTheSaveIsThere) {
    World world;
    world.prefs().SetInt("coins", 440);
    world.log().warning("the saved paint 9 is not in the palette");
    // The message comes 11 times before the scene line and 9 times after it, so the count of 20
    // has to run across the interruption. Merged, the log is three different lines, which just fit
    // the limit of 3; unmerged, the repeats would push the warning out.
    for (int i = 0; i < 20; ++i) {
        world.log().debug("Auto-saving data...");
        if (i == 10) world.log().debug("Loaded scene Harbour");
    }
    const auto lines = overlayLines(world, {}, 3);
    EXPECT_TRUE(anyLineHas(lines, "save: coins 440, gems 0, level 1"));
    EXPECT_TRUE(anyLineHas(lines, "[debug] Auto-saving data... (x20)"));
    EXPECT_TRUE(anyLineHas(lines, "Loaded scene Harbour"));
    EXPECT_TRUE(anyLineHas(lines, "the saved paint 9"));
    EXPECT_EQ(lines.back(), "[debug] Auto-saving data... (x20)") << "the newest last";
}

TEST(Overlay, GoesWhereItCoversNoButton) {
    World world;
    // A rect is x, y, width and height with y counted up from the bottom, while the overlay's
    // place is counted down from the top.
    const auto button = [&](const char* name, Vec4 rect) {
        auto& o = world.createObject(name);
        o.AddComponent<RectTransform>().rect = rect;
        o.AddComponent<Button>();
    };
    WidgetLayout layout;
    layout.build(world);
    const Vec2 window{1920, 1080}, size{600, 200}, same{1, 1};
    EXPECT_EQ(overlayPlace(layout, same, window, size), Vec2(8, 8)) << "top left, when it is free";
    button("Pause", {30, 950, 220, 100});  // top left, as the mission's
    button("Timer", {800, 950, 320, 100});
    // The layout knows only the buttons present when it was built, so it is built again after each
    // change.
    layout.build(world);
    // 1920 - 600 - 8 = 1312. Timer covers x 800 to 1120 and so blocks the top middle as well.
    EXPECT_EQ(overlayPlace(layout, same, window, size), Vec2(1312, 8)) << "the first free place: top right";
    button("Coins", {1600, 950, 300, 100});
    layout.build(world);
    // (1080 - 200) / 2 = 440.
    EXPECT_EQ(overlayPlace(layout, same, window, size), Vec2(8, 440)) << "the middle of the left edge";
    // Drawn at half size the window's places are half as far.
    EXPECT_EQ(overlayPlace(layout, {0.5f, 0.5f}, {960, 540}, size), Vec2(8, 170));
}

TEST(AudioCues, ClickForEachNewSoundAndSilenceWhileTheListenerIsPaused) {
    World world;
    world.audio().countPlayOnce("button_click");
    AudioCues cues;
    // The first update only takes the present counts as its starting point.
    EXPECT_EQ(cues.update(world).clicks, 0) << "what played before the window opened is not replayed";
    world.audio().countPlayOnce("button_click");
    world.audio().countPlayOnce("coin");
    // Sounds of any name count, here one of each.
    EXPECT_EQ(cues.update(world).clicks, 2);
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
    // The volume is still 0.5; the pause alone brings it to 0.
    EXPECT_EQ(cues.update(world).masterVolume, 0);
}

}  // namespace
}  // namespace zandori::view
