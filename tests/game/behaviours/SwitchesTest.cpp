/*
 * Checks components that switch objects, scripts, buttons or time on and off. The timer tests step
 * the world to just before and just after the expected moment, about 0.05 seconds either side. The
 * button tests click through the scene's onClick wiring, or call a method by its name where no
 * button is wired. The rest cover slow motion, restart and quit, the help box and the tooltip,
 * which react to frames, keys and the pointer.
 */
#include "engine/Physics.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/GameTestSupport.hpp"
#include "game/behaviours/help.hpp"

namespace zandori::game {
namespace {

class Switches : public testing::GameTest {
protected:
    bool exists(const std::string& path) { return world.findPath(path) != nullptr; }
    Button& button(const std::string& path) { return component<Button>(path); }
    // The target is an absolute game time, not a duration from the call. The small margin keeps a
    // sum of frame times that falls just short of the target from costing one more frame, so the
    // clock ends less than a frame past it.
    void runTo(double gameTime) {
        while (world.clocks().gameTime < gameTime - 1e-9) world.frame();
    }
};

// --- timers -------------------------------------------------------------------------------

TEST_F(Switches, DestroyAfterRemovesItsObjectOnceItsTimeIsUp) {
    // "Later" gives no time and so shows the default of 5 seconds, while a time of 0 removes "Now"
    // within the first frame.
    loadScene("Timers", R"({"objects": [
      {"name": "Now", "components": [{"type": "destroyAfter", "destroyTime": 0}]},
      {"name": "Later", "components": [{"type": "destroyAfter"}]}]})");
    world.frame();
    EXPECT_FALSE(exists("Now"));
    runTo(4.95);
    EXPECT_TRUE(exists("Later"));
    runTo(5.05);
    EXPECT_FALSE(exists("Later"));
}

TEST_F(Switches, DestroyObjRemovesItsObjectFiveSecondsAfterActivationEvenIfHiddenMeanwhile) {
    loadScene("Timers", R"({"objects": [{"name": "Flash", "active": false, "components": [{"type": "Destroy_Obj"}]}]})");
    runTo(1);
    // The five seconds start here, at 1, and not at the load, so the object goes at 6. Hiding it
    // at 2 must not stop the count.
    object("Flash").SetActive(true);
    runTo(2);
    object("Flash").SetActive(false);
    runTo(5.95);
    EXPECT_TRUE(exists("Flash"));
    runTo(6.05);
    EXPECT_FALSE(exists("Flash"));
}

TEST_F(Switches, EnableAfterTimeAndEnableScriptAfterTimeWaitFromTheFirstFrame) {
    // The banner's timer gives no delay and uses its default of 2 seconds; the script's delay is
    // set to 3. One switches an object's active flag, the other a component's enabled flag.
    loadScene("Timers", R"({"objects": [
      {"name": "Banner", "active": false},
      {"name": "Hud", "components": [{"type": "AutoRotator", "enabled": false}]},
      {"name": "Timer", "components": [{"type": "EnableAfterTime", "objectToEnable": "Banner"},
         {"type": "EnableScriptAfterTime", "delayInSeconds": 3, "scriptToEnable": "Hud#AutoRotator"}]}]})");
    runTo(1.95);
    EXPECT_FALSE(active("Banner"));
    runTo(2.05);
    EXPECT_TRUE(active("Banner"));
    Component& rotator = *object("Hud").components().front();
    EXPECT_FALSE(rotator.enabled());
    runTo(3.05);
    EXPECT_TRUE(rotator.enabled());
}

TEST_F(Switches, HideTimeRestartsItsWaitOnEveryActivation) {
    loadScene("Timers", R"({"objects": [{"name": "Toast", "components": [{"type": "HideTime", "time": 2}]}]})");
    runTo(1);
    // Off and on again at 1 second moves the end from 2 to 1 + 2 = 3. Had the first wait gone on,
    // the toast would already be gone at 2.95.
    object("Toast").SetActive(false);
    object("Toast").SetActive(true);
    runTo(2.95);
    EXPECT_TRUE(active("Toast"));
    runTo(3.05);
    EXPECT_FALSE(active("Toast"));
}

