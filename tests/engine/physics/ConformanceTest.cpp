// The layer's own ways of doing Bullet's passes, held against a plain Bullet
// world stepping the same scene (ReferenceWorld.hpp): with the same broadphase
// every pose and velocity comes out bit for bit; with Bullet's own broadphase
// the same contacts begin within a step of each other.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>

#include "ReferenceWorld.hpp"

using namespace zandori::physics;
using scenes::ReferenceWorld;

namespace {

constexpr int kSteps = 300;

bool sameBits(const PhysicsWorld::State& a, const PhysicsWorld::State& b) {
    return std::memcmp(&a.pose.position, &b.pose.position, sizeof(glm::vec3)) == 0 &&
           std::memcmp(&a.pose.rotation, &b.pose.rotation, sizeof(glm::quat)) == 0 &&
           std::memcmp(&a.velocity, &b.velocity, sizeof(glm::vec3)) == 0 &&
           std::memcmp(&a.angularVelocity, &b.angularVelocity, sizeof(glm::vec3)) == 0;
}

std::string describe(const PhysicsWorld::State& s) {
    std::ostringstream o;
    o.precision(9);
    o << "at (" << s.pose.position.x << ", " << s.pose.position.y << ", " << s.pose.position.z << ") turn ("
      << s.pose.rotation.w << ", " << s.pose.rotation.x << ", " << s.pose.rotation.y << ", " << s.pose.rotation.z
      << ") v (" << s.velocity.x << ", " << s.velocity.y << ", " << s.velocity.z << ") w (" << s.angularVelocity.x
      << ", " << s.angularVelocity.y << ", " << s.angularVelocity.z << ")";
    return o.str();
}

using Pair = std::pair<size_t, size_t>;  // places in the scene, lower first

bool moves(const btCollisionObject& o) { return btRigidBody::upcast(&o) && !o.isStaticObject(); }

/// The pairs of a world that touch after its step: solid pairs with a point
/// within 5 mm, volume pairs with one that overlaps.
std::set<Pair> touching(btCollisionWorld& world, const ReferenceWorld& places, bool volumes) {
    std::set<Pair> out;
    btDispatcher& d = *world.getDispatcher();
    for (int i = 0; i < d.getNumManifolds(); ++i) {
        const btPersistentManifold* m = d.getManifoldByIndexInternal(i);
        const bool volume = !m->getBody0()->hasContactResponse() || !m->getBody1()->hasContactResponse();
        if (volume != volumes) continue;
        float closest = INFINITY;
        for (int p = 0; p < m->getNumContacts(); ++p) closest = std::min(closest, m->getContactPoint(p).getDistance());
        if (!(closest <= (volumes ? 0.0f : 0.005f))) continue;
        // A volume and a still body: the engine's volumes see them, Bullet's skip them.
        if (volumes && !moves(*m->getBody0()) && !moves(*m->getBody1())) continue;
        const size_t a = places.placeOf(*m->getBody0()), b = places.placeOf(*m->getBody1());
        out.insert({std::min(a, b), std::max(a, b)});
    }
    return out;
}

/// The step at which each pair began to touch, first time only.
void noteOnsets(const std::set<Pair>& now, int step, std::map<Pair, int>& onsets) {
    for (const Pair& p : now) onsets.emplace(p, step);
}

// Every onset in `a` has one in `b` at most a step away, up to `until`.
void expectOnsetsWithinAStep(const std::map<Pair, int>& a, const std::map<Pair, int>& b, int until, const char* what) {
    for (const auto& [pair, step] : a) {
        if (step >= until) continue;
        auto it = b.find(pair);
        ASSERT_NE(it, b.end()) << what << ": bodies " << pair.first << " and " << pair.second << " touch from step "
                               << step << " in one world only";
        EXPECT_LE(std::abs(it->second - step), 1)
            << what << ": bodies " << pair.first << " and " << pair.second << " begin at steps " << step << " and "
            << it->second;
    }
}

struct ConformanceCase {
    const char* name;
    scenes::Builder build;
};

/// A scene in the engine's world and in a plain Bullet copy of it, stepped
/// side by side with the same inputs.
struct SideBySide {
    PhysicsWorld ours;
    scenes::Scene scene;
    scenes::WorldControls controls{ours, scene};
    ReferenceWorld plain;

