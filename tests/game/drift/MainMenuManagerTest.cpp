/*
 * Tests the garage menu against a scene written as JSON text: four cars, eight panels, the
 * widgets, and one MainMenuManager wired to them by object path. The fixture's garage() registers
 * the assets and loads the scene, and the frames run afterwards let the menu start. The tests then
 * call the menu's methods directly and read the outcome from preferences, widgets, log lines and
 * recorded popups. Preferences are the state that outlives a scene load, so a test that needs a
 * saved car or score stores it before the frame in which the menu starts.
 */
#include <gmock/gmock.h>

#include "engine/prefs/PreferencesStore.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "game/drift/DriftTestSupport.hpp"
#include "game/drift/MainMenuManager.hpp"
#include "packages/vehicle/VehiclePrefs.hpp"
#include "packages/vehicle/VehicleSceneManager.hpp"
#include "packages/vehiclemenu/ModificationHandler.hpp"

namespace zandori::game {
namespace {

class MainMenuManagerTest : public testing::DriftTest {
protected:
    // Store the preferences the menu should find at its start before running the first frame after
    // this call. With `withCars` false the car prefabs still exist but the list naming them is not
    // registered, so the menu meets a resource that fails to load, not an empty list.
    void garage(bool withCars = true) {
        content.resource("Settings", R"({"type": "Settings"})");
        // The '%' is the place for the car's name. The first '%' found is replaced, so the
        // template must hold no other one before it. The top speed, helper strength and brake
        // torque feed the three bars whose values the first test works out.
        const char* car = R"({"name": "%", "components": [{"type": "Rigidbody", "mass": 1000}, {"type": "BoxCollider", "size": [2, 1, 4]},
            {"type": "VehicleController", "maxspeed": 180, "tractionHelperStrength": 0.1, "brakeTorque": 2000}, {"type": "PlayerManager"}]})";
        for (const char* name : {"Free", "Gift", "Pricey", "Mid"}) {
            std::string s = car;
            s.replace(s.find('%'), 1, name);
            content.prefab(name, s);
        }
        // The order gives the saved index: Free is 0, Gift 1, Pricey 2, Mid 3. The entries cover a
        // car with no price, a priced car already unlocked, one costing more than the starting
        // 10000, and one costing exactly that.
        if (withCars)
            content.resource("PlayerCars", R"({"type": "PlayerCars", "playerCars": [
                {"car": "prefab:Free"}, {"car": "prefab:Gift", "price": 5000, "unlocked": true},
                {"car": "prefab:Pricey", "price": 12000, "carType": "Offroad"}, {"car": "prefab:Mid", "price": 10000}]})");
        // OpenScene(1) in a later test means "Next", the second entry of the build list.
        content.scene("Next", R"({"objects": []})");
        content.buildList({"Garage", "Next"});
        // Each panel ends in a comma, so the finished string has to be followed by another child
        // in the scene text below; the Currency object serves for that.
        std::string panels;
        for (const char* p : {"Entrance", "CarSelect", "SceneSelect", "ModeSelect", "Credits", "Options", "Shop", "Loading"})
            panels += std::string(R"({"name": ")") + p + R"("},)";
        // The menu is given the buy button but no path to its label, which sits two levels below
        // it. The panels must keep the names used in the "Canvas/..." paths, both here and in the
        // tests.
        loadScene("Garage", R"({"objects": [
            {"name": "Stand", "position": [0, 0.8, 0]},
            {"name": "Popup", "components": [{"type": "InfoPopup"}]},
            {"name": "Canvas", "children": [)" + panels + R"(
                {"name": "Currency", "components": [{"type": "Text"}]},
                {"name": "Buy", "children": [{"name": "Face", "children": [{"name": "Label", "components": [{"type": "Text"}]}]}]},
                {"name": "Select"}, {"name": "Mods", "components": [{"type": "ModificationHandler"}]},
                {"name": "Speed", "components": [{"type": "Slider"}]}, {"name": "Handling", "components": [{"type": "Slider"}]},
                {"name": "Brake", "components": [{"type": "Slider"}]}, {"name": "Bar", "components": [{"type": "Slider"}]}]},
            {"name": "Menu", "components": [{"type": "MainMenuManager", "spawnPoint": "Stand",
                "entranceMenu": "Canvas/Entrance", "carSelectMenu": "Canvas/CarSelect", "sceneSelectMenu": "Canvas/SceneSelect",
                "modeSelectMenu": "Canvas/ModeSelect", "creditsMenu": "Canvas/Credits", "optionsMenu": "Canvas/Options",
                "shopMenu": "Canvas/Shop", "loadingMenu": "Canvas/Loading", "currencyText": "Canvas/Currency",
                "buyCarButton": "Canvas/Buy", "selectCarButton": "Canvas/Select", "modCarPanel": "Canvas/Mods",
                "speed": "Canvas/Speed", "handling": "Canvas/Handling", "brake": "Canvas/Brake", "loadingBar": "Canvas/Bar"}]}]})");
        // Belongs to this load of the scene. After a reload the component has to be fetched again,
        // as the best score test does.
        menu = &component<MainMenuManager>("Menu");
    }
    // Dereferences the current car, so it is for tests that have a car list.
    std::string shown() { return menu->currentCar->name(); }
    std::string label() { return component<Text>("Canvas/Buy/Face/Label").text; }
    MainMenuManager* menu = nullptr;
};

