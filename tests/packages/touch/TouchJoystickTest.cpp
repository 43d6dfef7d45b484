/*
 * Checks that the on-screen stick turns a finger's offset from its centre into a vector no longer
 * than 1, and returns to zero on release. Single-pointer tests go through touch() and drag(),
 * while the last one sets numbered touches to show that the stick stays with the finger that took
 * it.
 */
#include "engine/ui/RectTransform.hpp"
#include "game/GameTestSupport.hpp"
#include "packages/touch/TouchJoystick.hpp"

namespace zandori::touch {
namespace {

class StickTest : public game::testing::GameTest {
protected:
    StickTest() {
        // A 200 x 200 stick with its centre at (200, 200).
        loadScene("S", R"({"objects": [
          {"name": "Stick", "components": [{"type": "RectTransform", "rect": [100, 100, 200, 200]}, {"type": "TouchJoystick", "knob": "Knob"}]},
          {"name": "Knob", "components": [{"type": "RectTransform", "rect": [180, 180, 40, 40]}]}
        ]})");
    }
    TouchJoystick& stick() { return component<TouchJoystick>("Stick"); }
    // Presses and runs a frame so that the stick sees the press at this point. Nothing releases
    // the button, so later drag() calls move a held pointer.
    void touch(Vec2 p) {
        world.input().setPointer(p);
        world.input().pressKey("Mouse0");
        world.frame();
    }
    void drag(Vec2 p) {
        world.input().setPointer(p);
        world.frame();
    }
    static void expectVector(Vec2 got, Vec2 want) {
        EXPECT_NEAR(got.x, want.x, 1e-4);
        EXPECT_NEAR(got.y, want.y, 1e-4);
    }
};

TEST_F(StickTest, ADragInsideGivesTheOffsetClampedToTheUnitCircleAndZeroOnRelease) {
    // 50 units right of the centre, divided by the radius of 100, gives 0.5.
    touch({250, 200});
    expectVector(stick().inputVector, {0.5f, 0});
    EXPECT_FLOAT_EQ(stick().Horizontal(), 0.5f);
    drag({200, 120});
    expectVector(stick().inputVector, {0, -0.8f});
    EXPECT_FLOAT_EQ(stick().Vertical(), -0.8f);
    // The knob moves with the finger: its corner goes from 180 down by 80 to 100.
    EXPECT_FLOAT_EQ(component<RectTransform>("Knob").rect.y, 100);
    drag({500, 500});  // far outside: still held, on the rim
    expectVector(stick().inputVector, glm::normalize(Vec2{1, 1}));
    world.input().releaseKey("Mouse0");
    world.frame();
    expectVector(stick().inputVector, {0, 0});
    EXPECT_FLOAT_EQ(component<RectTransform>("Knob").rect.x, 180);
}

TEST_F(StickTest, ATouchThatLandsElsewhereDoesNotTakeTheStick) {
    touch({600, 600});
    // The pointer is now over the stick, but its press began outside, and sliding in does not
    // count as a grab.
    drag({220, 200});
    expectVector(stick().inputVector, {0, 0});
    EXPECT_FALSE(stick().dragging());
}

TEST_F(StickTest, TheStickFollowsTheFingerThatTookItWhateverTheOthersDo) {
    world.input().setTouch(0, {1500, 100});  // a pedal elsewhere first
    world.frame();
    world.input().setTouch(1, {250, 200});
    world.frame();
    expectVector(stick().inputVector, {0.5f, 0});
    // Finger 2 would give -0.5 if it took over, so an unchanged 0.5 shows that it is ignored.
    world.input().setTouch(2, {150, 200});  // a third finger on the stick
    world.input().setTouch(0, {1600, 100});
    world.frame();
    expectVector(stick().inputVector, {0.5f, 0});
    world.input().setTouch(1, {200, 300});
    world.frame();
    expectVector(stick().inputVector, {0, 1});
    // Finger 2 is still down at (150, 200) and must not inherit the stick.
    world.input().releaseTouch(1);
    world.frame();
    expectVector(stick().inputVector, {0, 0});
    EXPECT_FALSE(stick().dragging()) << "the finger still on it landed while the stick was taken";
}

}  // namespace
}  // namespace zandori::touch
