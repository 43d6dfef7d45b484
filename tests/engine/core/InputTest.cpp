/*
 * Checks how raw key, pointer and finger events, fed in between frames, become the state that game
 * code reads during a frame. Each test hands events to the Input of its own World, calls frame()
 * to have them taken up, and then queries. Several events may fall into one gap, and much of the
 * checking is about how such a group is folded into a single frame's answer.
 */
#include <gtest/gtest.h>

#include "engine/World.hpp"

namespace zandori {
namespace {

TEST(Input, PressesAndReleasesBetweenFramesComeOutInTheOrderTheyHappened) {
    struct Case {
        const char* what;
        bool heldBefore;
        std::string steps;  // d: press, u: release, in order, all before one frame
        bool down, held, up;
    };
    // Down is true when the key was up before and was pressed at all, held follows the last step,
    // and up is true when the key ends released. So "dud" from rest gives down and held but no up,
    // and "ud" on a held key gives held alone.
    const Case cases[] = {
        {"a press", false, "d", true, true, false},
        {"a quick tap", false, "du", true, false, true},
        {"a tap and a press", false, "dud", true, true, false},
        {"a release", true, "u", false, false, true},
        {"let go and pressed again", true, "ud", false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World world;
        Input& in = world.input();
        // The extra frame uses up the first press, so that its down flag cannot show in the frame
        // under test.
        if (c.heldBefore) {
            in.pressKey("Mouse0");
            world.frame();
        }
        for (char s : c.steps) s == 'd' ? in.pressKey("Mouse0") : in.releaseKey("Mouse0");
        world.frame();
        EXPECT_EQ(in.GetKeyDown("Mouse0"), c.down);
        EXPECT_EQ(in.GetKey("Mouse0"), c.held);
        EXPECT_EQ(in.GetKeyUp("Mouse0"), c.up);
    }
}

}  // namespace
}  // namespace zandori

namespace zandori {
namespace {

// Writes the touches in list order as finger id and phase letter, such as "3S7B". The phase's
// number is the index into the letters, so the enum has to keep the order begun, moved,
// stationary, ended.
std::string phases(const Input& in) {
    std::string out;
    for (const Touch& t : in.touches()) {
        out += std::to_string(t.fingerId);
        out += "BMSE"[static_cast<int>(t.phase)];
    }
    return out;
}

TEST(Input, FingersTouchOnTheirOwnFromTheFrameAfterTheyLandToTheFrameAfterTheyLift) {
    World world;
    Input& in = world.input();
    in.setTouch(3, {10, 20});
    EXPECT_EQ(phases(in), "") << "a finger reaches the game with the next frame";
    world.frame();
    EXPECT_EQ(phases(in), "3B");
    in.setTouch(7, {500, 20});
    world.frame();
    EXPECT_EQ(phases(in), "3S7B") << "in the order they went down";
    in.setTouch(3, {15, 25});
    in.setTouch(7, {500, 20});  // told again where it is: it did not move
    world.frame();
    EXPECT_EQ(phases(in), "3M7S");
    EXPECT_EQ(in.touches()[0].position, Vec2(15, 25));
    // A lifted finger stays in the list for one more frame with the ended phase, though isTouching
    // already denies it. The frame after that drops it.
    in.releaseTouch(3);
    in.releaseTouch(42);  // no such finger
    world.frame();
    EXPECT_EQ(phases(in), "3E7S");
    EXPECT_FALSE(in.isTouching(3));
    world.frame();
    EXPECT_EQ(phases(in), "7S");

    // A tap within one gap still touches for a frame; lifted and put down
    // again within one gap, the touch goes on.
    in.setTouch(1, {1, 1});
    in.releaseTouch(1);
    // The lift is held back for a frame: this one shows the touch beginning and the next shows it
    // ending, so game code sees both.
    world.frame();
    EXPECT_EQ(phases(in), "7S1B");
    world.frame();
    EXPECT_EQ(phases(in), "7S1E");
    in.releaseTouch(7);
    in.setTouch(7, {600, 20});
    world.frame();
    // Lift and landing cancel out, so there is neither an end nor a new beginning. The phase is
    // moved because x went from 500 to 600.
    EXPECT_EQ(phases(in), "7M");
    EXPECT_TRUE(in.isTouching(7));
}

TEST(Input, PressesAreTheFingersOrWithoutThemTheHeldPointer) {
    World world;
    Input& in = world.input();
    in.setPointer({100, 100});
    world.frame();
    EXPECT_TRUE(in.presses().empty()) << "a pointer without its button presses nothing";
    in.pressKey(kPointerButton);
    world.frame();
    ASSERT_EQ(in.presses().size(), 1u);
    EXPECT_EQ(in.presses()[0].fingerId, kMouseFinger);
    EXPECT_EQ(in.presses()[0].phase, TouchPhase::Began);
    world.frame();
    EXPECT_EQ(in.presses()[0].phase, TouchPhase::Stationary);
    // On a phone the pointer is the first finger's echo: it is not counted again.
    in.setTouch(0, {100, 100});
    in.setTouch(1, {900, 100});
    world.frame();
    // The button is still held here, so counting the pointer as well would give three presses.
    ASSERT_EQ(in.presses().size(), 2u);
    EXPECT_EQ(in.presses()[0].fingerId, 0);
    EXPECT_EQ(in.presses()[1].fingerId, 1);
    in.releaseTouch(0);
    world.frame();
    ASSERT_EQ(in.presses().size(), 1u) << "an ended touch presses no more";
    EXPECT_EQ(in.presses()[0].fingerId, 1);
}

}  // namespace
}  // namespace zandori
