/*
 * Checks the scene switches and car placement done by Free_Mode. Its switches are applied on
 * activation, so they are tested straight after loading and again after the handler is turned off
 * and on. The car placement is read after one frame.
 */
#include "game/missions/Free_Mode.hpp"

#include "game/missions/ModeHandlerFixture.hpp"

namespace zandori::game::testing {
namespace {

class Free_ModeTest : public ModeHandlerTest {
protected:
    void load() {
        loadScene("Summer_6_day",
                  sceneWith(3, R"({"type": "Free_Mode", "S": "S", "S1": "S1", "S2": "S2", "Point_Off": "Points",
                                   "Spawner": "Spot0", "players": )" + paths("Car", 3) + R"(, "Cam": )" +
                                   paths("Cam", 3) + R"(, "pos": )" + paths("Spot", 3) + "}",
                            R"(, {"name": "S"}, {"name": "S1"}, {"name": "S2", "active": false}, {"name": "Points"})"));
    }
    void expectFreeDrivingSwitches() {
        EXPECT_FALSE(active("S"));
        EXPECT_FALSE(active("S1"));
        EXPECT_TRUE(active("S2"));
        EXPECT_FALSE(active("Points"));
    }
};

TEST_F(Free_ModeTest, ActivationSwitchesTheSceneForFreeDrivingEveryTime) {
    load();
    // No frame has run yet: the switches must already be set when loading returns.
    expectFreeDrivingSwitches();
    object("Handler").SetActive(false);
    // Puts every switch back to the opposite state while the handler is off, so the second check
    // can pass only if activation sets them again.
    for (const char* o : {"S", "S1", "Points"}) object(o).SetActive(true);
    object("S2").SetActive(false);
    object("Handler").SetActive(true);
    expectFreeDrivingSwitches();
}

TEST_F(Free_ModeTest, TheChosenCarGoesOnItsOwnStartPosition) {
    chooseCar(1);
    load();
    world.frame();
    expectOnlyCar(3, 1);
    // Car 1 belongs on Spot1 at x = 10, turned by 30 degrees.
    EXPECT_NEAR(position("Car1").x, 10, kNear);
    EXPECT_NEAR(yaw("Car1"), 30, 1e-3);
}

}  // namespace
}  // namespace zandori::game::testing
