/*
 * Runs Camera_Handle once per counter pair and checks where the chosen car ends up. The chosen car
 * and both mission counters are stored before the scene is loaded, one frame is run, and then the
 * active car, the active camera and the car's position are read back.
 */
#include "game/missions/Camera_Handle.hpp"

#include "game/missions/ModeHandlerFixture.hpp"

namespace zandori::game::testing {
namespace {

struct StartCase {
    const char* name;
    int32_t currentMission;
    int32_t raceTrackMission;
    bool placed;  // at Spot[currentMission]
};

class Camera_HandleTest : public ModeHandlerTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(Camera_HandleTest, TheCarGoesToTheCurrentMissionsStartOnlyBelowTheRaceTrackCounter) {
    const StartCase& c = GetParam();
    chooseCar(1);
    HiddenData::Instance().CurrentMission = c.currentMission;
    HiddenData::Instance().Race_Track_Mission = c.raceTrackMission;
    loadScene("RaceTrack1", sceneWith(5, R"({"type": "Camera_Handle", "players": )" + paths("Car", 2) +
                                             R"(, "Cam": )" + paths("Cam", 2) + R"(, "pos": )" + paths("Spot", 5) + "}"));
    world.frame();
    EXPECT_TRUE(active("Car1"));
    EXPECT_TRUE(active("Cam1"));
    EXPECT_FALSE(active("Car0"));
    auto& handler = component<Camera_Handle>("Handler");
    EXPECT_EQ(handler.CurrentPlyaer.get(), &object("Car1"));
    // The expected start is x = 10 * mission, z = 5, so mission 3 gives x = 30. An unplaced car
    // stays at the origin. For mission 0 both outcomes have x = 0, and z alone tells them apart.
    EXPECT_NEAR(position("Car1").x, c.placed ? 10.f * c.currentMission : 0.f, kNear);
    EXPECT_NEAR(position("Car1").z, c.placed ? 5.f : 0.f, kNear);
    EXPECT_FALSE(world.log().contains("outside an array"));
}

// Mission -1 is below its counter of 5 but must not be used as an index; mission 4 is the last
// valid index of the five spots.
INSTANTIATE_TEST_SUITE_P(Counters, Camera_HandleTest,
                         ::testing::Values(StartCase{"BelowTheCounter", 3, 5, true},
                                           StartCase{"AtTheCounter", 3, 3, false},
                                           StartCase{"FirstMission", 0, 1, true},
                                           StartCase{"NegativeMission", -1, 5, false},
                                           StartCase{"LastSpot", 4, 5, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zandori::game::testing
