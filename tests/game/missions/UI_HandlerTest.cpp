/*
 * Starts a scene whose handler places the chosen car on a single shared start position, applies
 * the saved control layout and moves on to another level. Inputs are set before the scene loads,
 * since the handler reads them when it starts during the first frame. Results are read from the
 * scene objects, VehicleSettings, the prefs and HiddenData.
 */
#include "game/missions/UI_Handler.hpp"

#include <optional>

#include "game/missions/ModeHandlerFixture.hpp"
#include "packages/vehicle/VehicleSettings.hpp"

namespace zandori::game::testing {
namespace {

class UI_HandlerTest : public ModeHandlerTest {
protected:
    // The one start position is the last car's spot.
    void load(int cars) {
        addTargetScenes();
        // Here "pos" is a single path and not an array, so the car's index cannot select a spot;
        // with four cars it names Spot3.
        loadScene("Play_Game", sceneWith(cars, R"({"type": "UI_Handler", "players": )" + paths("Car", cars) +
                                                   R"(, "Cam": )" + paths("Cam", cars) + R"(, "pos": "Spot)" + std::to_string(cars - 1) + R"(",
            "MissionCanPlay": 6, "ThisScene": "Play_Game", "Main": "GameMenu", "Level_Complete": "Complete",
            "Level_Failed": "Failed", "Pasue_Pannel": "Pause", "LoadingScreen": "Loading"})"));
    }
};

TEST_F(UI_HandlerTest, WhicheverCarWasChosenGoesOnTheOneStartPosition) {
    for (int chosen : {0, 2}) {
        SCOPED_TRACE(chosen);
        chooseCar(chosen);
        load(4);
        world.frame();
        expectOnlyCar(4, chosen);
        const std::string car = "Car" + std::to_string(chosen);
        // The same x 30 and yaw 90 are expected for cars 0 and 2, because both go to Spot3.
        EXPECT_NEAR(position(car).x, 30, kNear);
        EXPECT_NEAR(yaw(car), 90, 1e-3);
        for (const char* panel : {"Complete", "Failed", "Pause", "Loading"}) EXPECT_FALSE(active(panel)) << panel;
    }
}

struct LayoutCase {
    const char* name;
    // Empty means that the key is not written at all, which differs from a saved 0.
    std::optional<int32_t> saved;
    vehicle::MobileController expected;
    int32_t savedAfter;
};

class UI_HandlerLayoutTest : public UI_HandlerTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(UI_HandlerLayoutTest, TheSavedControlLayoutIsAppliedAtStart) {
    const LayoutCase& c = GetParam();
    if (c.saved) prefs().SetInt("Game", *c.saved);
    // Gyro is not a layout the saved values 0 and 1 select, so it survives only if nothing was
    // applied.
    vehicle::VehicleSettings::Instance().mobileControllerType = vehicle::MobileController::Gyro;
    load(1);
    world.frame();
    EXPECT_EQ(vehicle::VehicleSettings::Instance().mobileControllerType, c.expected);
    // The fallback of -1 tells a missing key from a saved 0.
    EXPECT_EQ(prefs().GetInt("Game", -1), c.savedAfter);
    EXPECT_TRUE(prefs().HasKey("Game"));
}

INSTANTIATE_TEST_SUITE_P(Layouts, UI_HandlerLayoutTest,
                         ::testing::Values(
                             // A fresh install steers with the wheel and saves that.
                             LayoutCase{"NothingSaved", std::nullopt, vehicle::MobileController::SteeringWheel, 0},
                             LayoutCase{"TouchScreen", 1, vehicle::MobileController::TouchScreen, 1},
                             LayoutCase{"SteeringWheel", 0, vehicle::MobileController::SteeringWheel, 0},
                             // A value of no layout changes nothing.
                             LayoutCase{"NoSuchLayout", 7, vehicle::MobileController::Gyro, 7}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UI_HandlerTest, NextAfterTheLastLevelReloadsThisSceneWithAnEarlierOne) {
    load(1);
    world.frame();
    // With 6 playable levels, 5 is the last index, so Next has to draw from 0 to 4.
    HiddenData::Instance().CurrentMission = 5;
    component<UI_Handler>("Handler").Next();
    EXPECT_GE(HiddenData::Instance().CurrentMission, 0);
    EXPECT_LT(HiddenData::Instance().CurrentMission, 5);
    EXPECT_TRUE(active("Loading"));
    // The scene file says 6, so finding 6 again after the five-second wait shows that the scene
    // was loaded anew.
    component<UI_Handler>("Handler").MissionCanPlay = 99;
    world.advance(5.1);
    EXPECT_EQ(component<UI_Handler>("Handler").MissionCanPlay, 6);
}

}  // namespace
}  // namespace zandori::game::testing
