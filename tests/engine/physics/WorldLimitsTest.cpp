// What the world does with values, numbers and speeds past the ordinary: a
// mass that is no number, more overlapping pairs than it keeps, many bodies
// removed at once, bodies fast enough to pass a thin wall in one step.
#include "engine/physics/PhysicsWorld.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Scenes.hpp"

using namespace zandori::physics;
using namespace zandori::physics::scenes;

// ---- values the solver must never see ----

struct MassCase {
    const char* name;
    float mass;
};

class RefusedMass : public ::testing::TestWithParam<MassCase> {};

TEST_P(RefusedMass, LeavesTheBodyAsItWasAndItsPoseFinite) {
    PhysicsWorld w;
    addGround(w);
    BodyDesc d = bodyDesc({box({0.5f, 0.5f, 0.5f})}, Motion::Dynamic, 1);
    d.mass = 2;
    const BodyId b = w.addBody(d, at(0, 0.55f, 0));
    d.mass = GetParam().mass;
    const BodyId fresh = w.addBody(d, at(3, 0.55f, 0));
    w.setMass(b, GetParam().mass);
    EXPECT_EQ(w.mass(b), 2.0f) << "an earlier mass is kept";
    EXPECT_TRUE(std::isfinite(w.mass(fresh)) && w.mass(fresh) > 0) << w.mass(fresh);
    for (int i = 0; i < 10; ++i) w.step(kDt);
    for (BodyId id : {b, fresh}) {
        const Pose p = w.pose(id);
        EXPECT_TRUE(std::isfinite(p.position.x + p.position.y + p.position.z)) << id.index;
        EXPECT_TRUE(std::isfinite(p.rotation.w + p.rotation.x + p.rotation.y + p.rotation.z)) << id.index;
        EXPECT_NEAR(p.position.y, 0.5f, 0.05f) << "it rests on the ground";
    }
}

