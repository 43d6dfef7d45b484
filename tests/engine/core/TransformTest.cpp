#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/World.hpp"

namespace zandori {
namespace {

bool sameBits(Vec3 a, Vec3 b) { return std::memcmp(&a, &b, sizeof a) == 0; }
bool sameBits(Quat a, Quat b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Physics and the wheels place objects with the one-call setter; replays
// compare states bit for bit, so it must land exactly where the two setters do.
TEST(Transforms, SettingPositionAndRotationTogetherLandsWhereTheTwoSettersDo) {
    World world;
    // Many poses, since a last bit differs only now and then.
    for (int i = 0; i < 64; ++i) {
        const float f = static_cast<float>(i);
        auto& root = world.createObject("Root");
        root.transform().setLocalPosition({3, -1, 7});
        root.transform().setLocalRotation(math::fromEuler({10 + 7.3f * f, 33 - 13.1f * f, -5 + 3.7f * f}));
        root.transform().setLocalScale({1.5f, 0.5f, 2});
        auto& mid = world.createObject("Mid", &root.transform());
        mid.transform().setLocalPosition({0.25f, 2, -4});
        mid.transform().setLocalRotation(math::fromEuler({-20 + 11.9f * f, 80, 3 - 5.3f * f}));
        mid.transform().setLocalScale({1, 0, 3});  // a flattened axis

        const Vec3 p{12.3f, -4.5f + f, 6.7f};
        const Quat q = math::fromEuler({5 + 2.1f * f, 170, 45 - 9.7f * f}) * 1.0001f;  // not quite unit length
        for (Transform* parent : {static_cast<Transform*>(nullptr), &root.transform(), &mid.transform()}) {
            auto& two = world.createObject("Two", parent);
            auto& one = world.createObject("One", parent);
            two.transform().setPosition(p);
            two.transform().setRotation(q);
            one.transform().setPositionAndRotation(p, q);
            const std::string where = (parent ? parent->gameObject().name() : "no parent") + " #" + std::to_string(i);
            EXPECT_TRUE(sameBits(one.transform().localPosition(), two.transform().localPosition())) << where;
            EXPECT_TRUE(sameBits(one.transform().localRotation(), two.transform().localRotation())) << where;
        }
    }
}

}  // namespace
}  // namespace zandori
