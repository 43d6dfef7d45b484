/*
 * Sets a car's velocity by hand and checks, one frame later, whether the linked object is shown.
 * Gravity is off so that the speed stays as set.
 */
#include "game/GameTestSupport.hpp"
#include "engine/Physics.hpp"
#include "game/missions/SpeedFunction.hpp"

namespace zandori::game {
namespace {

class SpeedLines : public testing::GameTest {
protected:
    void start(bool withObject = true) {
        loadScene("SpeedTest", std::string(R"({"objects": [
          {"name": "Lines", "active": false},
          {"name": "Car", "components": [{"type": "Rigidbody", "useGravity": false},
             {"type": "SpeedFunction", "speedThreshold": 5)") +
                                   (withObject ? R"(, "objectToEnable": "Lines")" : "") + "}]}]}");
        world.frame();
    }
};

TEST_F(SpeedLines, ShownExactlyWhileFasterThanTheThreshold) {
    start();
    auto& body = component<Rigidbody>("Car");
    // (3, 0, 4) has length exactly 5 and does not count, since the speed must exceed the
    // threshold. Reversing at 5.01 does count, so it is the length that matters and not the
    // direction.
    for (auto [v, shown] : {std::pair{Vec3(0, 0, 6), true}, {Vec3(3, 0, 4), false}, {Vec3(0, -4.99f, 0), false},
                            {Vec3(0, 0, -5.01f), true}, {Vec3(0), false}}) {
        body.velocity = v;
        world.frame();
        EXPECT_EQ(object("Lines").activeSelf(), shown) << v.x << " " << v.y << " " << v.z;
    }
}

TEST_F(SpeedLines, NothingToShowIsFine) {
    start(false);
    // Well above the threshold, so the frame reaches the point where the object would be switched
    // on.
    component<Rigidbody>("Car").velocity = {0, 0, 10};
    world.frame();
    for (const auto& line : world.log().lines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
}

}  // namespace
}  // namespace zandori::game
