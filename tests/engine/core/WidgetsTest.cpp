/*
 * Checks the UI widgets from the outside: presses and value changes that notify listeners, pointer
 * enter and exit, and the layout of rectangles on screen. Events reach both C++ listeners and
 * calls stored as data, and the tests watch the two side by side. Layout and pointer tests share
 * one convention: a rectangle is x, y, width and height in screen pixels with y pointing up.
 * Pointer callbacks and the stored rect are updated as frames run, whereas screenRect works out
 * its answer when asked.
 */
#include <gtest/gtest.h>

#include "engine/World.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/Toggle.hpp"

namespace zandori {
namespace {

// Sets only the target, the argument and passValue, and leaves the rest of the call at its
// defaults. The tests below see such a call set the target's active state, taken from arg or, with
// passValue, from the value the event carries.
PersistentCall setActiveCall(GameObject& target, Arg arg, bool passValue = false) {
    PersistentCall call;
    call.target.reset(&target);
    call.arg = std::move(arg);
    call.passValue = passValue;
    return call;
}

TEST(Button, ClickRunsListenersOnlyWhenUsable) {
    enum class Block { None, NotInteractable, ComponentDisabled, ParentInactive, SelfInactive };
    for (Block block : {Block::None, Block::NotInteractable, Block::ComponentDisabled, Block::ParentInactive,
                        Block::SelfInactive}) {
        SCOPED_TRACE(static_cast<int>(block));
        World world;
        auto& canvas = world.createObject("Canvas");
        auto& buttonObject = world.createObject("Play", &canvas.transform());
        auto& panel = world.createObject("Panel");
        // Starts inactive so that the stored call, which passes true, leaves a visible trace when
        // it runs.
        panel.SetActive(false);
        auto& button = buttonObject.AddComponent<Button>();
        int clicks = 0;
        button.onClick.AddListener([&] { ++clicks; });
        // An editor-wired call runs through the same press.
        button.onClick.calls.push_back(setActiveCall(panel, true));

        // Each case blocks the button in one way only. With ParentInactive the button's own active
        // flag stays on, so the press has to look at the whole chain of parents.
        switch (block) {
            case Block::None: break;
            case Block::NotInteractable: button.interactable = false; break;
            case Block::ComponentDisabled: button.setEnabled(false); break;
            case Block::ParentInactive: canvas.SetActive(false); break;
            case Block::SelfInactive: buttonObject.SetActive(false); break;
        }
        // The return value must agree with both effects: a refused press returns false, runs no
        // listener and leaves the panel inactive.
        const bool ran = button.Click();
        EXPECT_EQ(ran, block == Block::None);
        EXPECT_EQ(clicks, ran ? 1 : 0);
        EXPECT_EQ(panel.activeSelf(), ran);
    }
}

TEST(Slider, ClampsToItsRangeAndNotifiesOncePerChange) {
    World world;
    auto& slider = world.createObject("Volume").AddComponent<Slider>();
    slider.minValue = 0;
    slider.maxValue = 2;
    std::vector<float> heard;
    slider.onValueChanged.AddListener([&](float v) { heard.push_back(v); });

    slider.SetValue(0.5f);
    slider.SetValue(0.5f);  // no change, no news
    slider.SetValue(7);     // clamped to 2
    slider.SetValue(3);     // clamps to 2 again: unchanged
    slider.SetValue(-1);
    // Five calls give three notifications: 0.5, then 7 held to 2, then -1 held to 0. The
    // comparison is made on the clamped value, which is why 3 after 7 is silent.
    EXPECT_EQ(heard, (std::vector<float>{0.5f, 2, 0}));
    EXPECT_FLOAT_EQ(slider.value, 0);

    // Skipping the notification does not skip the clamp: 9 becomes 2, which is the top of the
    // range and so 1 when normalized.
    slider.SetValueWithoutNotify(9);
    EXPECT_FLOAT_EQ(slider.value, 2);
    EXPECT_EQ(heard.size(), 3u);
    EXPECT_FLOAT_EQ(slider.normalizedValue(), 1);

    // Whole numbers are rounded, not cut off: 0.7 becomes 1, where truncation would give 0.
    slider.wholeNumbers = true;
    slider.SetValue(0.7f);
    EXPECT_FLOAT_EQ(slider.value, 1);
}

TEST(Slider, ASceneValueOutsideTheRangeIsBroughtInQuietly) {
    World world;
    // Between beginConstruction and finishConstruction a field can be written directly, past
    // SetValue. The value is brought into range by the time finishConstruction returns, here to 1,
    // the top of the default range, and the listener hears nothing.
    world.beginConstruction();
    auto& obj = world.createObject("Bar");
    auto& slider = obj.AddComponent<Slider>();
    slider.value = 5;  // as a scene file may give it
    int heard = 0;
    slider.onValueChanged.AddListener([&](float) { ++heard; });
    world.finishConstruction({&obj});
    EXPECT_FLOAT_EQ(slider.value, 1);
    EXPECT_EQ(heard, 0);
}

TEST(Toggle, NotifiesOnChangeAndPassesItsValueToEditorCalls) {
    World world;
    auto& toggle = world.createObject("Shadows").AddComponent<Toggle>();
    auto& icon = world.createObject("Icon");
    icon.SetActive(false);
    // The argument is left empty because passValue makes the call use the toggle's new state
    // instead.
    toggle.onValueChanged.calls.push_back(setActiveCall(icon, {}, /*passValue=*/true));
    std::vector<bool> heard;
    toggle.onValueChanged.AddListener([&](bool on) { heard.push_back(on); });

    toggle.SetIsOn(true);
    EXPECT_TRUE(icon.activeSelf());
    toggle.SetIsOn(true);
    toggle.SetIsOnWithoutNotify(false);
    EXPECT_TRUE(icon.activeSelf()) << "a quiet change reaches nobody";
    // The quiet change left the toggle off, so this click turns it on and gives the second true in
    // heard. The repeated SetIsOn(true) added nothing.
    EXPECT_TRUE(toggle.Click());
    EXPECT_TRUE(toggle.isOn);
    toggle.interactable = false;
    EXPECT_FALSE(toggle.Click());
    EXPECT_TRUE(toggle.isOn);
    EXPECT_EQ(heard, (std::vector<bool>{true, true}));
}

// Counts crossings, so a test can tell one enter from an enter repeated on every frame.
struct Hover : Component, PointerHandler {
    int enters = 0, exits = 0;
    void OnPointerEnter() override { ++enters; }
    void OnPointerExit() override { ++exits; }
};

struct PointerFixture : ::testing::Test {
    void SetUp() override {
        rt.rect = {100, 50, 200, 100};  // x 100..300, y 50..150
    }
    // Extra frames with a resting pointer show that staying inside or outside is not reported
    // again.
    void pointerAt(float x, float y, int frames = 1) {
        world.input().setPointer({x, y});
        world.runFrames(frames);
    }
    // The references below are initialized in the order they are declared, each from the one
    // before, so world has to come first and obj before rt and hover.
    World world;
    GameObject& obj = world.createObject("Info");
    RectTransform& rt = obj.AddComponent<RectTransform>();
    Hover& hover = obj.AddComponent<Hover>();
};

TEST_F(PointerFixture, EnterAndExitOncePerCrossing) {
    pointerAt(0, 0, 2);
    EXPECT_EQ(hover.enters, 0);
    pointerAt(150, 60, 3);
    // The rectangle is half open: x from 100 up to but not including 300, y from 50 up to but not
    // including 150. Two widgets that share an edge therefore never both hold the pointer.
    pointerAt(299, 149);  // still inside
    EXPECT_EQ(hover.enters, 1);
    EXPECT_EQ(hover.exits, 0);
    pointerAt(300, 100, 2);  // the right edge is outside
    EXPECT_EQ(hover.exits, 1);
    pointerAt(100, 50);  // the bottom-left corner is inside
    EXPECT_EQ(hover.enters, 2);
}

TEST_F(PointerFixture, HiddenWidgetForgetsThePointerAndDisabledHandlersHearNothing) {
    auto& other = obj.AddComponent<Hover>();
    other.setEnabled(false);
    pointerAt(150, 100);
    // A handler cannot count on enters and exits pairing up: hiding the object drops the hover
    // without an exit, and showing it again gives a second enter.
    obj.SetActive(false);
    world.frame();
    EXPECT_EQ(hover.exits, 0) << "an inactive object hears no exit";
    obj.SetActive(true);
    world.frame();
    EXPECT_EQ(hover.enters, 2) << "back under the pointer, it is entered again";
    EXPECT_EQ(other.enters, 0);
}

TEST(RectTransform, WorldCornersRunClockwiseFromBottomLeft) {
    World world;
    auto& rt = world.createObject("Panel").AddComponent<RectTransform>();
    rt.rect = {10, 20, 30, 40};
    // The far corners are 10 + 30 = 40 across and 20 + 40 = 60 up; the order is bottom-left,
    // top-left, top-right, bottom-right.
    const auto c = rt.GetWorldCorners();
    EXPECT_EQ(c[0], Vec3(10, 20, 0));
    EXPECT_EQ(c[1], Vec3(10, 60, 0));
    EXPECT_EQ(c[2], Vec3(40, 60, 0));
    EXPECT_EQ(c[3], Vec3(40, 20, 0));
}

TEST(RectTransform, AnchoredLayoutScalesTheReferenceScreenToTheRealOne) {
    struct Case {
        const char* what;
        int screenW, screenH;
        Vec2 anchorMin, anchorMax, pivot, position, size;
        Vec4 want;
    };
    // Positions and sizes are given for a 1920 x 1080 reference screen. On 1280 x 720 they shrink
    // by 2/3, so the margin of -60 by -30 becomes -40 by -20, and with a centred pivot the
    // rectangle starts at 20, 10 and measures 1240 x 700.
    const Case cases[] = {
        {"stretched over the screen", 1280, 720, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0, 1280, 720}},
        {"stretched with a margin", 1280, 720, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-60, -30}, {20, 10, 1240, 700}},
        {"centred box at the reference size", 1920, 1080, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 100},
         {400, 120}, {760, 580, 400, 120}},
        {"the same box on a smaller screen", 1280, 720, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 100},
         {400, 120}, {640 - 400.f / 3, 360 + 100.f * 2 / 3 - 40, 400.f * 2 / 3, 80}},
        {"top-right corner, pivot at its own corner", 1920, 1080, {1, 1}, {1, 1}, {1, 1}, {-20, -20}, {300, 100},
         {1600, 960, 300, 100}},
        // A wider screen than the design: the layout is fitted by height, so
        // the box keeps its size and the corner anchor follows the real edge.
        {"a wide phone", 2400, 1080, {1, 0}, {1, 0}, {1, 0}, {0, 0}, {300, 100}, {2100, 0, 300, 100}},
        {"a top bar", 1920, 1080, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 150}, {0, 930, 1920, 150}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World world;
        world.gui().screenWidth = c.screenW;
        world.gui().screenHeight = c.screenH;
        auto& rt = world.createObject("Panel").AddComponent<RectTransform>();
        rt.anchorMin = c.anchorMin, rt.anchorMax = c.anchorMax, rt.pivot = c.pivot;
        rt.anchoredPosition = c.position, rt.sizeDelta = c.size;
        // The expected numbers hold only for a rectangle placed by its anchors; a fixed one would
        // ignore the fields set above.
        ASSERT_TRUE(rt.anchored());
        const Vec4 got = rt.screenRect();
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(got[i], c.want[i], 1e-3) << "component " << i;
        // screenRect was right before any frame had run; the stored rect catches up during this
        // one.
        world.frame();
        EXPECT_EQ(rt.rect, got) << "rect follows the layout, so scripts and pointer tests see it";
    }
}

