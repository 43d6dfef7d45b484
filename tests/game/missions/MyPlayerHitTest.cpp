/*
 * Moves two cars that differ in name and tag, but not in components, onto a trigger and checks
 * that the one tagged Player makes it disappear.
 */
#include "game/GameTestSupport.hpp"
#include "engine/Physics.hpp"

namespace zandori::game {
namespace {

class PlayerHit : public testing::GameTest {};

TEST_F(PlayerHit, OnlyThePlayersCarRemovesTheObject) {
    loadScene("HitTest", R"({"objects": [
      {"name": "Cone", "position": [0, 0, 20], "components": [
         {"type": "BoxCollider", "isTrigger": true, "size": [4, 4, 4]}, {"type": "MyPlayerHit"}]},
      {"name": "Traffic", "tag": "Car", "components": [
         {"type": "Rigidbody", "useGravity": false}, {"type": "BoxCollider"}]},
      {"name": "Car", "tag": "Player", "position": [30, 0, 0], "components": [
         {"type": "Rigidbody", "useGravity": false}, {"type": "BoxCollider"}]}
    ]})");
    world.frame();
    // Placing the car inside the trigger is enough; the frames that follow let physics report the
    // overlap before the check.
    object("Traffic").transform().setPosition({0, 0, 20});
    world.runFrames(3);
    ASSERT_NE(world.findPath("Cone"), nullptr) << "another car passes through";
    object("Car").transform().setPosition({0, 0, 20});
    world.runFrames(3);
    EXPECT_EQ(world.findPath("Cone"), nullptr);
}

}  // namespace
}  // namespace zandori::game
