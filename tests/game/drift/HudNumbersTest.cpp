/*
 * Checks three small display components by stepping a bare World, without loading a scene.
 * AnimateTextOnChange watches a Text and reacts when its content changes, so those tests write a
 * new text and run a frame. NumberController moves a number step by step in a coroutine until it
 * rests at its maximum. FpsDisplay draws a label through the world's gui, and its draw list is
 * inspected. Pausing is checked for all three, since they run on game time.
 */
#include <gtest/gtest.h>

#include "engine/World.hpp"
#include "engine/scene/Animation.hpp"
#include "engine/ui/Text.hpp"
#include "game/GameTypes.hpp"
#include "game/drift/AnimateTextOnChange.hpp"
#include "game/drift/FpsDisplay.hpp"
#include "game/drift/NumberController.hpp"

namespace zandori::game {
namespace {

// Creates objects by hand, so the game's component types are registered in the constructor. The
// text and anim pointers are null until counter() is called, and the objects they point to belong
// to world.
class HudNumbers : public ::testing::Test {
protected:
    HudNumbers() { registerGameTypes(); }

    // Builds a text with a 0.25 second pulse and the component that watches it. The tint is green
    // so that a test can tell it from the red used for a falling number.
    AnimateTextOnChange& counter(const std::string& start, bool redOnLower, bool onChange, bool permanent) {
        GameObject& o = world.createObject("Counter");
        text = &o.AddComponent<Text>();
        text->text = start;
        text->color = Color{0.2f, 0.4f, 0.6f, 1};
        anim = &o.AddComponent<Animation>();
        anim->clip = "Pulse";
        anim->length = 0.25f;
        auto& a = o.AddComponent<AnimateTextOnChange>();
        a.changeColorToRedOnLowerValue = redOnLower;
        a.changeColorOnChange = onChange;
        a.permanent = permanent;
        a.color = Color{0, 1, 0, 1};
        return a;
    }
    World world;
    Text* text = nullptr;
    Animation* anim = nullptr;
};

constexpr Color kRed{1, 0, 0, 1};
// Must equal the colour that counter() gives the text, because the fade is measured against it.
constexpr Color kRest{0.2f, 0.4f, 0.6f, 1};

TEST_F(HudNumbers, ALowerNumberTurnsRedAndPulsesAHigherOneOnlyPulsesThenTheTintFades) {
    counter("120", true, true, false);
    // Changes in the first game second are absorbed, so the test waits just past it before it
    // writes a lower number.
    world.advance(1.05);
    text->text = "95";
    world.frame();
    EXPECT_EQ(text->color, kRed);
    EXPECT_TRUE(anim->isPlaying());
    // 0.3 seconds outlasts the 0.25 second pulse, so the pulse seen after the next change is a new
    // one.
    world.advance(0.3);
    EXPECT_FALSE(anim->isPlaying());
    text->text = "120";
    const Color before = text->color;
    world.frame();
    EXPECT_TRUE(anim->isPlaying());
    EXPECT_EQ(text->color, before) << "higher: no new tint, even with changeColorOnChange set";
    world.advance(0.25 + 0.5);
    // Red fades from 1 towards 0.2, a distance of 0.8, so at most 0.008 of it may be left.
    EXPECT_LT(std::abs(text->color.r - kRest.r), 0.01f * (1 - kRest.r)) << "less than 1 % of the tint left";
    EXPECT_NEAR(text->color.b, kRest.b, 0.01f);

    // A text that is no number counts as 0.
    text->text = "lots";
    world.frame();
    EXPECT_EQ(text->color, kRed);
}

TEST_F(HudNumbers, TheChangeTintStaysWhenPermanentAndChangesInTheFirstSecondAreAbsorbed) {
    auto& a = counter("10", false, true, true);
    world.frame();
    text->text = "11";
    text->color = Color{0, 0, 1, 1};  // the scene recolours it while it settles
    world.frame();
    EXPECT_FALSE(anim->isPlaying()) << "the first game second is a warm-up";
    EXPECT_EQ(a.defColor, (Color{0, 0, 1, 1}));
    EXPECT_EQ(a.oldText, "11");

    // Takes the component past its warm-up, so the next change is the first one that counts. It is
    // compared with 11, the text absorbed above.
    world.advance(1.0);
    text->text = "12";
    world.frame();
    EXPECT_EQ(text->color, (Color{0, 1, 0, 1}));
    world.advance(2.0);
    EXPECT_EQ(text->color, (Color{0, 1, 0, 1})) << "permanent: no fade";
}

TEST_F(HudNumbers, PausedTheFadeStandsStill) {
    counter("5", true, false, false);
    world.advance(1.05);
    text->text = "4";
    world.frame();
    // Stops the fade partway; a finished fade would stand still without any pause.
    world.advance(0.3);
    Time::setTimeScale(0);
    const Color held = text->color;
    world.advance(1.0);
    EXPECT_EQ(text->color, held);
}

TEST(StringToFloat, ReadsNumbersAndFallsBackOnAnythingElse) {
    struct Case {
        const char* text;
        float value;
    };
    // The fallback is -1, which none of the valid texts yields. The whole text must be a number:
    // 12abc and 1,5 give the fallback, not 12 or 1, while spaces around the number are accepted.
    for (const Case& c : {Case{"120", 120}, Case{" -3.5 ", -3.5f}, Case{"+7", 7}, Case{"1e3", 1000},
                          Case{"", -1}, Case{"12abc", -1}, Case{"abc", -1}, Case{"1,5", -1}})
        EXPECT_FLOAT_EQ(AnimateTextOnChange::StringToFloat(c.text, -1), c.value) << '"' << c.text << '"';
}

TEST_F(HudNumbers, ANumberControllerWandersAndComesToRestAtItsMaximum) {
    GameObject& o = world.createObject("Number");
    auto& t = o.AddComponent<Text>();
    auto& n = o.AddComponent<NumberController>();
    n.textComponent = t;
    world.frame();
    EXPECT_EQ(t.text, "1") << "from the constructed 0, one step toward its first target in the first frame";
    // What the player sees: a whole number, one step up or down a frame at
    // most, never outside 0 to 100, and every number of the way shown.
    int shown = 1, lowest = 1, highest = 1, moves = 0;
    // The bound turns a number that never comes to rest into a failed check after the loop instead
    // of an endless test.
    for (int i = 0; i < 200000 && !n.stopUpdating; ++i) {
        world.frame();
        size_t used = 0;
        const int now = std::stoi(t.text, &used);
        // std::stoi stops at the first character that is no digit, so comparing the length it used
        // catches a text such as 12.5.
        ASSERT_EQ(used, t.text.size()) << '"' << t.text << '"';
        ASSERT_LE(std::abs(now - shown), 1) << "from " << shown << " to " << now;
        moves += now != shown;
        shown = now;
        lowest = std::min(lowest, now);
        highest = std::max(highest, now);
    }
    ASSERT_TRUE(n.stopUpdating);
    EXPECT_EQ(t.text, "100");
    EXPECT_EQ(lowest, 0);
    EXPECT_EQ(highest, 100);
    EXPECT_GT(moves, 100) << "it wandered before it came to rest";
    world.advance(5);
    EXPECT_EQ(t.text, "100") << "at rest for good";
    // The coroutine has ended by itself, not merely stopped changing the text.
    EXPECT_EQ(world.runningRoutines(), 0u);
}

TEST_F(HudNumbers, ANumberControllerStepsOnceAStepTimeAndStandsStillWhenPaused) {
    GameObject& o = world.createObject("Number");
    auto& t = o.AddComponent<Text>();
    auto& n = o.AddComponent<NumberController>();
    n.textComponent = t;
    n.minValue = 10;
    n.maxValue = 10;  // a range of one number: steps take the whole interval
    n.updateInterval = 0.5f;
    world.frame();
    world.frame();
    EXPECT_EQ(n.currentValue, 1);
    // The first step came in the first frame, so about 0.47 seconds have passed here, short of the
    // 0.5 second interval; the next 0.1 crosses it.
    world.advance(0.45);
    EXPECT_EQ(n.currentValue, 1);
    world.advance(0.1);
    EXPECT_EQ(n.currentValue, 2);
    Time::setTimeScale(0);
    world.advance(3);
    EXPECT_EQ(n.currentValue, 2);
    Time::setTimeScale(1);
    // Eight steps remain from 2 to 10, which take 4 seconds at 0.5 each, so 6 seconds is enough.
    world.advance(6);
    EXPECT_TRUE(n.stopUpdating);
    EXPECT_EQ(t.text, "10");
}

TEST_F(HudNumbers, TheFrameRateStripSitsAtTheBottomAndHoldsItsValueWhilePaused) {
    auto& f = world.createObject("Fps").AddComponent<FpsDisplay>();
    world.gui().screenWidth = 1920;
    world.gui().screenHeight = 1080;
    world.advance(1.0);
    EXPECT_EQ(f.fps, 60);
    // Sixty frames have run, yet there is one entry: the list holds the draws of the latest frame
    // only.
    ASSERT_EQ(world.gui().draws().size(), 1u);
    const Gui::Draw& d = world.gui().draws().front();
    EXPECT_EQ(d.kind, Gui::Draw::Kind::Label);
    EXPECT_EQ(d.text, "FPS:60");
    EXPECT_FLOAT_EQ(d.rect.x, 0);
    EXPECT_FLOAT_EQ(d.rect.y, 972);
    EXPECT_FLOAT_EQ(d.rect.width, 1920);
    EXPECT_FLOAT_EQ(d.rect.height, 108);
    EXPECT_EQ(d.style.fontSize, 108);
    EXPECT_EQ(d.style.textColor, Color::white());
    EXPECT_EQ(d.style.alignment, GuiStyle::Align::UpperLeft);

    world.setRealFrameTime(1.0 / 30);
    Time::setTimeScale(0);
    world.advance(1.0);
    EXPECT_EQ(f.fps, 60) << "game time stands still, so no window ends";
    Time::setTimeScale(1);
    world.advance(1.0);
    EXPECT_EQ(f.fps, 30);

    // A tenth of the screen's height, in whole pixels, whatever the height.
    for (const auto& [height, strip] : {std::pair{720, 72}, std::pair{1085, 108}, std::pair{9, 0}}) {
        world.gui().screenHeight = height;
        world.frame();
        ASSERT_EQ(world.gui().draws().size(), 1u);
        const Gui::Draw& other = world.gui().draws().front();
        EXPECT_FLOAT_EQ(other.rect.y, height - strip) << height;
        EXPECT_FLOAT_EQ(other.rect.height, strip) << height;
        EXPECT_EQ(other.style.fontSize, strip) << height;
    }
}

}  // namespace
}  // namespace zandori::game
