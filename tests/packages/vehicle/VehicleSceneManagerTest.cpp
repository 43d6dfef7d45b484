/*
 * Spawns cars from prefab templates and applies saved upgrades and paint to them. SpawnVehicle
 * copies the template and, if asked, registers the copy as activePlayerVehicle.
 * CustomizationLoader::Apply then reads preferences whose keys start with the car's object name,
 * and CustomizationPanel shows the player car's name and levels. Tests that need saved values
 * write them before calling Apply.
 */
#include "engine/Physics.hpp"
#include "engine/content/JsonContent.hpp"
#include "engine/prefs/PreferencesStore.hpp"
#include "engine/ui/Text.hpp"
#include "game/GameTestSupport.hpp"
#include "packages/vehicle/CustomizationLoader.hpp"
#include "packages/vehicle/CustomizationPanel.hpp"
#include "packages/vehicle/VehicleController.hpp"
#include "packages/vehicle/VehicleSceneManager.hpp"

namespace zandori::vehicle {
namespace {

class SpawnTest : public game::testing::GameTest {
protected:
    SpawnTest() {
        // The prefab refers to DrifterPaint by name and the Garage scene defines that material as
        // white. The values 200, 1800 and 0.2 are the base that the upgrade tests calculate from.
        content.prefab("Drifter", R"({"name": "Drifter", "components": [
            {"type": "Rigidbody", "mass": 1200}, {"type": "BoxCollider", "size": [2, 1, 4]},
            {"type": "VehicleController", "maxspeed": 200, "brakeTorque": 1800, "tractionHelperStrength": 0.2,
             "paintMaterial": "DrifterPaint"}],
          "children": [{"name": "WheelFL"}]})");
        content.prefab("Box", R"({"name": "Box", "components": [{"type": "BoxCollider"}]})");
        loadScene("Garage", R"({"materials": {"DrifterPaint": {"color": [1, 1, 1, 1]}}, "objects": [
          {"name": "Panel", "components": [{"type": "CustomizationPanel", "carName": "Panel/Name", "speedLevel": "Panel/Speed"}],
           "children": [{"name": "Name", "components": [{"type": "Text"}]}, {"name": "Speed", "components": [{"type": "Text"}]}]}
        ]})");
    }
    GameObject& templ(const char* name) {
        // The cast is unchecked, so the world's content must be a JsonContent here.
        return static_cast<JsonContent*>(world.content())->templateFor(world, name);
    }
};

TEST_F(SpawnTest, SpawnPlacesACopyWithItsSwitchesAndRegistersIt) {
    // The first flag registers the car as the player's, and the last two set control and the
    // running engine. The second spawn reverses all three.
    VehicleController* car = VehicleSceneManager::SpawnVehicle(templ("Drifter"), {3, 1, 4}, math::fromEuler({0, 90, 0}),
                                                               true, false, false);
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->gameObject().name(), "Drifter");
    EXPECT_TRUE(car->gameObject().activeInHierarchy());
    EXPECT_LT(glm::distance(car->transform().position(), Vec3{3, 1, 4}), 1e-4f);
    EXPECT_FALSE(car->canControl);
    EXPECT_FALSE(car->engineRunning);
    EXPECT_EQ(VehicleSceneManager::activePlayerVehicle.get(), car);
    car->StartEngine();
    EXPECT_TRUE(car->engineRunning);

    VehicleController* other = VehicleSceneManager::SpawnVehicle(templ("Drifter"), {}, Quat{1, 0, 0, 0}, false, true, true);
    EXPECT_EQ(VehicleSceneManager::activePlayerVehicle.get(), car) << "only a registered spawn becomes the player's";
    EXPECT_TRUE(other->canControl && other->engineRunning);
    world.Destroy(car->gameObject());
    // A frame runs after Destroy before the check. The registered reference must then read as null
    // instead of pointing at the destroyed car.
    world.frame();
    EXPECT_EQ(VehicleSceneManager::activePlayerVehicle.get(), nullptr);
}

