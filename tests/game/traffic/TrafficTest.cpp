/*
 * Runs small JSON scenes in a simulated world and checks how traffic moves: cars that drive
 * straight and jump back when touched, cars that follow a loop of waypoints, and a few small
 * components. A test loads its scene first, because objects and components are then looked up in
 * it by name. It runs a known number of frames or seconds and compares positions, headings and
 * flags with values worked out from speeds. Touches are found by physics, so tests that teleport a
 * body onto the truck run two more frames before they look.
 */
#include <map>

#include "game/GameTestSupport.hpp"
#include "game/traffic/SimpleTrafficCar.hpp"
#include "game/traffic/WaypointFollower.hpp"

namespace zandori::game {
namespace {

// One frame in seconds. A waypoint car at 5 units a second covers 5 * kDt, about 0.083 units, in a
// frame.
constexpr float kDt = 1.f / 60;

using testing::headingOf;

// --- straight-driving traffic ----------------------------------------------------

class Traffic : public testing::GameTest {
protected:
    /// A traffic car facing +x at `x` with two wheels, and the player's car far away.
    void load(float x, float speed = 10) {
        // The truck's trigger box is 1.5 high around y 0.5, so it reaches down to -0.25 and
        // overlaps the ground, whose top is at 0. Turned 90 degrees, its length of 4 lies along x
        // and its width of 2 along z. Player and Other have no gravity, so they stay at height 0.5
        // until a test moves them onto the truck.
        loadScene("Traffic", R"({"objects": [
          {"name": "Ground", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [4000, 1, 4000]}]},
          {"name": "Truck", "position": [)" + std::to_string(x) + R"(, 0.5, 0], "rotation": [0, 90, 0], "components": [
             {"type": "BoxCollider", "isTrigger": true, "size": [2, 1.5, 4]},
             {"type": "SimpleTrafficCar", "speed": )" + std::to_string(speed) + R"(, "wheels": ["Truck/W0", "Truck/W1"]}],
           "children": [{"name": "W0"}, {"name": "W1"}]},
          {"name": "Player", "tag": "Player", "position": [0, 0.5, 300], "components": [
             {"type": "Rigidbody", "useGravity": false}, {"type": "BoxCollider", "size": [2, 1, 4]}]},
          {"name": "Other", "position": [0, 0.5, -300], "components": [
             {"type": "Rigidbody", "useGravity": false}, {"type": "BoxCollider", "size": [2, 1, 4]}]}
        ]})");
    }
    Transform& truck() { return object("Truck").transform(); }
};

TEST_F(Traffic, DrivesAlongItsFacingAndTurnsItsWheels) {
    load(0);
    world.runFrames(60);
    // 60 frames make one second, at 10 units a second.
    EXPECT_NEAR(truck().position().x, 10, 1e-3);
    EXPECT_NEAR(truck().position().z, 0, 1e-4);
    // 10 units a second, 50 degrees per unit: 500 degrees about the wheel's own right axis.
    const Quat want = math::angleAxis(500, math::right);
    // 500 degrees is one full turn and 140 more. Only the final orientation is compared, so a
    // whole turn too many or too few would not show here.
    EXPECT_LT(math::angleBetween(object("Truck/W1").transform().localRotation(), want), 0.1);
}

TEST_F(Traffic, StopsAtTheEndOfTheRoadWhileItsWheelsKeepTurning) {
    // One frame covers 10 / 60 = 0.167 units, so the first frame would already end past 1000 and
    // has to be held there.
    load(999.9f);
    world.runFrames(30);
    EXPECT_FLOAT_EQ(truck().position().x, 1000);
    EXPECT_NEAR(truck().position().z, 0, 1e-4);
    const Quat before = object("Truck/W0").transform().localRotation();
    world.runFrames(10);
    EXPECT_FLOAT_EQ(truck().position().x, 1000);
    // At the 50 degrees per unit of the driving test, ten frames are 1.67 units of travel, or 83
    // degrees of wheel turn, though the truck itself stands still.
    EXPECT_GT(math::angleBetween(object("Truck/W0").transform().localRotation(), before), 10);
}

TEST_F(Traffic, StandingOnTheGroundDoesNotSetItOff) {
    // The ground has no rigid body, so the car's volume says nothing about it.
    load(0);
    world.runFrames(120);
    // Two seconds at 10 units a second. A touch would have thrown it back by at least 150, so a
    // single false one could not hide in the tolerance.
    EXPECT_NEAR(truck().position().x, 20, 1e-3);
}