TEST_F(Switches, AutoDisableObjectShowsOnceAtThreeAndHidesForGoodAtFive) {
    loadScene("Timers", R"({"objects": [{"name": "Tip", "active": false},
        {"name": "Timer", "components": [{"type": "AutoDisableObject", "objectToToggle": "Tip"}]}]})");
    runTo(2.95);
    EXPECT_FALSE(active("Tip"));
    runTo(3.05);
    EXPECT_TRUE(active("Tip"));
    runTo(4.95);
    EXPECT_TRUE(active("Tip"));
    runTo(5.1);
    EXPECT_FALSE(active("Tip"));
    // A long run past the end shows that the 3 and 5 second steps do not repeat as a cycle.
    runTo(20);
    EXPECT_FALSE(active("Tip"));
}

// --- button switches --------------------------------------------------------------------

TEST_F(Switches, DisableEnableByButtonsSwitchesItsTwoLists) {
    loadScene("Buttons", R"({"objects": [{"name": "A"}, {"name": "B", "active": false}, {"name": "C"},
      {"name": "Ctl", "components": [{"type": "DisableEnableByButtons", "objectsToEnable": ["B"],
         "objectsToDisable": ["A", "C"]}]},
      {"name": "Show", "components": [{"type": "Button", "onClick": [
         {"target": "Ctl", "component": "DisableEnableByButtons", "method": "EnableObjects"}]}]},
      {"name": "Hide", "components": [{"type": "Button", "onClick": [
         {"target": "Ctl", "component": "DisableEnableByButtons", "method": "DisableObjects"}]}]}]})");
    // Each method touches its own list only: showing B leaves A visible, and hiding A and C later
    // leaves B visible.
    button("Show").Click();
    EXPECT_TRUE(active("B"));
    EXPECT_TRUE(active("A"));
    button("Hide").Click();
    EXPECT_FALSE(active("A"));
    EXPECT_FALSE(active("C"));
    EXPECT_TRUE(active("B"));
}

class ThreeButtons : public Switches {
protected:
    // The null between Door and Lamp stands for an empty slot in the list. It must be passed over,
    // and Lamp after it must still be switched. The frame at the end lets the components start,
    // after which the back button is locked.
    void SetUp() override {
        loadScene("Garage", R"({"objects": [{"name": "Door"}, {"name": "Lamp"},
          {"name": "Hide", "components": [{"type": "Button"}, {"type": "disablingbutton",
             "objectsToToggle": ["Door", null, "Lamp"], "enableButton": "Show", "backButton": "Back"}]},
          {"name": "Show", "components": [{"type": "Button"}]},
          {"name": "Back", "components": [{"type": "Button"}]}]})");
        world.frame();
    }
};

TEST_F(ThreeButtons, TheBackButtonWaitsUntilTheObjectsWereHidden) {
    EXPECT_FALSE(button("Back").interactable);
    button("Hide").Click();
    EXPECT_FALSE(active("Door"));
    EXPECT_FALSE(active("Lamp"));
    EXPECT_TRUE(button("Back").interactable);
}

// With Door and Lamp both visible there is nothing to show, and the click unlocks the back button
// although nothing was ever hidden.
TEST_F(ThreeButtons, ShowingWhatIsShownAlreadyFreesTheBackButton) {
    button("Show").Click();
    EXPECT_TRUE(button("Back").interactable);
}

TEST_F(ThreeButtons, ShowingAHiddenObjectLeavesTheBackButtonAsItWas) {
    // Hidden from outside, not by the Hide button. One hidden object in the list is enough for
    // Show to leave the back button locked.
    object("Lamp").SetActive(false);
    button("Show").Click();
    EXPECT_TRUE(active("Lamp"));
    EXPECT_FALSE(button("Back").interactable);
}