INSTANTIATE_TEST_SUITE_P(NotFinite, RefusedMass,
                         ::testing::Values(MassCase{"NaN", std::nanf("")}, MassCase{"Infinite", INFINITY},
                                           MassCase{"MinusInfinite", -INFINITY}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the pair limit ----

TEST(PairLimit, NewPairsPastItAreRefusedAndTheWorldGoesOn) {
    PhysicsWorld w;
    w.setPairLimit(20);
    addGround(w);
    std::vector<BodyId> heap;  // eight boxes dropped on one spot: 36 pairs with the ground
    for (int i = 0; i < 8; ++i)
        heap.push_back(w.addBody(bodyDesc({box({0.5f, 0.5f, 0.5f})}, Motion::Dynamic, 10 + i),
                                 at(0.01f * static_cast<float>(i), 0.5f, 0)));
    w.step(kDt);
    EXPECT_EQ(w.pairCount(), 20u);
    EXPECT_GT(w.refusedPairs(), 0u);
    for (int i = 0; i < 100; ++i) w.step(kDt);
    for (BodyId b : heap) {
        const Pose p = w.pose(b);
        EXPECT_TRUE(std::isfinite(p.position.x + p.position.y + p.position.z));
    }
    EXPECT_LE(w.pairCount(), 20u);
    // Spread far apart, they leave room for new pairs, which are kept again.
    for (size_t i = 0; i < heap.size(); ++i) w.setPose(heap[i], at(30.0f * static_cast<float>(i + 1), 5, 0));
    w.step(kDt);
    const BodyId ball = w.addBody(bodyDesc({sphere(0.5f)}, Motion::Dynamic, 50), at(0, 2, 0));
    w.step(kDt);
    EXPECT_EQ(w.refusedPairs(), 0u);
    for (int i = 0; i < 100; ++i) w.step(kDt);
    EXPECT_NEAR(w.pose(ball).position.y, 0.5f, 0.02f) << "the ball lands on the ground";
}

// ---- removal ----

struct RemovalCase {
    const char* name;
    int removed;  // of 24 boxes resting in a volume; from 16 at once they leave in one go
};

class Removal : public ::testing::TestWithParam<RemovalCase> {};

TEST_P(Removal, RemovedBodiesAreGoneAtOnceTheirPairsEndAndTheRestGoOn) {
    PhysicsWorld w;
    addGround(w);
    const BodyId zone = addTrigger(w, box({9, 1, 9}), at(0, 0.5f, 0), 50);
    std::vector<BodyId> boxes;
    for (int i = 0; i < 24; ++i)
        boxes.push_back(w.addBody(bodyDesc({box({0.4f, 0.4f, 0.4f})}, Motion::Dynamic, 200 + i),
                                  at(-7.0f + static_cast<float>(i % 12) * 1.2f, 0.4f, i < 12 ? -2.0f : 2.0f)));
    for (int i = 0; i < 30; ++i) w.step(kDt);
    const int removed = GetParam().removed;
    for (int i = 0; i < removed; ++i) w.remove(boxes[static_cast<size_t>(i)]);
    EXPECT_FALSE(w.valid(boxes[0]));
    const auto hit = w.raycast({-7, 5, -2}, {0, -1, 0}, 10);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->user, 100u) << "a ray at once sees the ground where the first box was";

    w.step(kDt);
    int leaves = 0, exits = 0;
    for (const TriggerEvent& e : w.triggerEvents()) leaves += e.kind == TriggerEvent::Leave && e.trigger == zone;
    for (const CollisionEvent& e : w.collisionExitEvents()) exits += e.userA == 100 || e.userB == 100;
    EXPECT_EQ(leaves, removed);
    EXPECT_EQ(exits, removed);

    // New bodies take the freed slots, and fall where the old ones were.
    std::vector<BodyId> fresh;
    for (int i = 0; i < removed; ++i)
        fresh.push_back(w.addBody(bodyDesc({sphere(0.4f)}, Motion::Dynamic, 400 + i),
                                  at(-7.0f + static_cast<float>(i % 12) * 1.2f, 2, i < 12 ? -2.0f : 2.0f)));
    for (int i = 0; i < 100; ++i) w.step(kDt);
    for (BodyId b : fresh) EXPECT_NEAR(w.pose(b).position.y, 0.4f, 0.02f) << b.index;
    for (size_t i = static_cast<size_t>(removed); i < boxes.size(); ++i)
        EXPECT_NEAR(w.pose(boxes[i]).position.y, 0.4f, 0.02f) << "box " << i << " still rests";
}

INSTANTIATE_TEST_SUITE_P(Counts, Removal,
                         ::testing::Values(RemovalCase{"AFew", 5}, RemovalCase{"SixteenInOneGo", 16},
                                           RemovalCase{"MostInOneGo", 20}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- fast bodies ----

struct SweepCase {
    const char* name;
    Shape shape;
    float speed;             // along +x, from x = -20
    bool wallIsVolume;       // the wall is a trigger
    bool wallOnIgnoredLayer; // the wall's layer does not collide with the body's
    bool stops;              // before the wall at x = 0
};

class FastBodies : public ::testing::TestWithParam<SweepCase> {};

TEST_P(FastBodies, StopAtThinWallsAndPassWhatTheyDoNotTouch) {
    const SweepCase& c = GetParam();
    PhysicsWorld w;
    w.setGravity(glm::vec3(0.0f));
    w.setLayerCollision(0, 3, false);
    const Shape wall = box({0.025f, 3, 3});  // 5 cm thick
    if (c.wallIsVolume)
        addTrigger(w, wall, at(0, 0, 0), 2);
    else
        w.addBody(bodyDesc({wall}, Motion::Static, 2, c.wallOnIgnoredLayer ? 3 : 0), at(0, 0, 0));
    const BodyId b = w.addBody(bodyDesc({c.shape}, Motion::Dynamic, 1), at(-20, 0, 0));
    w.setVelocity(b, {c.speed, 0, 0});
    for (int i = 0; i < 50; ++i) w.step(kDt);
    const float x = w.pose(b).position.x;
    if (c.stops) {
        EXPECT_LT(x, 0.0f) << "it stops before the wall";
        EXPECT_GT(x, -5.0f) << "at the wall, not short of it";
    } else {
        EXPECT_GT(x, 20.0f) << "it goes on";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sweeps, FastBodies,
    ::testing::Values(SweepCase{"BallAt150", sphere(0.2f), 150, false, false, true},
                      SweepCase{"CarAt400KmH", box({2.25f, 0.6f, 1}), 111.1f, false, false, true},
                      SweepCase{"BallThroughAVolume", sphere(0.2f), 150, true, false, false},
                      SweepCase{"BallThroughAnIgnoredLayer", sphere(0.2f), 150, false, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FastBodies, ABoxSlidingFastAlongTheGroundIsNotHeldBack) {
    PhysicsWorld w;
    addGround(w);  // 20 m long; a second slab beyond it
    w.addBody(bodyDesc({box({40, 0.5f, 10})}, Motion::Static, 101), at(50, -0.5f, 0));
    const BodyId b = w.addBody(bodyDesc({box({0.5f, 0.5f, 0.5f})}, Motion::Dynamic, 1), at(-8, 0.5f, 0));
    w.setVelocity(b, {50, 0, 0});
    for (int i = 0; i < 25; ++i) w.step(kDt);
    // Friction alone slows it: 0.6 g over half a second takes 2.9 m/s off.
    EXPECT_GT(w.pose(b).position.x, -8 + 23.0f);
    EXPECT_NEAR(w.pose(b).position.y, 0.5f, 0.02f);
}