TEST_F(Traffic, ATouchSendsItBack150To250Units) {
    for (uint32_t seed : {1u, 2u, 3u, 4u, 5u}) {
        SCOPED_TRACE(seed);
        // Speed 0 makes the jump the only thing that can change x.
        load(500, 0);
        // The length of the jump is random, so the seed is set after loading and before the touch;
        // each of the five seeds must stay within the range.
        world.random().seed(seed);
        world.frame();
        object("Player").transform().setPosition({500, 0.5, 0});
        // Two frames, because a physics step does not fall in every frame and the overlap is
        // noticed only in a step.
        world.runFrames(2);
        const Vec3 p = truck().position();
        EXPECT_GE(500 - p.x, 150);
        EXPECT_LE(500 - p.x, 250);
        // The jump is straight back along the truck's facing, here -x, so neither z nor height may
        // change.
        EXPECT_NEAR(p.z, 0, 1e-3);
        EXPECT_NEAR(p.y, 0.5, 1e-4);
    }
}

TEST_F(Traffic, TwoTouchesInOneStepSendItBackTwice) {
    load(500, 0);
    world.frame();
    object("Player").transform().setPosition({500, 0.5, 0});
    // Half a unit to the side is still inside the truck's box, so both bodies begin to overlap it
    // at the same time.
    object("Other").transform().setPosition({500, 0.5, 0.5f});
    world.runFrames(2);
    const float back = 500 - truck().position().x;
    // Two jumps of 150 to 250 add up to 300 to 500. One jump alone gives 250 at most, so the lower
    // bound proves that both touches counted.
    EXPECT_GE(back, 300);
    EXPECT_LE(back, 500);
}

TEST_F(Traffic, ItKeepsDrivingAfterAJump) {
    load(500, 10);
    world.frame();
    object("Player").transform().setPosition(truck().position());
    world.runFrames(2);
    const float x = truck().position().x;
    // The truck now stands about 150 units or more behind the player, so a second of driving
    // cannot touch it again and disturb the measurement.
    world.runFrames(60);
    EXPECT_NEAR(truck().position().x - x, 10, 1e-2);
}

// --- waypoint cars ------------------------------------------------------------------

class Waypoints : public testing::GameTest {
protected:
    /// A follower at `start` with the loop of `points`.
    void load(Vec3 start, const std::vector<Vec3>& points, const std::string& fields = "") {
        // Loop has no position of its own, so the points given are also world positions. The
        // waypoints are named P0, P1 and so on, and the follower gets their paths in the same
        // order, which makes currentWaypointIndex an index into `points`.
        std::string wps, refs;
        for (size_t i = 0; i < points.size(); ++i) {
            const Vec3 p = points[i];
            wps += std::string(i ? "," : "") + R"({"name": "P)" + std::to_string(i) + R"(", "position": [)" +
                   std::to_string(p.x) + "," + std::to_string(p.y) + "," + std::to_string(p.z) + "]}";
            refs += std::string(i ? "," : "") + "\"Loop/P" + std::to_string(i) + "\"";
        }
        loadScene("Loop", R"({"objects": [{"name": "Loop", "children": [)" + wps + R"(]},
          {"name": "Car", "position": [)" + std::to_string(start.x) + "," + std::to_string(start.y) + "," +
                              std::to_string(start.z) + R"(], "components": [
             {"type": "WaypointFollower", "waypoints": [)" + refs + "]" + fields + "}]}]}");
    }
    WaypointFollower& follower() { return component<WaypointFollower>("Car"); }
    Transform& car() { return object("Car").transform(); }
};

TEST_F(Waypoints, PlacedAtItsFirstWaypointItWaitsThenDrivesTheLoop) {
    load({0.5f, 0, 0}, {{0, 0, 0}, {0, 0, 20}, {20, 0, 20}, {20, 0, 0}});
    world.frame();
    EXPECT_FALSE(follower().isMovingTowardsWaypoint);
    EXPECT_EQ(follower().currentWaypointIndex, 0);
    // The wait is one second: a frame and 0.9 s fall just short of it, and another 0.2 s goes past
    // it.
    world.advance(0.9);
    EXPECT_FALSE(follower().isMovingTowardsWaypoint);
    world.advance(0.2);
    EXPECT_TRUE(follower().isMovingTowardsWaypoint);
    EXPECT_EQ(follower().currentWaypointIndex, 1);
    // Each leg of 20 units takes 4 seconds at 5 units a second, then a second's wait.
    std::vector<int> visited;
    // A leg and its wait take about 5 seconds, so 26 seconds hold five arrivals and end before a
    // sixth.
    for (int i = 0; i < 60 * 26; ++i) {
        world.frame();
        // While the car waits, the index still names the waypoint it stands at and moves on only
        // when it leaves. A wait lasts many frames, so an index equal to the last one noted is
        // skipped.
        if (!follower().isMovingTowardsWaypoint && (visited.empty() || visited.back() != follower().currentWaypointIndex))
            visited.push_back(follower().currentWaypointIndex);
    }
    EXPECT_EQ(visited, (std::vector<int>{1, 2, 3, 0, 1}));
    EXPECT_NEAR(car().position().y, 0, 1e-4);
}