TEST(RectTransform, ChildrenLayOutInsideTheirParentAndFixedRectsStayInPixels) {
    World world;
    world.gui().screenWidth = 1280;
    world.gui().screenHeight = 720;
    auto& panelObj = world.createObject("Panel");
    auto& panel = panelObj.AddComponent<RectTransform>();
    panel.rect = {100, 100, 400, 200};  // fixed: screen pixels, not scaled
    EXPECT_FALSE(panel.anchored());
    auto& buttonObj = world.createObject("Button", &panelObj.transform());
    auto& button = buttonObj.AddComponent<RectTransform>();
    button.anchorMin = {0, 0}, button.anchorMax = {0.5f, 1};  // the left half
    auto& iconObj = world.createObject("Icon", &buttonObj.transform());
    auto& icon = iconObj.AddComponent<RectTransform>();
    // Anchored to the middle of the button's right edge, at 300, 200. With the pivot on its own
    // right edge and a size of 60 * 2/3 = 40, the icon starts at 260, 180.
    icon.anchorMin = icon.anchorMax = {1, 0.5f};
    icon.pivot = {1, 0.5f};
    icon.sizeDelta = {60, 60};  // 40 pixels on this screen
    EXPECT_EQ(button.screenRect(), Vec4(100, 100, 200, 200));
    const Vec4 i = icon.screenRect();
    EXPECT_NEAR(i.x, 260, 1e-3);
    EXPECT_NEAR(i.y, 180, 1e-3);
    EXPECT_NEAR(i.z, 40, 1e-3);
    // The pointer goes by where the widget is drawn.
    world.input().setPointer({280, 200});
    world.frame();
    EXPECT_TRUE(icon.pointerInside());
    EXPECT_TRUE(button.pointerInside());
    EXPECT_FALSE(icon.Contains({250, 200}));
    // A parent that moves takes its children along.
    panel.rect.x = 0;
    EXPECT_NEAR(icon.screenRect().x, 160, 1e-3);
}

