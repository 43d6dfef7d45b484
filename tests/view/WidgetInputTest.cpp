/*
 * Feeds pointer, finger and key events to an InputBridge and checks which handlers run, which
 * values change and what the world's input reports. WidgetLayout::build turns the scene into
 * boxes, and the bridge finds the box under a point from those, so a scene change reaches the
 * pointer only after the next build. Clicks and slider values are checked right after the event,
 * while held keys and touch counts are checked after world.frame() has run. Rectangles are x, y,
 * width, height, with y growing upwards from the bottom of a screen 1080 high.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/World.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/Toggle.hpp"
#include "view/InputBridge.hpp"
#include "view/WidgetLayout.hpp"

namespace zandori::view {
namespace {

// A mission manager's pause, resume and the car's recovery, as a scene wires them.
struct Manager : Component {
    int paused = 0, resumed = 0, respawned = 0;
    void gamePause() { ++paused; }
    void Resume() { ++resumed; }
    void RespawnButtonClick() { ++respawned; }
    // The names given here are what findMethod looks up when a test wires a button, so a renamed
    // string would leave that button without its method.
    static void reflect(Reflect<Manager>& r) {
        r.method("gamePause", &Manager::gamePause)
         .method("Resume", &Manager::Resume)
         .method("RespawnButtonClick", &Manager::RespawnButtonClick);
    }
};

struct Widgets : ::testing::Test {
    World world;
    WidgetLayout layout;
    InputBridge input;

    // A width of zero means no RectTransform at all, which is how a test asks for a widget the
    // layout must place itself, or for a bare parent. With {0, 0, 0, 0} rect.z is 0 and the
    // component is left out.
    GameObject& widget(const char* name, Vec4 rect, GameObject* parent = nullptr) {
        auto& o = world.createObject(name, parent ? &parent->transform() : nullptr);
        if (rect.z > 0) o.AddComponent<RectTransform>().rect = rect;
        return o;
    }
    Button& button(const char* name, Vec4 rect, int& clicks, GameObject* parent = nullptr) {
        auto& b = widget(name, rect, parent).AddComponent<Button>();
        b.onClick.AddListener([&clicks] { ++clicks; });
        return b;
    }
    void tap(Vec2 p) { tap(p, p); }
    // Builds the layout first so that changes since the last tap count, then presses at one point
    // and lets go at another. Equal points make a plain tap, different ones a drag.
    void tap(Vec2 down, Vec2 up) {
        layout.build(world);
        input.pointerDown(world, layout, down);
        input.pointerMove(world, layout, up);
        input.pointerUp(world, layout, up);
    }
    // Gives the first box of that name, or null when the object was not laid out. Use the pointer
    // before the next build, which makes the boxes anew.
    const WidgetBox* boxOf(const char* name) const {
        for (const WidgetBox& b : layout.boxes())
            if (b.object && b.object->name() == name) return &b;
        return nullptr;
    }
};

TEST_F(Widgets, ATapPressesTheTopmostButtonOnceThroughTheSameClickAsAScript) {
    int below = 0, above = 0, disabled = 0;
    button("Below", {100, 100, 200, 100}, below);
    button("Above", {150, 150, 200, 100}, above);  // later in the scene: drawn on top
    Button& off = button("Off", {600, 100, 200, 100}, disabled);
    off.interactable = false;

    // Below covers x 100..300 and y 100..200, Above x 150..350 and y 150..250: (160, 160) is in
    // both, (110, 110) only in Below.
    tap({160, 160});
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 0) << "the button on top takes the press";
    tap({110, 110});
    EXPECT_EQ(below, 1);
    tap({650, 150});
    EXPECT_EQ(disabled, 0) << "a button that cannot be used refuses, as for a script";
    tap({1000, 1000});
    tap({110, 110}, {500, 500});
    EXPECT_EQ(below, 1) << "let go off the button: the press is taken back";

    // The world hears the pointer and its key, as the touch controls read them.
    layout.build(world);
    input.pointerDown(world, layout, {5, 6});
    world.frame();
    EXPECT_TRUE(world.input().GetKey(kPointerKey));
    EXPECT_EQ(world.input().mousePosition(), Vec2(5, 6));
    input.pointerUp(world, layout, {5, 6});
    world.frame();
    EXPECT_FALSE(world.input().GetKey(kPointerKey));
}

TEST_F(Widgets, EveryFingerIsATouchAndPressesItsOwnWidgetWhileTheFirstMovesThePointer) {
    int pause = 0, horn = 0;
    button("Pause", {100, 100, 200, 100}, pause);
    button("Horn", {600, 100, 200, 100}, horn);
    layout.build(world);
    input.fingerDown(world, layout, 0, {1500, 500});  // a thumb on the road (no widget)
    input.fingerDown(world, layout, 1, {150, 150});
    input.fingerDown(world, layout, 2, {650, 150});
    world.frame();
    EXPECT_EQ(world.input().touchCount(), 3);
    EXPECT_EQ(world.input().mousePosition(), Vec2(1500, 500)) << "the first finger moves the pointer";
    EXPECT_TRUE(world.input().GetKey(kPointerKey));
    // Three fingers are down but finger 0 touches no widget, which leaves two.
    EXPECT_EQ(input.pressedWidgets(layout).size(), 2u);
    input.fingerMove(world, layout, 1, {160, 160});
    input.fingerUp(world, layout, 1, {160, 160});
    input.fingerMove(world, layout, 2, {1000, 900});  // slid off: taken back
    input.fingerUp(world, layout, 2, {1000, 900});
    EXPECT_EQ(pause, 1);
    EXPECT_EQ(horn, 0);
    EXPECT_EQ(world.input().mousePosition(), Vec2(1500, 500)) << "other fingers leave the pointer alone";
    input.fingerUp(world, layout, 0, {1400, 500});
    world.frame();
    EXPECT_FALSE(world.input().GetKey(kPointerKey));
    EXPECT_EQ(world.input().mousePosition(), Vec2(1400, 500));
    world.frame();
    EXPECT_EQ(world.input().touchCount(), 0);
}

TEST_F(Widgets, HiddenWidgetsAreNeitherLaidOutNorPressed) {
    int clicks = 0;
    auto& panel = widget("Panel", {0, 0, 0, 0});
    button("Inside", {100, 100, 200, 100}, clicks, &panel);
    panel.SetActive(false);
    layout.build(world);
    EXPECT_EQ(boxOf("Inside"), nullptr);
    tap({150, 150});
    EXPECT_EQ(clicks, 0);
    panel.SetActive(true);
    tap({150, 150});
    EXPECT_EQ(clicks, 1);
}

TEST_F(Widgets, AnImageDrawnOverAButtonTakesThePressesThatLandOnIt) {
    int menu = 0, ok = 0;
    button("Menu", {100, 100, 400, 100}, menu);
    // The modal covers 0..300 each way and the menu button x 100..500, so (250, 150) is in both
    // and (400, 150) is clear of the modal.
    auto& modal = widget("Modal", {0, 0, 300, 300});
    modal.AddComponent<Image>().color = {0, 0, 0, 0.9f};
    Button& okButton = button("Ok", {50, 50, 100, 100}, ok, &modal);
    widget("Icon", {60, 60, 20, 20}, &okButton.gameObject()).AddComponent<Image>();
    // Lies over the menu button at (400, 150) and comes later in the scene, so only its alpha of 0
    // lets the press through.
    widget("Clear", {300, 0, 300, 300}).AddComponent<Image>().color = {1, 1, 1, 0};

    tap({250, 150});
    EXPECT_EQ(menu, 0) << "the modal's background is over the menu's button there";
    tap({70, 70});
    EXPECT_EQ(ok, 1) << "an icon on a button passes its press to the button";
    tap({400, 150});
    EXPECT_EQ(menu, 1) << "a clear image takes nothing";

    // A button whose own image is switched off is not there to see or press.
    int hidden = 0;
    Button& off = button("Off", {1000, 100, 200, 100}, hidden);
    Image& face = off.gameObject().AddComponent<Image>();
    face.setEnabled(false);
    tap({1100, 150});
    EXPECT_EQ(hidden, 0);
    EXPECT_EQ(boxOf("Off"), nullptr);
    face.setEnabled(true);
    tap({1100, 150});
    EXPECT_EQ(hidden, 1);
}

TEST_F(Widgets, SlidersFollowADragAndTogglesFlip) {
    auto& s = widget("Volume", {100, 100, 400, 40}).AddComponent<Slider>();
    std::vector<float> heard;
    s.onValueChanged.AddListener([&](float v) { heard.push_back(v); });
    layout.build(world);
    // The value is the pointer's share of the width: (200 - 100) / 400 = 0.25. At x = 900 that
    // would be 2 and is held at 1; at x = 300 it is 0.5, although y = 500 is far above the slider.
    input.pointerDown(world, layout, {200, 120});
    EXPECT_FLOAT_EQ(s.value, 0.25f);
    input.pointerMove(world, layout, {900, 120});  // past the end: held at the top
    EXPECT_FLOAT_EQ(s.value, 1);
    input.pointerUp(world, layout, {300, 500});
    EXPECT_FLOAT_EQ(s.value, 0.5f) << "the drag holds the slider wherever the pointer goes";
    EXPECT_EQ(heard, (std::vector<float>{0.25f, 1, 0.5f}));

    auto& t = widget("Vibrate", {100, 300, 60, 60}).AddComponent<Toggle>();
    tap({120, 320});
    EXPECT_TRUE(t.isOn);
    tap({120, 320});
    EXPECT_FALSE(t.isOn);
}

TEST_F(Widgets, AToggleWiredThroughAButtonShowsItsTickAndTheButtonTakesThePress) {
    int presses = 0;
    Button& b = button("Low", {100, 100, 300, 100}, presses);
    Toggle& t = b.gameObject().AddComponent<Toggle>();
    t.interactable = false;
    b.gameObject().AddComponent<Text>().text = "LOW";
    layout.build(world);
    const WidgetBox* box = boxOf("Low");
    ASSERT_TRUE(box);
    EXPECT_EQ(box->kind, WidgetBox::Kind::Button);
    EXPECT_EQ(box->tick, &t);
    // The button and its text are two boxes of one object and boxOf gives the first, so the text
    // is found by its kind.
    const auto text = std::find_if(layout.boxes().begin(), layout.boxes().end(),
                                   [](const WidgetBox& w) { return w.kind == WidgetBox::Kind::Text; });
    ASSERT_NE(text, layout.boxes().end());
    // The text starts 75 in, 50 for the tick box and 25 for spacing, and keeps the button's right
    // edge: 175 + 225 = 100 + 300.
    EXPECT_EQ(text->rect, Vec4(175, 100, 225, 100)) << "the label beside the tick box (side 50)";
    tap({120, 150});
    EXPECT_EQ(presses, 1);
    EXPECT_FALSE(t.isOn) << "the press is the button's; the handler decides the tick";
}

TEST_F(Widgets, WidgetsWithoutARectangleAreStackedInOrderAndLabelled) {
    int clicks = 0;
    auto& menu = widget("Menu", {0, 0, 0, 0});
    auto& title = widget("Title", {0, 0, 0, 0}, &menu);
    title.AddComponent<Text>().text = "Zandori";
    Button& play = button("Play", {0, 0, 0, 0}, clicks, &menu);
    button("Quit", {0, 0, 0, 0}, clicks, &menu);
    auto& label = widget("Label", {0, 0, 0, 0}, &play.gameObject());
    label.AddComponent<Text>().text = "PLAY";
    layout.build(world);
    const WidgetBox *t = boxOf("Title"), *p = boxOf("Play"), *q = boxOf("Quit"), *l = boxOf("Label");
    ASSERT_TRUE(t && p && q && l);
    EXPECT_GT(t->rect.y, p->rect.y) << "first in the scene, highest on the screen";
    EXPECT_GE(p->rect.y, q->rect.y + q->rect.w) << "no overlap";
    EXPECT_EQ(l->rect, p->rect) << "a button's text sits on its button";
    EXPECT_EQ(p->label, "") << "a button with a text of its own shows that";
    EXPECT_EQ(q->label, "Quit") << "a bare button shows its object's name";
    // Both numbers are read from the box before tap rebuilds the layout. Play and Quit share the
    // counter, so a count of 1 says that one of them ran, not which.
    tap({q->rect.x + 5, q->rect.y + 5});
    EXPECT_EQ(clicks, 1);
}

TEST_F(Widgets, TheImmediateModePassIsDrawnOnTopMeasuredFromTheTop) {
    world.gui().Label({10, 20, 300, 40}, "fps 60");
    layout.build(world);
    ASSERT_EQ(layout.boxes().size(), 1u);
    EXPECT_EQ(layout.boxes()[0].kind, WidgetBox::Kind::GuiLabel);
    // The label is given 20 from the top and 40 high, so its bottom edge is 60 below the top: y =
    // 1080 - 60 = 1020.
    EXPECT_EQ(layout.boxes()[0].rect, Vec4(10, 1080 - 60, 300, 40));
}

TEST_F(Widgets, ArrowsAndLettersDriveTheAxesAndKeysPressTheButtonsTheSceneWired) {
    struct Case {
        std::vector<const char*> held;
        float vertical, horizontal;
    };
    // Opposite keys cancel: with both side arrows and W held, the horizontal axis is 0 and the
    // vertical still 1.
    const Case cases[] = {
        {{"UpArrow"}, 1, 0},
        {{"W", "D"}, 1, 1},
        {{"S", "A"}, -1, -1},
        {{"UpArrow", "DownArrow"}, 0, 0},
        {{"LeftArrow", "RightArrow", "W"}, 1, 0},
    };
    for (const Case& c : cases) {
        for (const char* k : c.held) input.keyDown(world, k);
        EXPECT_EQ(world.input().GetAxisRaw("Vertical"), c.vertical) << c.held[0];
        EXPECT_EQ(world.input().GetAxisRaw("Horizontal"), c.horizontal) << c.held[0];
        for (const char* k : c.held) input.keyUp(world, k);
        EXPECT_EQ(world.input().GetAxisRaw("Vertical"), 0);
    }
    input.keyDown(world, "Space");
    world.frame();
    EXPECT_TRUE(world.input().GetKey("Space"));
    input.releaseAll(world);
    world.frame();
    EXPECT_FALSE(world.input().GetKey("Space")) << "a window losing the keyboard lets go of every key";
}

TEST_F(Widgets, EscapePausesAndResumesAndRRespawnsThroughTheButtonsWiredForThem) {
    // The registry is one per process, so a second run of this test in the same process finds the
    // type already there.
    if (!TypeRegistry::instance().find("ViewTestManager")) TypeRegistry::instance().add<Manager>("ViewTestManager");
    auto& managerObject = world.createObject("GameManager");
    Manager& m = managerObject.AddComponent<Manager>();
    // Wires a button by object, component type and method in place of a lambda, which would carry
    // no name to match with a key. The type must be registered before this runs, as component is
    // used at once.
    const auto wire = [&](Button& b, const char* method) {
        PersistentCall call;
        call.target.reset(&managerObject);
        call.component = TypeRegistry::instance().find("ViewTestManager");
        call.method = call.component->findMethod(method);
        b.onClick.calls.push_back(call);
    };
    int clicks = 0;
    wire(button("Pause", {0, 0, 10, 10}, clicks), "gamePause");
    auto& panel = widget("PausePanel", {0, 0, 0, 0});
    wire(button("Resume", {0, 0, 10, 10}, clicks, &panel), "Resume");
    // With the panel hidden, Resume cannot be pressed, so the first Escape goes to Pause.
    panel.SetActive(false);
    Button& respawn = button("Respawn", {0, 0, 10, 10}, clicks);
    wire(respawn, "RespawnButtonClick");

    // No layout is built in this test: keyDown is given the world alone and works without boxes.
    input.keyDown(world, "Escape");
    EXPECT_EQ(m.paused, 1);
    panel.SetActive(true);  // what the pause operation would show
    input.keyDown(world, "Escape");
    EXPECT_EQ(m.paused, 1) << "a held key is not pressed again";
    input.keyUp(world, "Escape");
    input.keyDown(world, "Escape");
    EXPECT_EQ(m.resumed, 1) << "with the pause panel up, Escape resumes";
    input.keyDown(world, "R");
    EXPECT_EQ(m.respawned, 1);
    // R is let go first so that the refusal below comes from the button and not from a held key.
    input.keyUp(world, "R");
    respawn.interactable = false;
    input.keyDown(world, "R");
    EXPECT_EQ(m.respawned, 1) << "a key presses only a button the player could press";
    world.frame();
    EXPECT_TRUE(world.input().GetKey("Escape")) << "the game hears the key itself too";
}

}  // namespace
}  // namespace zandori::view
