/*
 * Calls the helpers shared by the mission handlers directly: advancing the mission, applying the
 * control layout and activating the chosen car. Their results land in shared state (HiddenData,
 * VehicleSettings, the saved prefs), so a test sets the value it depends on, calls the helper and
 * reads the same place back. The car walk instead shows its progress through a callback and the
 * objects it switched.
 */
#include "game/missions/ModeHandlerSupport.hpp"

#include <set>

#include "game/missions/ModeHandlerFixture.hpp"
#include "packages/vehicle/VehicleSettings.hpp"

namespace zandori::game::testing {
namespace {

using ModeHandlerSupportTest = ModeHandlerTest;

TEST_F(ModeHandlerSupportTest, AfterTheLastPlayableLevelNextDrawsOnlyEarlierOnes) {
    loadScene("S", R"({"objects": []})");
    std::set<int32_t> drawn;
    // If the four levels are equally likely, 400 draws miss one with a chance of about 4 *
    // 0.75^400, so comparing the exact set does not flake.
    for (int i = 0; i < 400; ++i) {
        // Set again in each round, because the call overwrites it; with a count of 5, level 4 is
        // the last.
        HiddenData::Instance().CurrentMission = 4;
        modes::advanceMission(5);
        drawn.insert(HiddenData::Instance().CurrentMission);
    }
    EXPECT_EQ(drawn, (std::set<int32_t>{0, 1, 2, 3}));

    HiddenData::Instance().CurrentMission = 3;
    modes::advanceMission(5);
    EXPECT_EQ(HiddenData::Instance().CurrentMission, 4);

    // No playable level at all: the draw has nothing below its bound and gives 0.
    for (int32_t canPlay : {1, 0, -5, INT32_MIN}) {
        HiddenData::Instance().CurrentMission = 7;
        modes::advanceMission(canPlay);
        EXPECT_EQ(HiddenData::Instance().CurrentMission, 0) << canPlay;
    }
}

TEST_F(ModeHandlerSupportTest, TheControlLayoutIsSavedOnlyForItsTwoValues) {
    loadScene("S", R"({"objects": []})");
    auto& settings = vehicle::VehicleSettings::Instance();
    modes::applyControlLayout(1);
    EXPECT_EQ(settings.mobileControllerType, vehicle::MobileController::TouchScreen);
    EXPECT_EQ(prefs().GetInt("Game", -1), 1);
    modes::applyControlLayout(0);
    EXPECT_EQ(settings.mobileControllerType, vehicle::MobileController::SteeringWheel);
    EXPECT_EQ(prefs().GetInt("Game", -1), 0);
    // Gyro belongs to neither saved value, so a write by either branch would show.
    settings.mobileControllerType = vehicle::MobileController::Gyro;
    for (int32_t other : {2, -1, 3}) {
        modes::applyControlLayout(other);
        EXPECT_EQ(settings.mobileControllerType, vehicle::MobileController::Gyro) << other;
        EXPECT_EQ(prefs().GetInt("Game", -1), 0) << other;
    }
}

TEST_F(ModeHandlerSupportTest, ARigMissingForACarStopsTheWalkAtThatCar) {
    loadScene("S", sceneWith(3, ""));
    std::vector<Ref<GameObject>> cars{&object("Car0"), &object("Car1"), &object("Car2")};
    // Two rigs for three cars: the walk fails at index 2, after car 0 was matched.
    std::vector<Ref<GameObject>> rigs{&object("Cam0"), &object("Cam1")};
    chooseCar(0);
    int matched = 0;
    EXPECT_THROW(modes::activateChosenCar(cars, rigs, [&](GameObject&, long long) { ++matched; }), SceneDataError);
    EXPECT_EQ(matched, 1);
    EXPECT_TRUE(active("Cam0"));
    EXPECT_FALSE(active("Car1"));
    // The car without a rig was already switched off when the walk stopped.
    EXPECT_FALSE(active("Car2"));
}

}  // namespace
}  // namespace zandori::game::testing