TEST_F(Waypoints, ItDriftsOnlyWhereTheRoadTurns) {
    // Straight from P0 through P1 to P2, then a right angle to P3 and a long
    // diagonal back to P0.
    load({0, 0, 0}, {{0, 0, 0}, {0, 0, 20}, {0, 0, 40}, {20, 0, 40}});
    // Keyed by the waypoint the car is heading for; true once it has drifted in any frame of that
    // leg.
    std::map<int, bool> drifted;
    // The loop is 20 + 20 + 20 + 44.7 units, about 21 seconds of driving and 4 of waiting, so 40
    // seconds cover every leg.
    for (int i = 0; i < 60 * 40; ++i) {
        world.frame();
        if (follower().isMovingTowardsWaypoint) drifted[follower().currentWaypointIndex] |= follower().isDrifting;
    }
    ASSERT_EQ(drifted.size(), 4u);
    EXPECT_TRUE(drifted[1]) << "after the sharp turn at P0 (from the diagonal)";
    EXPECT_FALSE(drifted[2]) << "straight on through P1";
    EXPECT_TRUE(drifted[3]) << "the right angle at P2";
    // The turn at P3 is about 117 degrees, sharper than the one at P2, yet the leg that closes the
    // loop is steered.
    EXPECT_FALSE(drifted[0]) << "the way to the first waypoint is never a drift";
}

TEST_F(Waypoints, DriftingYawsAtItsRateAndSteeringFacesTheWay) {
    load({0, 0, 0}, {{0, 0, 0}, {0, 0, 20}, {0, 0, 40}, {20, 0, 40}});
    world.advance(1.2);  // waited at P0; now heading for P1 after the sharp turn
    ASSERT_TRUE(follower().isDrifting);
    const float before = headingOf(car());
    world.frame();
    float turned = headingOf(car()) - before;
    // A heading that passes 360 starts again at 0, which would make the difference strongly
    // negative.
    if (turned < -180) turned += 360;
    EXPECT_NEAR(turned, 1.25f, 1e-2) << "50 degrees a second at intensity 1.5: 75 a second, 1.25 a frame";
    // The leg to P2 is straight: it steers and soon faces along +z.
    world.advance(6);
    ASSERT_EQ(follower().currentWaypointIndex, 2);
    ASSERT_FALSE(follower().isDrifting);
    world.advance(1);
    EXPECT_NEAR(headingOf(car()), 0, 0.5);
}

TEST_F(Waypoints, OneStartedFarAwayTakesOneStepAndStays) {
    load({20, 0, 0}, {{0, 0, 0}, {0, 0, 20}});
    world.frame();
    EXPECT_NEAR(car().position().x, 20 - 5 * kDt, 1e-4);
    // Three seconds is longer than the wait at a waypoint, so a car that was only waiting would
    // have left by now.
    world.advance(3);
    EXPECT_NEAR(car().position().x, 20 - 5 * kDt, 1e-4);
    EXPECT_FALSE(follower().isMovingTowardsWaypoint);
}

TEST_F(Waypoints, AWaypointOutOfReachAboveIsCircledForEver) {
    load({0, 0, 0}, {{0, 0, 0}, {10, 5, 0}});
    // One second of waiting and two for the 10 units leave about nine seconds of circling. The car
    // stays on the ground, so the waypoint 5 units up never comes closer than 5.
    world.advance(12);
    EXPECT_EQ(follower().currentWaypointIndex, 1);
    EXPECT_TRUE(follower().isMovingTowardsWaypoint);
    const Vec3 p = car().position();
    EXPECT_FALSE(std::isnan(p.x) || std::isnan(p.z));
    EXPECT_LT(glm::length(Vec3{p.x, 0, p.z} - Vec3{10, 0, 0}), 5 * kDt * 2);
    EXPECT_NEAR(p.y, 0, 1e-4);
}

