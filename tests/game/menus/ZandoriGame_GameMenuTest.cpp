/*
 * Opens the main menu scene and drives it through its buttons, the back key and methods called by
 * name, then reads panels, saved values, click counts and recorded links. The load helper leaves
 * start-up to the next frame, so missing objects or a platform can be arranged first.
 */
#include "game/menus/ZandoriGame_GameMenu.hpp"

#include "MenuScenes.hpp"
#include "engine/ui/Button.hpp"

namespace zandori::game::testing {
namespace {

class GameMenu : public MenuScenes {
protected:
    ZandoriGame_GameMenu& load() {
        world.loadSceneNow("GameMenu");
        return component<ZandoriGame_GameMenu>("Menu");
    }
    // The name is looked up in the component's type and the result dereferenced, so it must be a
    // method the type exposes.
    void callWith(ZandoriGame_GameMenu& menu, const char* op, const Arg& arg) {
        world.call(menu, *menu.type()->findMethod(op), arg);
    }
};

TEST_F(GameMenu, WithoutTheMusicManagerStartUpStopsAfterTheSound) {
    // The menu counts on the music manager kept from boot; a scene opened
    // without one is bad scene data: what came before it is done, the rest is not.
    prefs().SetInt("OneTimeBanner", 1);
    prefs().SetInt("removeads_", 8);
    load();
    // Goes before the first frame, so start-up itself meets the missing reference. The unchanged
    // banner value and the visible remove-ads offer show that the later steps weren't reached.
    world.DestroyImmediate(object("Music"));
    world.frame();
    EXPECT_EQ(errorLines("(ZandoriGame_GameMenu) Start: required reference to a ZandoriGame_Studio_MangeMusic"), 1u);
    EXPECT_FALSE(active("Canvas/SettingsPanel"));
    EXPECT_EQ(prefs().GetString("sound"), "on");
    EXPECT_EQ(prefs().GetInt("OneTimeBanner"), 1);
    EXPECT_TRUE(active("Canvas/InAppRemove"));
}

TEST_F(GameMenu, TheBackKeyAsksToQuitOnlyOnAndroidWhileHeld) {
    struct Case {
        const char* platform;
        bool held;
        bool asked;
    };
    for (const Case c : {Case{"Android", true, true}, Case{"Android", false, false}, Case{"iOS", true, false}}) {
        SCOPED_TRACE(std::string(c.platform) + (c.held ? " held" : " not held"));
        load();
        world.device().setPlatform(c.platform);
        world.frame();
        if (c.held) world.input().pressKey("Escape");
        world.runFrames(2);  // still held on the second frame
        EXPECT_EQ(active("Canvas/ExitPanel"), c.asked);
        // The next case uses the same world, so a key left down would count as held there too.
        world.input().releaseKey("Escape");
        world.frame();
    }
}

TEST_F(GameMenu, ExitQuitsTheGameWithAClick) {
    load();
    world.frame();
    const int clicks = world.audio().playOnceCount("click");
    component<Button>("Canvas/Quit").Click();
    EXPECT_TRUE(active("Canvas/ExitPanel"));
    EXPECT_FALSE(world.device().quitRequested());
    component<Button>("Canvas/ExitPanel/Yes").Click();
    EXPECT_TRUE(world.device().quitRequested());
    // One click sound for opening the panel and one for confirming.
    EXPECT_EQ(world.audio().playOnceCount("click"), clicks + 2);
}

TEST_F(GameMenu, OnlyWebLinksReachTheOpener) {
    auto& menu = load();
    world.frame();
    component<Button>("Canvas/Rate").Click();
    for (const char* bad : {"javascript:alert(1)", "file:///etc/passwd", "https://a.example/x; rm -rf ~", ""})
        callWith(menu, "openLink", std::string(bad));
    // Only the Rate button's link was recorded. The script link, the file link, the web link with
    // a space and a command after it, and the empty text all stopped before the opener.
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.com/zandori"});
}

TEST_F(GameMenu, OpeningADialogueThatIsNotThereIsReported) {
    auto& menu = load();
    world.frame();
    const int clicks = world.audio().playOnceCount("click");
    callWith(menu, "DialogueOpen", static_cast<GameObject*>(nullptr));
    EXPECT_EQ(errorLines("(ZandoriGame_GameMenu) DialogueOpen"), 1u);
    // The click sounds before the missing dialogue is noticed, so it still counts.
    EXPECT_EQ(world.audio().playOnceCount("click"), clicks + 1);
}

}  // namespace
}  // namespace zandori::game::testing
