/*
 * Checks that InfoPopup fills and closes its widgets, and that UnlockAchievement announces through
 * it. Instance() finds a popup in the loaded scene, and Show updates whatever widgets are wired
 * and adds an entry to the static list shows(). That list outlives a scene while the found popup
 * does not, and the exact counts here need it to start empty in each test.
 */
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "game/GameTestSupport.hpp"
#include "packages/vehiclemenu/Achievements.hpp"
#include "packages/vehiclemenu/InfoPopup.hpp"

namespace zandori::vehiclemenu {
namespace {

class PopupTest : public game::testing::GameTest {};

TEST_F(PopupTest, ShowFillsItsWidgetsAndItsButtonClosesIt) {
    loadScene("P", R"({"objects": [
      {"name": "Hidden", "active": false, "components": [{"type": "InfoPopup"}]},
      {"name": "Popup", "components": [{"type": "InfoPopup", "panel": "Popup/Panel", "titleText": "Popup/Panel/Title",
         "messageText": "Popup/Panel/Text", "closeButton": "Popup/Panel/Ok",
         "kindIcons": ["Popup/Panel/Coins", "Popup/Panel/Gift", "Popup/Panel/Sad"]}],
       "children": [{"name": "Panel", "active": false, "children": [
          {"name": "Title", "components": [{"type": "Text"}]}, {"name": "Text", "components": [{"type": "Text"}]},
          {"name": "Ok", "components": [{"type": "Button"}]},
          {"name": "Coins"}, {"name": "Gift"}, {"name": "Sad"}]}]}
    ]})");
    InfoPopup* popup = InfoPopup::Instance();
    ASSERT_EQ(popup, &component<InfoPopup>("Popup")) << "the first active popup";
    popup->Show("Not Enough Coins", "You have to earn 5 more coins", InfoPopup::kNotEnoughMoney);
    EXPECT_TRUE(active("Popup/Panel"));
    EXPECT_EQ(component<Text>("Popup/Panel/Title").text, "Not Enough Coins");
    EXPECT_EQ(component<Text>("Popup/Panel/Text").text, "You have to earn 5 more coins");
    // The kind is an index into kindIcons. kNotEnoughMoney is 0, so Coins is switched on and the
    // other icons are switched off.
    EXPECT_TRUE(active("Popup/Panel/Coins"));
    EXPECT_FALSE(active("Popup/Panel/Gift"));
    component<Button>("Popup/Panel/Ok").Click();
    EXPECT_FALSE(active("Popup/Panel"));
    EXPECT_FALSE(popup->isOpen);
    ASSERT_EQ(InfoPopup::shows().size(), 1u);
    EXPECT_EQ(InfoPopup::shows().back(), (PopupShow{"Not Enough Coins", "You have to earn 5 more coins", 0}));
}

TEST_F(PopupTest, ABarePopupRecordsEveryShowAcrossSceneLoads) {
    // Scene B is written before the first load, so that it is already there when loadSceneNow asks
    // for it. These popups have no widgets wired, and Show must still record its call.
    content.scene("B", R"({"objects": [{"name": "Popup", "components": [{"type": "InfoPopup"}]}]})");
    loadScene("A", R"({"objects": [{"name": "Popup", "components": [{"type": "InfoPopup"}]}]})");
    InfoPopup::Instance()->Show("A", "one", 1);
    world.loadSceneNow("B");
    // The first popup went away with scene A. Instance() must search again here, since a kept
    // pointer would refer to a destroyed component.
    ASSERT_NE(InfoPopup::Instance(), nullptr) << "the cache of a gone scene is dropped";
    InfoPopup::Instance()->Show("B", "two", 2);
    ASSERT_EQ(InfoPopup::shows().size(), 2u);
    EXPECT_EQ(InfoPopup::shows()[0].title, "A");
    EXPECT_EQ(InfoPopup::shows()[1].kind, 2);
}

TEST_F(PopupTest, AnAchievementIsAnnouncedOnceAndStoredAfterThePopup) {
    loadScene("A", R"({"objects": [{"name": "Popup", "components": [{"type": "InfoPopup"}]}]})");
    EXPECT_TRUE(UnlockAchievement("Expert of Modification!"));
    // The second call returns false and adds neither a log line nor a popup, as the counts of one
    // below confirm. The unlock is stored as 1 under the same text that is logged.
    EXPECT_FALSE(UnlockAchievement("Expert of Modification!"));
    EXPECT_EQ(prefs().GetInt("Achievement Unlocked: Expert of Modification!", 0), 1);
    EXPECT_EQ(world.log().count("Achievement Unlocked: Expert of Modification!"), 1u);
    ASSERT_EQ(InfoPopup::shows().size(), 1u);
    EXPECT_EQ(InfoPopup::shows()[0], (PopupShow{"Achievement Unlocked!", "Expert of Modification!", 1}));
}

}  // namespace
}  // namespace zandori::vehiclemenu