TEST_F(Waypoints, StraightBelowItsWaypointItHoldsItsHeading) {
    // Nothing to steer by: no turn, no move, and no broken numbers.
    load({0, 0, 0}, {{0, 0, 0}, {0, 5, 0}});
    world.advance(3);
    EXPECT_EQ(follower().currentWaypointIndex, 1);
    EXPECT_LT(glm::length(car().position()), 1e-4);
    // The direction to the waypoint has no horizontal part. Normalising it would divide by zero
    // and put NaN into the rotation.
    EXPECT_LT(math::angleBetween(car().rotation(), Quat(1, 0, 0, 0)), 0.1);
}

TEST_F(Waypoints, WithOneWaypointItWaitsThereAgainAndAgain) {
    load({0.2f, 0, 0}, {{0, 0, 0}});
    int waits = 0;
    bool wasMoving = false;
    for (int i = 0; i < 60 * 5; ++i) {
        world.frame();
        // Counts arrivals, not frames. The wait at the start is left out, as wasMoving begins
        // false.
        if (wasMoving && !follower().isMovingTowardsWaypoint) ++waits;
        wasMoving = follower().isMovingTowardsWaypoint;
        EXPECT_EQ(follower().currentWaypointIndex, 0);
    }
    EXPECT_GE(waits, 3);
    EXPECT_LT(glm::length(car().position()), 1);
}

TEST_F(Waypoints, TheWaitStopsWithTheGame) {
    load({0, 0, 0}, {{0, 0, 0}, {0, 0, 20}});
    // Set before the first frame, so none of the one-second wait has passed yet.
    world.clocks().timeScale = 0;
    world.advance(5);
    EXPECT_FALSE(follower().isMovingTowardsWaypoint);
    EXPECT_EQ(follower().currentWaypointIndex, 0);
}

// --- the small ones -------------------------------------------------------------------

TEST_F(Traffic, SpawnManagerPutsATemporaryCopyUnderItself) {
    // The prefab's own position differs from spawnPosition, so the test shows which of the two
    // wins.
    content.prefab("Sparks", R"({"name": "Sparks", "position": [9, 9, 9], "components": [{"type": "ParticleSystem"}]})");
    loadScene("Spawn", R"({"objects": [{"name": "Spawner", "position": [100, 0, 0], "components": [
        {"type": "SpawnManager", "templateToSpawn": "prefab:Sparks", "spawnPosition": [3, 4, 5], "destroyDelay": 2}]}]})");
    world.frame();
    Transform& spawner = object("Spawner").transform();
    ASSERT_EQ(spawner.childCount(), 1u);
    Transform& copy = spawner.GetChild(0);
    // A world position: the parent's x of 100 is not added, though the copy is its child.
    EXPECT_EQ(copy.position(), Vec3(3, 4, 5));
    EXPECT_EQ(copy.rotation(), Quat(1, 0, 0, 0));
    world.advance(1.9);
    EXPECT_EQ(spawner.childCount(), 1u);
    world.advance(0.2);
    EXPECT_EQ(spawner.childCount(), 0u);
}

TEST_F(Traffic, CarSpawnerRisesHalfAUnitOnDeactivationUpToItsCap) {
    // The new height is the smaller of y + 0.5 and 1: 0.2 becomes 0.7, 0.5 just reaches 1, and a
    // car at 3 is brought down to 1.
    for (const auto& [from, to] : {std::pair{3.f, 1.f}, std::pair{0.2f, 0.7f}, std::pair{0.5f, 1.f}}) {
        SCOPED_TRACE(from);
        loadScene("Park", R"({"objects": [{"name": "Car", "position": [4, )" + std::to_string(from) +
                              R"(, 7], "components": [{"type": "CarSpawner"}]}]})");
        // No frame is run afterwards, so the move has to happen within this call.
        object("Car").SetActive(false);
        EXPECT_NEAR(object("Car").transform().position().y, to, 1e-5);
        EXPECT_FLOAT_EQ(object("Car").transform().position().x, 4);
        EXPECT_FLOAT_EQ(object("Car").transform().position().z, 7);
    }
}

TEST_F(Traffic, AICarControllerLooksAheadAndMovesNothing) {
    loadScene("Ai", R"({"objects": [{"name": "Wall", "position": [0, 0, 5], "components": [{"type": "BoxCollider"}]},
        {"name": "Car", "components": [{"type": "AICarController"}, {"type": "AiCotroller"}]}]})");
    world.runFrames(10);
    EXPECT_EQ(object("Car").transform().position(), Vec3(0));
    // Debug lines are allowed; a warning or an error from either component fails the test.
    for (const auto& line : world.log().lines())
        if (line.level != LogLevel::Debug) ADD_FAILURE() << line.text;
}

}  // namespace
}  // namespace zandori::game
