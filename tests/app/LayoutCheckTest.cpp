/*
 * Tests the layout check by building small scenes as JSON text and comparing the warnings it
 * returns. The helpers nest: button and text fill in a widget, panel wraps children, and the
 * fixture's check writes the result as the only scene of a content folder and runs checkLayouts on
 * it. The scenes are judged at 1920x1080 and at 2400x1080, and a finding that holds on both is
 * reported once with both sizes. The strings are pasted together without escaping, so arguments
 * must already be valid JSON pieces.
 */
#include "app/LayoutCheck.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "../game/GameTestSupport.hpp"
#include "CliTestSupport.hpp"
#include "game/GameTypes.hpp"
#include "view/GameFont.hpp"

namespace zandori::app {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

class LayoutCheck : public ::testing::Test {
protected:
    // The types are registered before any scene is read. Without the font file texts cannot be
    // measured, so the test is skipped, body included, and not failed.
    void SetUp() override {
        game::registerGameTypes();
        if (!std::filesystem::exists(view::gameFontPath())) GTEST_SKIP() << "no " << view::gameFontPath();
    }
    // One scene of the given top objects.
    std::vector<std::string> check(const std::string& objects) {
        // The same scene name is written each time, so a later call in a test replaces the earlier
        // scene. Objects is a comma-separated list without its brackets.
        dir.buildList({"Screen"});
        dir.scene("Screen", R"({"objects": [)" + objects + "]}");
        return checkLayouts(dir.path().string());
    }
    game::testing::ContentDir dir;
};

// The rect is [x, y, width, height]. The extra components follow the RectTransform directly, so
// more must begin with a comma when it is not empty.
std::string widget(const std::string& name, const std::string& rect, const std::string& more = "",
                   bool active = true) {
    return R"({"name": ")" + name + R"(", "active": )" + (active ? "true" : "false") +
           R"(, "components": [{"type": "RectTransform", "rect": )" + rect + "}" + more + "]}";
}
std::string button(const std::string& name, const std::string& rect) {
    return widget(name, rect, R"(, {"type": "Button"}, {"type": "Text", "text": "OK", "fontSize": 30})");
}
std::string text(const std::string& name, const std::string& rect, const std::string& words, int size) {
    return widget(name, rect, R"(, {"type": "Text", "text": ")" + words + R"(", "fontSize": )" + std::to_string(size) + "}");
}
// Unlike more in widget, image comes first in its list and so has no leading comma. Children are
// joined by commas and may be empty.
std::string panel(const std::string& name, bool active, const std::string& children, const std::string& image = "") {
    return R"({"name": ")" + name + R"(", "active": )" + (active ? "true" : "false") + R"(, "components": [)" + image +
           R"(], "children": [)" + children + "]}";
}

TEST_F(LayoutCheck, FindsTheOverlappingPairAndTheTextsThatSpillButNotWhatIsClear) {
    // Play spans x 100 to 400 and y 100 to 200; Shop starts at 350, 150, which leaves a shared
    // corner of 50x50. Acceleration is a single word too wide for 120. Drive to the flag wraps to
    // 2 lines of 40, 80 high in a rectangle of 60.
    const auto warnings = check(panel("Canvas", true,
                                      button("Play", "[100, 100, 300, 100]") + "," +
                                          button("Shop", "[350, 150, 300, 100]") + "," +
                                          button("Quit", "[1000, 100, 200, 100]") + "," +
                                          text("Stat", "[100, 800, 120, 60]", "Acceleration", 40) + "," +
                                          text("Help", "[600, 800, 260, 60]", "Drive to the flag", 40) + "," +
                                          text("Title", "[100, 900, 400, 60]", "Choose a car", 40)));
    // ElementsAre wants exactly these three in this order, so Quit and Title must give none. The
    // second is matched only in part because the word's measured width follows there.
    EXPECT_THAT(warnings,
                ElementsAre("Screen.json: at 1920x1080 and 2400x1080 the button Canvas/Play and the button Canvas/Shop "
                            "overlap by 50x50 pixels",
                            HasSubstr("Screen.json: at 1920x1080 and 2400x1080 the text \"Acceleration\" of Canvas/Stat "
                                      "does not fit its 120x60 rectangle at font size 40: the word \"Acceleration\" is "),
                            "Screen.json: at 1920x1080 and 2400x1080 the text \"Drive to the flag\" of Canvas/Help does "
                            "not fit its 260x60 rectangle at font size 40: its 2 lines are 80 high"));
}

TEST_F(LayoutCheck, PanelsShownInTurnAreNotComparedButAPanelOpenedOverTheScreenIs) {
    const std::string under = button("Here", "[100, 100, 300, 100]");
    // Overlaps Here by 250x50: x 150 to 400 and y 150 to 200. A case without a warning below is
    // thus quiet for its panel, order or control type, not for its position.
    const std::string same = "[150, 150, 300, 100]";
    // Menu shown, Settings hidden beside it; Store and Help both hidden.
    EXPECT_THAT(check(panel("Canvas", true,
                            panel("Menu", true, under) + "," + panel("Settings", false, button("There", same)) + "," +
                                panel("Store", false, button("Buy", "[0, 0, 600, 600]")) + "," +
                                panel("Help", false, button("Close", "[0, 0, 600, 600]")))),
                IsEmpty());
    // A popup hidden in a folder that is shown: it opens over the menu.
    EXPECT_THAT(check(panel("Canvas", true,
                            panel("Menu", true, under) + "," +
                                panel("Popups", true, panel("Win", false, button("Next", same))))),
                ElementsAre(HasSubstr("the button Canvas/Menu/Here and the button Canvas/Popups/Win/Next overlap")));
    // Opened over the menu behind a background that covers the menu's button whole: it takes no presses.
    const std::string opaque = R"({"type": "RectTransform", "rect": [0, 0, 1920, 1080]}, {"type": "Image", "color": [0, 0, 0, 0.6]})";
    // A partly transparent image, alpha 0.6, is enough to count as a background that covers the
    // button.
    EXPECT_THAT(check(panel("Canvas", true, panel("Menu", true, under) + "," + panel("Modal", true, button("Ok", same), opaque))),
                IsEmpty());
    // The same rectangle with alpha 0 covers nothing, so the overlap is reported again.
    const std::string clear = R"({"type": "RectTransform", "rect": [0, 0, 1920, 1080]}, {"type": "Image", "color": [0, 0, 0, 0]})";
    EXPECT_THAT(check(panel("Canvas", true, panel("Menu", true, under) + "," + panel("Modal", true, button("Ok", same), clear))),
                ElementsAre(HasSubstr("the button Canvas/Menu/Here and the button Canvas/Modal/Ok overlap")));
    // A hidden panel opens over the screen shown: a button of the screen that
    // comes after it in the file is drawn over it and shows through.
    const std::string dialog = panel("Dialog", false, "", R"({"type": "RectTransform", "rect": [0, 0, 800, 800]}, {"type": "Image"})");
    EXPECT_THAT(check(panel("Canvas", true, dialog + "," + under)),
                ElementsAre("Screen.json: at 1920x1080 and 2400x1080 the button Canvas/Here shows through the panel "
                            "Canvas/Dialog, which the game opens over it: the panel comes before it in the file"));
    // The same two objects in the other order: the dialog now comes later, is drawn over the
    // button and hides it.
    EXPECT_THAT(check(panel("Canvas", true, under + "," + dialog)), IsEmpty());
    // A slider that cannot be dragged is a display, not a control.
    const std::string bar = widget("Loading", same, R"(, {"type": "Slider", "interactable": false})");
    EXPECT_THAT(check(panel("Canvas", true, under + "," + bar)), IsEmpty());
}

TEST_F(LayoutCheck, ThePhonesWideScreenHasItsOwnLayout) {
    // Stretched across the left half: 960 wide on the reference screen, 1200 on the phone.
    const std::string stretched =
        R"({"name": "Wide", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0.5, 0],)"
        R"( "pivot": [0, 0], "sizeDelta": [0, 100]}, {"type": "Button"}]})";
    // Pinned to the right edge: at 1620 on the reference screen, at 2100 on the phone.
    const std::string pinned =
        R"({"name": "Pinned", "components": [{"type": "RectTransform", "anchorMin": [1, 0], "anchorMax": [1, 0],)"
        R"( "pivot": [1, 0], "sizeDelta": [300, 100]}, {"type": "Button"}]})";
    // Wide ends at 960, clear of Fixed at 1000, but on the wide screen it reaches 1200 and covers
    // all 200 of Fixed. Pinned spans 1620 to 1920 and holds Middle, 1700 to 1800; on the wide
    // screen it moves to 2100 and clears it. Each overlap thus names one size only.
    EXPECT_THAT(check(panel("Canvas", true, stretched + "," + button("Fixed", "[1000, 0, 200, 100]") + "," + pinned + "," +
                                                button("Middle", "[1700, 0, 100, 100]"))),
                ElementsAre("Screen.json: at 1920x1080 the button Canvas/Pinned and the button Canvas/Middle overlap by "
                            "100x100 pixels",
                            "Screen.json: at 2400x1080 the button Canvas/Wide and the button Canvas/Fixed overlap by "
                            "200x100 pixels"));
}

TEST_F(LayoutCheck, TheShippedContentHasNoLayoutWarning) {
    // parent_path drops the last part of the tests folder's path, which leads to the assets beside
    // it. That holds only while the macro has no trailing slash.
    EXPECT_THAT(checkLayouts((std::filesystem::path(ZANDORI_TESTS_DIR).parent_path() / "assets").string()), IsEmpty());
}

}  // namespace
}  // namespace zandori::app