TEST_F(MainMenuManagerTest, AFreshGarageStartsTheCurrencyAndShowsTheSavedCar) {
    // Index 1 is Gift, which has a price and is unlocked as well, so this start also shows that
    // the unlocked flag outweighs the price.
    prefs().SetInt("SelectedPlayerCarIndex", 1);
    world.render().vSyncCount = 1;
    garage();
    // Set between loading and the first frame, to values the start has to correct: half speed
    // here, paused audio next, and the vertical sync above.
    Time::setTimeScale(0.5f);
    world.audio().pause = true;
    world.frame();
    EXPECT_EQ(prefs().GetInt("Currency"), 10000);
    EXPECT_EQ(component<Text>("Canvas/Currency").text, "10000");
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_FALSE(world.audio().pause);
    EXPECT_EQ(world.render().targetFrameRate, 50);
    EXPECT_EQ(world.render().vSyncCount, 0);
    // All the cars are created at the start and one of them is active, so the copies are counted
    // apart from the active ones.
    ASSERT_EQ(menu->instantiatedPlayerCars.size(), 4u);
    EXPECT_EQ(shown(), "Gift");
    int activeCopies = 0;
    for (auto& c : menu->instantiatedPlayerCars) activeCopies += c->activeSelf();
    EXPECT_EQ(activeCopies, 1);
    EXPECT_FALSE(menu->currentCar->GetComponent<vehicle::VehicleController>()->canControl);
    EXPECT_EQ(vehicle::VehicleSceneManager::activePlayerVehicle.get(),
              menu->currentCar->GetComponent<vehicle::VehicleController>());
    // With four cars the last step is (4 - 1) / 4 = 0.75.
    EXPECT_FLOAT_EQ(component<Slider>("Canvas/Bar").value, 0.75f) << "the car creation ends at (n - 1) / n";
    EXPECT_EQ(prefs().GetInt("GiftOwned"), 1) << "unlocked: owned when shown";
    EXPECT_FALSE(prefs().HasKey("FreeOwned")) << "not shown yet";
    EXPECT_FALSE(active("Canvas/Buy"));
    EXPECT_TRUE(active("Canvas/Select"));
    EXPECT_TRUE(active("Canvas/Mods"));
    // 180 km/h of 335: -0.5 + 1.5 * 0.537; grip 0.1 * 2 = 0.2 of the way from 0.1; brake torque 2000 fills the bar.
    EXPECT_NEAR(component<Slider>("Canvas/Speed").value, -0.5f + 1.5f * (180.f / 335.f), 1e-5);
    // The way runs from 0.1 up to 1, so the bar stands at 0.1 + 0.2 * 0.9 = 0.28.
    EXPECT_NEAR(component<Slider>("Canvas/Handling").value, 0.28f, 1e-5);
    EXPECT_FLOAT_EQ(component<Slider>("Canvas/Brake").value, 1);
}