TEST_F(SpawnTest, ATemplateWithoutACarIsASceneDataErrorAndLeavesNothing) {
    GameObject& box = templ("Box");
    // Counted after the template is fetched, so that the comparison covers just the copy that
    // SpawnVehicle makes and has to remove before the exception leaves it.
    const size_t before = world.objectCount();
    EXPECT_THROW(VehicleSceneManager::SpawnVehicle(box, {}, Quat{1, 0, 0, 0}, true, true, true), SceneDataError);
    EXPECT_EQ(world.objectCount(), before) << "the copy is taken away again";
    EXPECT_EQ(VehicleSceneManager::activePlayerVehicle.get(), nullptr);
}

TEST_F(SpawnTest, NothingSavedLeavesTheCarAsItsTemplateSetsIt) {
    VehicleController* car = VehicleSceneManager::SpawnVehicle(templ("Drifter"), {}, Quat{1, 0, 0, 0}, true, true, true);
    CustomizationLoader::Apply(*car);
    EXPECT_FLOAT_EQ(car->maxspeed, 200);
    EXPECT_FLOAT_EQ(car->brakeTorque, 1800);
    EXPECT_FLOAT_EQ(car->tractionHelperStrength, 0.2f);
    EXPECT_EQ(world.materials().find("DrifterPaint")->color, Color::white());
}

TEST_F(SpawnTest, SavedUpgradesAndPaintApplyToTheCarOnceHoweverOftenApplied) {
    prefs().SetInt("Drifter_SpeedLevel", 2);
    prefs().SetInt("Drifter_HandlingLevel", 5);
    prefs().SetInt("Drifter_BrakeLevel", 9);  // past the top counts as the top
    prefs().SetString("Drifter_PaintColor", "1 0 0.5 1");
    VehicleController* car = VehicleSceneManager::SpawnVehicle(templ("Drifter"), {}, Quat{1, 0, 0, 0}, true, true, true);
    // Applying twice must give the same numbers, so upgrades are worked out from the template's
    // values and not from the car's current ones. Two speed levels turn 200 into 220; building on
    // the current value would raise it further on the second pass.
    for (int i = 0; i < 2; ++i) {
        CustomizationLoader::Apply(*car);
        EXPECT_FLOAT_EQ(car->maxspeed, 220);
        EXPECT_FLOAT_EQ(car->tractionHelperStrength, 0.45f);
        // The saved brake level of 9 is held to the top level, 5, which raises 1800 by half to
        // 2700.
        EXPECT_FLOAT_EQ(car->brakeTorque, 2700);
    }
    EXPECT_EQ(world.materials().find("DrifterPaint")->color, (Color{1, 0, 0.5f, 1}));
    CustomizationPanel::Instance()->Reload();
    EXPECT_EQ(component<Text>("Panel/Name").text, "Drifter");
    // The panel shows the level reached and the top level, so a saved 2 reads as 2/5.
    EXPECT_EQ(component<Text>("Panel/Speed").text, "2/5");
}

TEST_F(SpawnTest, ADamagedPaintIsReportedAndTheCarKeepsItsPaint) {
    // The text is not a list of colour numbers. Apply must log it once, quoting the stored value,
    // and leave the white material as it is.
    prefs().SetString("Drifter_PaintColor", "red");
    VehicleController* car = VehicleSceneManager::SpawnVehicle(templ("Drifter"), {}, Quat{1, 0, 0, 0}, true, true, true);
    CustomizationLoader::Apply(*car);
    EXPECT_EQ(world.materials().find("DrifterPaint")->color, Color::white());
    EXPECT_EQ(world.log().count("The saved paint of Drifter (\"red\") is not a colour"), 1u);
}

TEST_F(SpawnTest, APanelWithoutAPlayerCarShowsNothing) {
    // The old text is put in first, so that an empty field afterwards proves Reload cleared it and
    // did not merely skip it.
    component<Text>("Panel/Name").text = "stale";
    CustomizationPanel::Instance()->Reload();
    EXPECT_EQ(component<Text>("Panel/Name").text, "");
    EXPECT_EQ(CustomizationPanel::Instance()->car.get(), nullptr);
}

}  // namespace
}  // namespace zandori::vehicle
