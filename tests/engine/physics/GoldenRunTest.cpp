// A longer run of every test scene, folded into one number per scene: the
// poses, velocities and events of every step, bit for bit. The numbers stored
// below were taken with the Bullet this layer is pinned to; a different one
// underneath (or a change here that alters the arithmetic) shows as a
// mismatch. docs/physics.md says what to re-check before storing new ones.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "Scenes.hpp"

using namespace zandori::physics;

namespace {

constexpr int kSteps = 600;

struct Fold {
    uint64_t h = 1469598103934665603ull;  // FNV-1a, 64 bits
    void bytes(const void* p, size_t n) {
        const auto* c = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i) h = (h ^ c[i]) * 1099511628211ull;
    }
    void vec(glm::vec3 v) { bytes(&v, sizeof v); }
    void quat(glm::quat q) { bytes(&q, sizeof q); }
    void number(uint64_t v) { bytes(&v, sizeof v); }
};

uint64_t run(scenes::Builder build) {
    PhysicsWorld w;
    scenes::Scene scene = build(w);
    scenes::WorldControls controls(w, scene);
    Fold f;
    for (int step = 0; step < kSteps; ++step) {
        scene.drive(controls, step);
        w.step(scenes::kDt);
        for (BodyId b : scene.bodies) {
            const PhysicsWorld::State s = w.state(b);
            f.vec(s.pose.position);
            f.quat(s.pose.rotation);
            f.vec(s.velocity);
            f.vec(s.angularVelocity);
        }
        for (VehicleId v : scene.vehicles)
            for (size_t i = 0; i < w.wheelCount(v); ++i) {
                const WheelState ws = w.wheelState(v, i);
                f.vec(ws.pose.position);
                f.number(ws.grounded);
                f.bytes(&ws.suspensionLength, sizeof(float));
                f.bytes(&ws.skid, sizeof(float));
            }
        for (const TriggerEvent& e : w.triggerEvents()) f.number(e.kind), f.number(e.triggerUser), f.number(e.otherUser);
        for (const auto* list : {&w.collisionEvents(), &w.collisionExitEvents()})
            for (const CollisionEvent& e : *list) {
                f.number(e.userA), f.number(e.userB), f.vec(e.relativeVelocity);
                for (const ContactPoint& p : e.contacts) f.vec(p.point), f.vec(p.normal);
            }
    }
    return f.h;
}

struct GoldenCase {
    const char* name;
    scenes::Builder build;
    uint64_t hash;
};

class GoldenRun : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(GoldenRun, StepsToTheStoredNumbersBitForBit) {
    const uint64_t got = run(GetParam().build);
    EXPECT_EQ(got, run(GetParam().build)) << "the run is not even reproducible";
    EXPECT_EQ(got, GetParam().hash) << std::hex << "this build steps " << GetParam().name << " to 0x" << got
                                    << "ull; see docs/physics.md before storing it";
}

INSTANTIATE_TEST_SUITE_P(Scenes, GoldenRun,
                         ::testing::Values(GoldenCase{"pile", scenes::pile, 0xdab1a8994cf25caull},
                                           GoldenCase{"projectiles", scenes::projectiles, 0x1a87de50c09080bdull},
                                           GoldenCase{"triggers", scenes::triggers, 0x78ca00ad280705eaull},
                                           GoldenCase{"cars", scenes::cars, 0x956140534c2ef889ull}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