TEST_F(MainMenuManagerTest, SteppingThroughTheCarsWrapsAndShowsWhatIsForSale) {
    garage();
    world.frame();
    EXPECT_EQ(shown(), "Free");
    EXPECT_EQ(prefs().GetInt("FreeOwned"), 1);
    // From index 0 a step back wraps to index 3, and the step forward below wraps from 3 to 0.
    menu->SelectPrevious();
    EXPECT_EQ(shown(), "Mid");
    EXPECT_TRUE(active("Canvas/Buy"));
    EXPECT_FALSE(active("Canvas/Select"));
    EXPECT_FALSE(active("Canvas/Mods"));
    EXPECT_EQ(label(), "BUY FOR\n10000");
    menu->SelectNext();
    EXPECT_EQ(shown(), "Free");
    EXPECT_EQ(label(), "") << "owned: the label is emptied";
    menu->SelectNext();
    menu->SelectNext();
    EXPECT_EQ(shown(), "Pricey");
    EXPECT_EQ(component<vehiclemenu::ModificationHandler>("Canvas/Mods").currentCarType, 1) << "an off-road car";
    EXPECT_FALSE(prefs().HasKey("SelectedPlayerCarIndex")) << "stepping does not choose";
    menu->SelectCar();
    // Pricey is at index 2. It can be chosen here although it has not been bought.
    EXPECT_EQ(prefs().GetInt("SelectedPlayerCarIndex"), 2);
}

TEST_F(MainMenuManagerTest, BuyingNeedsTheWholePriceAndTheLastCarMakesACollector) {
    garage();
    world.frame();
    menu->SelectNext();
    menu->SelectNext();  // Pricey, 12000
    menu->BuyCar();
    ASSERT_FALSE(vehiclemenu::InfoPopup::shows().empty());
    // 12000 minus the starting 10000 leaves 2000 missing. The refusal must touch neither the
    // currency nor the ownership key.
    EXPECT_EQ(vehiclemenu::InfoPopup::shows().back(),
              (vehiclemenu::PopupShow{"Not Enough Coins", "You have to earn 2000 more coins to buy this car", 0}));
    EXPECT_EQ(prefs().GetInt("Currency"), 10000);
    EXPECT_FALSE(prefs().HasKey("PriceyOwned"));

    menu->SelectNext();  // Mid, 10000: exactly what there is
    menu->BuyCar();
    EXPECT_EQ(prefs().GetInt("Currency"), 0);
    EXPECT_EQ(prefs().GetInt("MidOwned"), 1);
    EXPECT_FALSE(active("Canvas/Buy"));
    // Free and Gift became owned as they were shown on the way, and Mid was just bought, so a
    // single unowned car is enough to hold the achievement back.
    EXPECT_FALSE(prefs().HasKey("Achievement Unlocked: Car Collector!")) << "Pricey is still to buy";

    prefs().SetInt("Currency", 30000);
    // Back from Mid to Pricey; 30000 - 12000 leaves the 18000 checked below.
    menu->SelectPrevious();
    menu->BuyCar();
    EXPECT_EQ(prefs().GetInt("Currency"), 18000);
    EXPECT_EQ(shows("Car Collector!"), 1u);
    menu->BuyCar();  // the button is hidden for owned cars; a press all the same repeats nothing
    EXPECT_EQ(shows("Car Collector!"), 1u);
}

