/*
 * Puts a car below, at and above the fall threshold and checks when it is sent back, then does the
 * same through the respawn button. Both paths depend on a CheckpointManager on the car, and the
 * last test removes it to see each of them report the failure. Gravity is off, so the height
 * changes only when a test or a respawn moves the car.
 */
#include "game/GameTestSupport.hpp"
#include "engine/Physics.hpp"
#include "engine/ui/Button.hpp"
#include "game/missions/CheckpointManager.hpp"
#include "game/missions/PlayerRespawn.hpp"

namespace zandori::game {
namespace {

// The extra fields are spliced in right after the manager's type, so a non-empty string must begin
// with a comma, as in ", \"fallThreshold\": -3.000000".
std::string road(const std::string& managerFields) {
    return R"({"objects": [
  {"name": "Car", "tag": "Player", "position": [5, 1, 5], "components": [
     {"type": "Rigidbody", "useGravity": false}, {"type": "BoxCollider", "size": [2, 1, 4]},
     {"type": "CheckpointManager")" + managerFields + R"(},
     {"type": "PlayerRespawn", "respawnButton": "Canvas/Respawn"}]},
  {"name": "Canvas", "children": [{"name": "Respawn", "components": [{"type": "Button"}]}]}
]})";
}

class Respawn : public testing::GameTest {
protected:
    void start(const std::string& managerFields = "") {
        loadScene("RespawnTest", road(managerFields));
        world.frame();
    }
    Transform& car() { return object("Car").transform(); }
};

struct FallCase {
    const char* name;
    float threshold;  // NaN: the constructed one
    float height;
    bool respawned;
};

class FallHeights : public Respawn, public ::testing::WithParamInterface<FallCase> {};

TEST_P(FallHeights, OnlyStrictlyBelowTheThresholdCounts) {
    const FallCase& c = GetParam();
    // NaN leaves the field out of the scene, so the component's own default decides; the cases
    // place it at -10, where -10 stays and -10.01 respawns.
    start(std::isnan(c.threshold) ? "" : ", \"fallThreshold\": " + std::to_string(c.threshold));
    car().setPosition({5, c.height, 5});
    world.frame();
    // The car started at (5, 1, 5), so the origin can only come from the respawn and not from a
    // return to the start.
    if (c.respawned)
        EXPECT_EQ(car().position(), Vec3(0));
    else
        EXPECT_FLOAT_EQ(car().position().y, c.height);
}

INSTANTIATE_TEST_SUITE_P(Heights, FallHeights,
                         ::testing::Values(FallCase{"AtTheDefault", NAN, -10.f, false},
                                           FallCase{"JustBelowTheDefault", NAN, -10.01f, true},
                                           FallCase{"AboveTheDefault", NAN, -9.f, false},
                                           FallCase{"BelowASetThreshold", -3.f, -3.5f, true},
                                           FallCase{"AboveASetThreshold", -3.f, -2.f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Respawn, TheButtonPutsTheCarBack) {
    start();
    car().setPosition({7, 2, 7});
    ASSERT_TRUE(component<Button>("Canvas/Respawn").Click());
    EXPECT_EQ(car().position(), Vec3(0));
}

TEST_F(Respawn, WithoutACheckpointManagerTheHeightCheckIsBadSceneData) {
    loadScene("NoManager", R"({"objects": [
      {"name": "Car", "components": [{"type": "PlayerRespawn", "respawnButton": "Respawn"}]},
      {"name": "Respawn", "components": [{"type": "Button"}]}]})");
    world.frame();
    // Clearing after the first frame means the message must come from a later frame's height
    // check, not from start-up.
    world.log().clear();
    world.frame();
    EXPECT_TRUE(world.log().contains("PlayerRespawn"));
    // The button was wired before the failure point, and fails the same way.
    world.log().clear();
    component<Button>("Respawn").Click();
    EXPECT_TRUE(world.log().contains("CheckpointManager"));
}

}  // namespace
}  // namespace zandori::game
