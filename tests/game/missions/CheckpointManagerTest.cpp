/*
 * Drives a car through trigger volumes and checks where RespawnPlayer then puts it. A volume
 * tagged "respawn" becomes the latest checkpoint and its pose is remembered; with no living
 * checkpoint the fallback is the origin. The two outcomes differ in the body as well: a respawn at
 * a checkpoint clears both velocities, the fallback leaves the velocity as it was.
 */
#include "game/GameTestSupport.hpp"
#include "engine/Physics.hpp"
#include "game/missions/CheckpointManager.hpp"

namespace zandori::game {
namespace {

// The volumes are 2 deep and 30 apart and the car is 4 long, so it touches at most one at a time:
// at z = 30 it spans 28 to 32, while the tunnel starts at 59.
const char* kRoad = R"({"objects": [
  {"name": "Car", "tag": "Player", "position": [0, 1, 0], "components": [
     {"type": "Rigidbody", "useGravity": false}, {"type": "BoxCollider", "size": [2, 1, 4]},
     {"type": "CheckpointManager"}]},
  {"name": "Checkpoint", "tag": "respawn", "position": [0, 1, 30], "rotation": [0, 90, 0], "components": [
     {"type": "BoxCollider", "isTrigger": true, "size": [10, 4, 2]}]},
  {"name": "Tunnel", "position": [0, 1, 60], "components": [
     {"type": "BoxCollider", "isTrigger": true, "size": [10, 4, 2]}]}
]})";

class Checkpoints : public testing::GameTest {
protected:
    Checkpoints() {
        loadScene("CheckpointTest", kRoad);
        world.frame();
    }
    GameObject& car() { return object("Car"); }
    CheckpointManager& manager() { return component<CheckpointManager>("Car"); }
    Rigidbody& body() { return component<Rigidbody>("Car"); }
    // Jumps straight to p without crossing what lies between, then runs a few frames so physics
    // can report the trigger overlap.
    void driveTo(Vec3 p) {
        car().transform().setPosition(p);
        world.runFrames(3);
    }
    static void expectPose(const Transform& t, Vec3 p, Vec3 euler) {
        EXPECT_NEAR(glm::distance(t.position(), p), 0, 1e-3) << t.position().x << " " << t.position().y << " " << t.position().z;
        // Compares the angle between rotations, not Euler values, because different Euler triples
        // can describe the same orientation.
        EXPECT_NEAR(math::angleBetween(t.rotation(), math::fromEuler(euler)), 0, 0.1);
    }
};

TEST_F(Checkpoints, DefaultThresholdIsMinusTen) {
    EXPECT_FLOAT_EQ(CheckpointManager{}.fallThreshold, -10.f);
}

TEST_F(Checkpoints, WithoutACheckpointTheCarGoesToTheOriginAndKeepsItsSpeed) {
    driveTo({0, 1, 60});  // a volume that is no checkpoint
    EXPECT_EQ(manager().latestCheckpointTransform(), nullptr);
    car().transform().setEulerAngles({0, 45, 180});
    // Set after the last frame, so no simulation step can alter it before the exact comparison
    // below.
    body().velocity = {3, -9, 1};
    manager().RespawnPlayer(&car());
    expectPose(car().transform(), Vec3{0}, Vec3{0});
    EXPECT_EQ(body().velocity, Vec3(3, -9, 1));
}

TEST_F(Checkpoints, AfterACheckpointTheCarStandsStillAtItsPoseAsItWasWhenPassed) {
    driveTo({0, 1, 30});
    EXPECT_EQ(manager().latestCheckpointTransform(), &object("Checkpoint").transform());
    driveTo({0, 1, 60});  // a later volume without the tag changes nothing
    EXPECT_EQ(manager().latestCheckpointTransform(), &object("Checkpoint").transform());
    // Moving the checkpoint afterwards does not move the respawn point.
    object("Checkpoint").transform().setPosition({100, 5, 100});
    body().velocity = {0, -20, 5};
    body().angularVelocity = {1, 2, 3};
    manager().RespawnPlayer(&car());
    // The position and the 90 degree yaw come from the moment of passing, not from (100, 5, 100),
    // where the checkpoint stands now.
    expectPose(car().transform(), {0, 1, 30}, {0, 90, 0});
    EXPECT_EQ(body().velocity, Vec3(0));
    EXPECT_EQ(body().angularVelocity, Vec3(0));
}

TEST_F(Checkpoints, ACheckpointThatIsGoneCountsAsNone) {
    driveTo({0, 1, 30});
    world.Destroy(object("Checkpoint"));
    // The frame lets the destruction complete. After that the remembered pose is no longer used
    // either, and the car goes to the origin with its fall speed kept.
    world.frame();
    body().velocity = {0, -5, 0};
    manager().RespawnPlayer(&car());
    expectPose(car().transform(), Vec3{0}, Vec3{0});
    EXPECT_EQ(body().velocity, Vec3(0, -5, 0));
}

TEST_F(Checkpoints, AnObjectWithoutABodyIsOnlyMoved) {
    driveTo({0, 1, 30});
    // The crate never touched the checkpoint: the pose belongs to the manager and is applied to
    // whichever object is passed in. It has no Rigidbody, so there are no velocities to clear.
    auto& crate = world.createObject("Crate");
    manager().RespawnPlayer(&crate);
    expectPose(crate.transform(), {0, 1, 30}, {0, 90, 0});
}

TEST_F(Checkpoints, RespawningNothingIsBadSceneData) {
    EXPECT_THROW(manager().RespawnPlayer(nullptr), SceneDataError);
}

}  // namespace
}  // namespace zandori::game
