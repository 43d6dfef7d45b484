// The physics as the engine's components see it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/Physics.hpp"
#include "engine/PhysicsSystem.hpp"
#include "engine/World.hpp"

namespace zandori {
namespace {

TEST(PairLimit, AHeapOfBodiesPastItIsOneErrorAndTheGameGoesOn) {
    World world;
    world.physics().simulation().setPairLimit(50);  // twenty boxes on one spot make 190 pairs
    std::vector<GameObject*> heap;
    // Box i sits at x = 0.01 * i, so the last is at 0.19 and the heap wants 20 * 19 / 2 = 190
    // pairs where 50 are allowed. With gravity off, only the contacts that were kept move the
    // boxes.
    for (int i = 0; i < 20; ++i) {
        auto& box = world.createObject("Box" + std::to_string(i));
        box.transform().setPosition({0.01f * static_cast<float>(i), 0, 0});
        box.AddComponent<BoxCollider>();
        box.AddComponent<Rigidbody>().useGravity = false;
        heap.push_back(&box);
    }
    world.runFrames(120);
    EXPECT_EQ(world.log().count("pairs of overlapping bodies"), 1u);
    EXPECT_TRUE(world.log().contains(
        "physics: 50 pairs of overlapping bodies, the most the world keeps: new pairs are refused "
        "(their bodies pass through each other) until some part"));
    for (GameObject* box : heap) {
        // A NaN or an infinity in one coordinate makes the sum non-finite too, so this single
        // check covers all three.
        const Vec3 p = box->transform().position();
        EXPECT_TRUE(std::isfinite(p.x + p.y + p.z));
    }
    world.runFrames(60);
    EXPECT_EQ(world.log().count("pairs of overlapping bodies"), 1u) << "said once, not every frame";
}

}  // namespace
}  // namespace zandori
