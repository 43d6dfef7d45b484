#include "game/missions/EnablePlayerOfTrack.hpp"

#include "game/missions/ModeHandlerFixture.hpp"

namespace zandori::game::testing {
namespace {

class EnablePlayerOfTrackTest : public ModeHandlerTest {
protected:
    void load(bool markerOn) {
        loadScene("RaceTrack1",
                  sceneWith(2, R"({"type": "EnablePlayerOfTrack", "players": )" + paths("Car", 2) + R"(, "Cam": )" +
                                   paths("Cam", 2) + R"(, "pos": )" + paths("Spot", 2) + "}",
                            std::string(R"(, {"name": "Marker", "tag": "sp", "position": [7, 0, -3], "rotation": [0, 45, 0], "active": )") +
                                (markerOn ? "true" : "false") + "}"));
    }
    // Runs frames until `t` seconds of game time have passed since the first frame.
    void until(double t) {
        while (world.clocks().gameTime < t) world.frame();
    }
    bool onMarker(const std::string& car) { return std::abs(position(car).x - 7) < kNear && std::abs(position(car).z + 3) < kNear; }
};

TEST_F(EnablePlayerOfTrackTest, AMarkerThatComesUpLateGetsTheCarAtTheLastTry) {
    chooseCar(1);
    HiddenData::Instance().CurrentMission = 0;
    HiddenData::Instance().Race_Track_Mission = 5;
    load(false);
    world.frame();
    auto& handler = component<EnablePlayerOfTrack>("Handler");
    expectOnlyCar(2, 1);
    EXPECT_EQ(handler.CurrentPlyaer.get(), &object("Car1"));

    until(0.6);  // the try at 0.5 finds no marker
    EXPECT_EQ(handler.pos_current.get(), nullptr);
    object("Marker").SetActive(true);
    until(0.8);  // the try at 0.7 finds it and only remembers it
    EXPECT_EQ(handler.pos_current.get(), &object("Marker"));
    EXPECT_FALSE(onMarker("Car1"));
    until(1.0);  // the try at 0.9 puts the car on it
    EXPECT_TRUE(onMarker("Car1"));
    EXPECT_NEAR(yaw("Car1"), 45, 1e-3);
}

TEST_F(EnablePlayerOfTrackTest, WithTheMarkerUpTheCarIsPutOnItAgainAtEveryTry) {
    chooseCar(0);
    load(true);
    world.frame();
    auto& handler = component<EnablePlayerOfTrack>("Handler");
    // On a first start the placement before the lookup only finds the marker.
    EXPECT_EQ(handler.pos_current.get(), &object("Marker"));
    EXPECT_FALSE(onMarker("Car0"));
    until(0.55);
    EXPECT_TRUE(onMarker("Car0"));
    object("Car0").transform().setPosition({50, 0, 50});
    until(0.75);
    EXPECT_TRUE(onMarker("Car0"));
}

TEST_F(EnablePlayerOfTrackTest, WithNoCarChosenEveryTryOnAnExistingMarkerIsReportedAndNothingMoves) {
    chooseCar(5);
    load(true);
    world.frame();
    until(1.0);
    expectOnlyCar(2, -1);
    EXPECT_EQ(world.log().count("no car was chosen"), 3u);
    EXPECT_NEAR(position("Car0").x, 0, kNear);
}

}  // namespace
}  // namespace zandori::game::testing