    SideBySide(scenes::Builder build, ReferenceWorld::Tree tree) : scene(build(ours)), plain(ours, scene, tree) {}
    void step(int step) {
        scene.drive(controls, step);
        scene.drive(plain, step);
        ours.step(scenes::kDt);
        plain.step(scenes::kDt);
    }
};

class Conformance : public ::testing::TestWithParam<ConformanceCase> {};

TEST_P(Conformance, TheLayersOwnPassesStepAsPlainBulletBitForBit) {
    SideBySide both(GetParam().build, ReferenceWorld::Tree::Ours);
    const PhysicsWorld& ours = both.ours;
    const scenes::Scene& scene = both.scene;
    ReferenceWorld& plain = both.plain;
    std::map<Pair, int> ourVolumes, plainVolumes;
    for (int step = 0; step < kSteps; ++step) {
        both.step(step);
        for (size_t i = 0; i < scene.bodies.size(); ++i) {
            const PhysicsWorld::State a = ours.state(scene.bodies[i]), b = plain.state(i);
            ASSERT_TRUE(sameBits(a, b)) << "step " << step << ", body " << i << ": ours " << describe(a)
                                        << ", Bullet's " << describe(b);
        }
        ASSERT_EQ(touching(bulletWorldOf(both.ours), plain, false), touching(plain.world(), plain, false)) << "step " << step;
        noteOnsets(touching(bulletWorldOf(both.ours), plain, true), step, ourVolumes);
        noteOnsets(touching(plain.world(), plain, true), step, plainVolumes);
    }
    // A volume meets a box by their gap here, not by Bullet's box test.
    expectOnsetsWithinAStep(ourVolumes, plainVolumes, kSteps - 1, "volumes");
    expectOnsetsWithinAStep(plainVolumes, ourVolumes, kSteps - 1, "volumes");
}

TEST_P(Conformance, OurBroadphaseFindsBulletsContactsWithinAStep) {
    SideBySide both(GetParam().build, ReferenceWorld::Tree::Bullets);
    const PhysicsWorld& ours = both.ours;
    const scenes::Scene& scene = both.scene;
    ReferenceWorld& plain = both.plain;
    std::map<Pair, int> ourOnsets, plainOnsets;
    // Pairs found in another order are solved in another order, so the worlds
    // part in the last bits at once and, in a toppling pile or at an impact,
    // visibly later: onsets are compared while every body is within a
    // centimetre of its twin.
    int alike = kSteps;
    for (int step = 0; step < kSteps; ++step) {
        both.step(step);
        for (size_t i = 0; i < scene.bodies.size() && alike == kSteps; ++i)
            if (glm::length(ours.state(scene.bodies[i]).pose.position - plain.state(i).pose.position) > 1e-2f) alike = step;
        noteOnsets(touching(bulletWorldOf(both.ours), plain, false), step, ourOnsets);
        noteOnsets(touching(plain.world(), plain, false), step, plainOnsets);
    }
    EXPECT_GE(alike, 20) << "the worlds part too soon to compare";
    EXPECT_FALSE(ourOnsets.empty());
    expectOnsetsWithinAStep(ourOnsets, plainOnsets, alike - 1, "contacts");
    expectOnsetsWithinAStep(plainOnsets, ourOnsets, alike - 1, "contacts");
}

INSTANTIATE_TEST_SUITE_P(Scenes, Conformance,
                         ::testing::Values(ConformanceCase{"pile", scenes::pile},
                                           ConformanceCase{"rearrangedPile", scenes::rearrangedPile},
                                           ConformanceCase{"throws", scenes::throws},
                                           ConformanceCase{"triggers", scenes::triggers},
                                           ConformanceCase{"sliders", scenes::sliders}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