TEST_F(Switches, EnableObjectOnButtonClickFlipsTheObjectsOwnFlag) {
    // Panel's own flag is on while its parent Menu is off. The first toggle must therefore switch
    // it off; a toggle based on visibility in the hierarchy would switch it on. The checks read
    // the same own flag, which is why Panel can count as active under a hidden Menu.
    loadScene("Buttons", R"({"objects": [{"name": "Menu", "active": false, "children": [{"name": "Panel"}]},
      {"name": "Ctl", "components": [{"type": "enableobjectonbuttonclick", "objectToToggle": "Menu/Panel"}]}]})");
    world.call(*object("Ctl").components().front(),
               *object("Ctl").components().front()->type()->findMethod("ToggleObject"));
    EXPECT_FALSE(active("Menu/Panel"));
    world.call(*object("Ctl").components().front(),
               *object("Ctl").components().front()->type()->findMethod("ToggleObject"));
    EXPECT_TRUE(active("Menu/Panel"));
    world.call(*object("Ctl").components().front(),
               *object("Ctl").components().front()->type()->findMethod("DisableObject"));
    EXPECT_FALSE(active("Menu/Panel"));
}

TEST_F(Switches, TheQuitPanelsNoButtonAndTheSceneObjectController) {
    loadScene("Buttons", R"({"objects": [{"name": "QUIT PANEL"}, {"name": "Shop", "active": false}, {"name": "Menu"},
      {"name": "No", "components": [{"type": "Button", "onClick": [
         {"target": "No", "component": "DISABLEBUTTON", "method": "OnButtonClicked"}]}, {"type": "DISABLEBUTTON"}]},
      {"name": "Open", "components": [{"type": "Button", "onClick": [
         {"target": "Open", "component": "SceneObjectController", "method": "EnableAndDisableObjects"}]},
         {"type": "SceneObjectController", "objectToEnable": "Shop", "objectToDisable": "Menu"}]},
      {"name": "OnlyOpen", "components": [{"type": "Button", "onClick": [
         {"target": "OnlyOpen", "component": "SceneObjectController", "method": "EnableAndDisableObjects"}]},
         {"type": "SceneObjectController", "objectToEnable": "Menu"}]}]})");
    button("No").Click();
    EXPECT_FALSE(active("QUIT PANEL"));
    button("No").Click();  // no active panel any more: nothing happens
    button("Open").Click();
    EXPECT_TRUE(active("Shop"));
    EXPECT_FALSE(active("Menu"));
    // This controller has no objectToDisable. It still enables Menu, leaves Shop alone and, like
    // the second click on "No", must log no error.
    button("OnlyOpen").Click();
    EXPECT_TRUE(active("Menu"));
    EXPECT_TRUE(active("Shop"));
    for (const auto& line : world.log().lines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
}

// --- slow motion, restart, quit -----------------------------------------------------------

TEST_F(Switches, SlowMoOverridesAPauseAndGivesBackWhatItFound) {
    loadScene("Slow", R"({"objects": [{"name": "Slow", "active": false, "components": [
        {"type": "SlowMo", "slowMotionSpeed": 0.3}]}]})");
    // Each activation has to read the time scale afresh: the first round gives back 1, the second
    // 0, so a game that was paused before stays paused afterwards.
    for (float found : {1.f, 0.f}) {
        SCOPED_TRACE(found);
        world.clocks().timeScale = found;
        object("Slow").SetActive(true);
        EXPECT_FLOAT_EQ(world.clocks().timeScale, 0.3f);
        // The component writes its speed again on the next frame. This 0 must not replace the
        // remembered value either, or the first round would end at 0 instead of 1.
        world.clocks().timeScale = 0;  // the pause menu
        world.frame();
        EXPECT_FLOAT_EQ(world.clocks().timeScale, 0.3f);
        object("Slow").SetActive(false);
        EXPECT_FLOAT_EQ(world.clocks().timeScale, found);
    }
}

