/*
 * Buys paint, wheels and upgrades through ModificationHandler and checks the currency, the saved
 * preferences and the car itself. The handler works on the registered player car, so a test calls
 * spawn() before buying, except for the one that checks what happens without a car. Money is the
 * Currency preference, purchases are saved under keys that start with the car's name, and refusals
 * for lack of money appear as InfoPopup entries.
 */
#include "engine/content/JsonContent.hpp"
#include "engine/ui/Text.hpp"
#include "game/GameTestSupport.hpp"
#include "packages/vehicle/VehicleController.hpp"
#include "packages/vehicle/VehicleSceneManager.hpp"
#include "packages/vehiclemenu/InfoPopup.hpp"
#include "packages/vehiclemenu/ModificationHandler.hpp"

namespace zandori::vehiclemenu {
namespace {

using vehicle::VehicleController;
using vehicle::VehicleSceneManager;

class ModTest : public game::testing::GameTest {
protected:
    ModTest() {
        // One wheel has a visual, and that object holds a child for each style with Style0
        // showing. This is enough to see a wheel purchase switch styles.
        content.prefab("Drifter", R"({"name": "Drifter", "components": [
            {"type": "Rigidbody", "mass": 1200}, {"type": "BoxCollider", "size": [2, 1, 4]},
            {"type": "VehicleController", "maxspeed": 200, "paintMaterial": "Paint",
             "wheels": [{"position": [-0.8, -0.2, 1.5], "steer": true, "visual": "WheelFL"},
                        {"position": [0.8, -0.2, 1.5], "steer": true}, {"position": [-0.8, -0.2, -1.5], "power": true},
                        {"position": [0.8, -0.2, -1.5], "power": true}]}],
          "children": [{"name": "WheelFL", "children": [{"name": "Style0"}, {"name": "Style1", "active": false}]}]})");
        // All three panels start active, so ChooseClass has to hide the others as well as show its
        // own.
        loadScene("Garage", R"({"materials": {"Paint": {"color": [1, 1, 1, 1]}}, "objects": [
          {"name": "Popup", "components": [{"type": "InfoPopup"}]},
          {"name": "Mods", "components": [{"type": "ModificationHandler", "paintPanel": "Mods/Paint",
             "wheelsPanel": "Mods/Wheels", "upgradesPanel": "Mods/Upgrades",
             "paints": [{"color": [0, 0, 1, 1], "price": 500}],
             "wheelOffers": [{"style": 1, "price": 800, "carType": 1}],
             "upgradePrices": [100, 200]}],
           "children": [{"name": "Paint"}, {"name": "Wheels"}, {"name": "Upgrades"}]}
        ]})");
    }
    ModificationHandler& mods() { return component<ModificationHandler>("Mods"); }
    VehicleController& spawn() {
        GameObject& t = static_cast<JsonContent*>(world.content())->templateFor(world, "Drifter");
        // The car is registered as the player's, which is how the handler finds it, but it gets
        // neither control nor a running engine. The result can be dereferenced because a template
        // without a car throws instead of returning null.
        return *VehicleSceneManager::SpawnVehicle(t, {}, Quat{1, 0, 0, 0}, true, false, false);
    }
};

TEST_F(ModTest, ChoosingAClassShowsItsPanelAndNoneClosesThemAll) {
    mods().ChooseClass(ModificationClass::Wheels);
    EXPECT_TRUE(active("Mods/Wheels"));
    EXPECT_FALSE(active("Mods/Paint"));
    mods().ChooseClass(ModificationClass::None);
    for (const char* p : {"Mods/Paint", "Mods/Wheels", "Mods/Upgrades"}) EXPECT_FALSE(active(p)) << p;
}

TEST_F(ModTest, PaintIsBoughtOnceWithTheDriftCurrencyAndSavedPerCar) {
    VehicleController& car = spawn();
    prefs().SetInt("Currency", 600);
    mods().BuyPaint(0);
    EXPECT_EQ(prefs().GetInt("Currency"), 100);
    EXPECT_EQ(prefs().GetInt("Drifter_Paint0Owned"), 1);
    EXPECT_EQ(prefs().GetString("Drifter_PaintColor"), "0 0 1 1");
    EXPECT_EQ(car.paintMaterial->color, (Color{0, 0, 1, 1}));
    // Just 100 is left and the paint costs 500, so a second charge could not succeed. The balance
    // must stay at 100 and the paint must count as owned.
    mods().BuyPaint(0);  // owned: chosen again for free
    EXPECT_EQ(prefs().GetInt("Currency"), 100);
}