TEST_F(MainMenuManagerTest, ASavedCarOutsideTheListShowsTheFirst) {
    // A negative index must not reach the list. The start falls back to index 0 and leaves one log
    // line naming the bad value.
    prefs().SetInt("SelectedPlayerCarIndex", -3);
    garage();
    world.frame();
    EXPECT_EQ(shown(), "Free");
    EXPECT_EQ(world.log().count("The saved drift car -3 is not in the car list"), 1u);
}

TEST_F(MainMenuManagerTest, ModesAndPanels) {
    garage();
    world.frame();
    // The number is stored as given, while the mode is derived from it: 2 gives Single and 1 gives
    // Multi.
    menu->SelectMode(2);
    EXPECT_EQ(prefs().GetInt("SelectedMode"), 2);
    EXPECT_EQ(menu->gameMode, GameMode::Single);
    menu->SelectMode(1);
    EXPECT_EQ(menu->gameMode, GameMode::Multi);
    menu->OpenMenu(&object("Canvas/Shop"));
    for (const char* p : {"Entrance", "CarSelect", "SceneSelect", "ModeSelect", "Credits", "Options", "Loading"})
        EXPECT_FALSE(active(std::string("Canvas/") + p)) << p;
    EXPECT_TRUE(active("Canvas/Shop"));
    // Null is a valid argument: it closes the open panel and opens none.
    menu->OpenMenu(nullptr);
    EXPECT_FALSE(active("Canvas/Shop"));
    menu->Save();
}

TEST_F(MainMenuManagerTest, OpenSceneLoadsInTheBackgroundWithTheBar) {
    garage();
    world.frame();
    menu->OpenScene(1);
    ASSERT_NE(menu->async, nullptr);
    world.frame();
    // Read while the garage is still loaded, since the bar belongs to that scene. It is compared
    // after the loop to show that the bar was not full after one frame.
    const float early = component<Slider>("Canvas/Bar").value;
    // The limit of 120 frames makes a load that does not finish fail the test instead of hanging
    // it.
    for (int i = 0; i < 120 && world.activeSceneName() != "Next"; ++i) world.frame();
    EXPECT_EQ(world.activeSceneName(), "Next");
    EXPECT_LT(early, 1.0f);
}

TEST_F(MainMenuManagerTest, ABestScoreOfHalfAMillionIsADriftLegend) {
    // The largest entry is what counts, wherever it stands; 499999 is one point short of the
    // threshold.
    vehicle::VehiclePrefs::SetIntArray("BestScores", {12, 499999, 300});
    garage();
    world.frame();
    EXPECT_FALSE(prefs().HasKey("Achievement Unlocked: Drift Legend!"));
    vehicle::VehiclePrefs::SetIntArray("BestScores", {12, 500000, 300});
    // The score is tested when the menu starts, so the new array takes effect through a fresh load
    // and one more frame.
    world.loadSceneNow("Garage");  // the garage opened again
    world.frame();
    EXPECT_EQ(shows("Drift Legend!"), 1u);
    EXPECT_EQ(component<MainMenuManager>("Menu").instantiatedPlayerCars.size(), 4u) << "the cars survive a reload";
}

TEST_F(MainMenuManagerTest, WithoutPlayerCarsTheGarageOpensEmptyWithOneErrorLine) {
    // Above the 500000 threshold, so the achievement shows that the start runs on past the failed
    // car list.
    vehicle::VehiclePrefs::SetIntArray("BestScores", {600000});
    garage(false);
    world.runFrames(3);
    // Stepping and buying must cope with an empty car list. They must also add no second error
    // line and take no currency.
    menu->SelectNext();
    menu->BuyCar();
    EXPECT_EQ(world.log().count("\"PlayerCars\" could not be loaded"), 1u);
    EXPECT_EQ(prefs().GetInt("Currency"), 10000);
    EXPECT_TRUE(menu->instantiatedPlayerCars.empty());
    EXPECT_TRUE(prefs().HasKey("Achievement Unlocked: Drift Legend!")) << "the rest of the start goes on";
}

}  // namespace
}  // namespace zandori::game