TEST_F(Switches, RestartLoadsThePlayingSceneAgainAndQuitQuits) {
    loadScene("Level", R"({"objects": [{"name": "Car", "position": [1, 2, 3]},
        {"name": "Buttons", "components": [{"type": "restart"}, {"type": "QUITGAME"}]}]})");
    object("Car").transform().setPosition({50, 0, 0});
    auto& buttons = object("Buttons");
    world.call(*buttons.components()[0], *buttons.components()[0]->type()->findMethod("RestartGame"));
    world.frame();
    EXPECT_EQ(world.activeSceneName(), "Level");
    EXPECT_EQ(object("Car").transform().position(), Vec3(1, 2, 3));
    // Looked up again because the restart built the scene's objects anew; the earlier reference
    // belongs to the old ones.
    auto& again = object("Buttons");
    world.call(*again.components()[1], *again.components()[1]->type()->findMethod("QuitGame"));
    EXPECT_TRUE(world.log().contains("Quitting the game..."));
    EXPECT_TRUE(world.device().quitRequested());
}

// --- help box and tooltip ------------------------------------------------------------------

TEST_F(Switches, HelpShowsItsBoxUntilHIsPressed) {
    loadScene("Help", R"({"objects": [{"name": "Help", "components": [{"type": "help"}]}]})");
    world.frame();
    // An ASSERT, because front() below needs at least one draw. The reference it gives is used
    // only before the next frame, which changes the list.
    ASSERT_EQ(world.gui().draws().size(), 1u);
    const auto& box = world.gui().draws().front();
    EXPECT_EQ(box.kind, Gui::Draw::Kind::Box);
    EXPECT_EQ(box.text, std::string(help::kText));
    EXPECT_EQ(box.rect.width, 300);
    EXPECT_EQ(box.rect.height, 80);
    world.input().pressKey("H");
    world.frame();
    EXPECT_TRUE(world.gui().draws().empty());
    world.input().releaseKey("H");
    // Letting go of the key and waiting must not bring the box back. Only a new press does, so H
    // works as a toggle.
    world.runFrames(3);
    EXPECT_TRUE(world.gui().draws().empty());
    world.input().pressKey("H");
    world.frame();
    EXPECT_EQ(world.gui().draws().size(), 1u);
}

TEST_F(Switches, TheTooltipFollowsThePointerWhileItIsOverTheWidget) {
    struct Case {
        const char* rect;
        Vec2 pointer, at;
    };
    // The second widget sits beyond the screen height in x: the tooltip goes left.
    for (const Case c : {Case{"[50, 150, 200, 100]", {100, 200}, {235, 150}},
                         Case{"[1200, 150, 200, 100]", {1250, 200}, {1115, 150}}}) {
        SCOPED_TRACE(c.rect);
        loadScene("Tip", std::string(R"({"objects": [
          {"name": "Tip", "components": [{"type": "RectTransform", "rect": [0, 0, 120, 40]}]},
          {"name": "Icon", "components": [{"type": "RectTransform", "rect": )") + c.rect + R"(},
             {"type": "ShowInfoOnMouseEnter", "info": "Tip"}]}]})");
        world.input().setPointer({10, 10});
        world.frame();
        EXPECT_FALSE(active("Tip"));
        world.input().setPointer(c.pointer);
        world.frame();
        ASSERT_TRUE(active("Tip"));
        // The first frame over the icon shows the tooltip; its position is checked after one more.
        // The transform and the rectangle must agree on it.
        world.frame();
        EXPECT_EQ(object("Tip").transform().position(), Vec3(c.at, 0));
        EXPECT_EQ(Vec2(component<RectTransform>("Tip").rect), c.at);
        world.input().setPointer({5000, 5000});
        world.frame();
        EXPECT_FALSE(active("Tip"));
    }
}

}  // namespace
}  // namespace zandori::game