// Fields declared in a base must be found through each derived type's description, and a reference
// to the Graphic base must accept both Text and Image.
TEST(WidgetTypes, BaseFieldsAndGraphicReferencesReachEveryWidget) {
    World world;  // registers the built-in types
    auto& reg = TypeRegistry::instance();
    for (const char* name : {"Text", "Image"}) EXPECT_NE(reg.find(name)->findField("color"), nullptr) << name;
    for (const char* name : {"Button", "Slider", "Toggle"})
        EXPECT_NE(reg.find(name)->findField("interactable"), nullptr) << name;
    EXPECT_EQ(reg.find("Image")->findField("enabled"), nullptr) << "enabled is the component's own flag";

    auto& obj = world.createObject("Label");
    Text& text = obj.AddComponent<Text>();
    Image& image = obj.AddComponent<Image>();
    const TypeDesc& graphicRef = typeOf<Ref<Graphic>>();
    EXPECT_TRUE(graphicRef.matches(text));
    EXPECT_TRUE(graphicRef.matches(image));
    Ref<Graphic> field;
    // Assigns through the type description, as code that does not know the field's C++ type would,
    // and the typed reference must then give back the same object.
    graphicRef.setRef(&field, &image);
    EXPECT_EQ(field.get(), &image);
}

}  // namespace
}  // namespace zandori