TEST_F(ModTest, NotEnoughCurrencyShowsThePopupAndChangesNothing) {
    spawn();
    prefs().SetInt("Currency", 300);
    mods().BuyWheels(0);
    EXPECT_EQ(prefs().GetInt("Currency"), 300);
    EXPECT_FALSE(prefs().HasKey("Drifter_WheelStyle"));
    ASSERT_FALSE(InfoPopup::shows().empty());
    // The price is 800 and the player has 300, so the message names the missing 500 and not the
    // full price.
    EXPECT_EQ(InfoPopup::shows().back(), (PopupShow{"Not Enough Coins", "You have to earn 500 more coins to buy these wheels", 0}));
    // The offer is for car type 1. With 5000 in hand money is no obstacle, so an unchanged balance
    // shows that the type alone stopped the purchase. With the type set to 1 the same call takes
    // 800 and leaves 4200.
    mods().currentCarType = 0;  // a racing car: the off-road wheels do not fit
    prefs().SetInt("Currency", 5000);
    mods().BuyWheels(0);
    EXPECT_EQ(prefs().GetInt("Currency"), 5000);
    mods().currentCarType = 1;
    mods().BuyWheels(0);
    EXPECT_EQ(prefs().GetInt("Currency"), 4200);
    EXPECT_TRUE(active("Drifter/WheelFL/Style1"));
    EXPECT_FALSE(active("Drifter/WheelFL/Style0"));
}

TEST_F(ModTest, UpgradesRaiseTheCarAndAllAtTheTopEarnTheAchievementOnce) {
    VehicleController& car = spawn();
    prefs().SetInt("Currency", 10000);
    mods().UpgradeSpeed();
    EXPECT_EQ(prefs().GetInt("Drifter_SpeedLevel"), 1);
    EXPECT_FLOAT_EQ(car.maxspeed, 210);
    // The price depends on the level being bought: the first costs 100 and leaves 9900, the second
    // costs 200 and leaves 9700.
    EXPECT_EQ(prefs().GetInt("Currency"), 9900);
    mods().UpgradeSpeed();
    EXPECT_EQ(prefs().GetInt("Currency"), 9700);
    // Handling and brakes climb from 0 to 5 in these five rounds. Speed starts at 2 and reaches 5
    // in the third, so its last two calls arrive at the top and must do nothing. The last missing
    // level is the brakes' fifth, and that one earns the achievement.
    for (int i = 0; i < 5; ++i) mods().UpgradeHandling(), mods().UpgradeBrake(), mods().UpgradeSpeed();
    EXPECT_EQ(prefs().GetInt("Drifter_SpeedLevel"), 5) << "never past the top";
    EXPECT_EQ(prefs().GetInt("Achievement Unlocked: Expert of Modification!"), 1);
    EXPECT_EQ(world.log().count("Achievement Unlocked: Expert of Modification!"), 1u);
    EXPECT_EQ(InfoPopup::shows().back(), (PopupShow{"Achievement Unlocked!", "Expert of Modification!", 1}));
    // The balance is read here instead of being written as a number, so this check holds whatever
    // the upper levels cost.
    const int32_t left = prefs().GetInt("Currency");
    mods().UpgradeBrake();
    EXPECT_EQ(prefs().GetInt("Currency"), left);
}

TEST_F(ModTest, WithoutAPlayerCarNothingIsBought) {
    prefs().SetInt("Currency", 10000);
    // No car was spawned, so both calls must stop before taking money, although 10000 would pay
    // for either.
    mods().UpgradeSpeed();
    mods().BuyPaint(0);
    EXPECT_EQ(prefs().GetInt("Currency"), 10000);
    EXPECT_TRUE(world.log().contains("Mods (ModificationHandler): there is no player car to modify"));
}

}  // namespace
}  // namespace zandori::vehiclemenu
