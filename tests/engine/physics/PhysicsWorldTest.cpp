/*
 * Drives the physics world directly, without the engine's components: a test adds bodies, volumes
 * and a ground, advances by fixed steps of kDt (0.02 s, so 50 steps are a second) and reads back
 * poses, velocities, ray hits and events. The event lists describe the latest step alone, so a
 * test that follows a longer run gathers them after each step. Every test builds its own world and
 * shares no state with the others. Trigger events are mostly compared as short strings, which
 * checks their kind, users, number and order at once.
 */
#include "engine/physics/PhysicsWorld.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "Scenes.hpp"

using namespace zandori::physics;

namespace {

using namespace zandori::physics::scenes;

// Gives "enter 10<-20" for the body with user 20 entering the volume with user 10: the volume
// comes first, then the other body. A kind that is not Enter is written as "leave".
std::string describe(const TriggerEvent& e) {
    std::ostringstream o;
    o << (e.kind == TriggerEvent::Enter ? "enter " : "leave ") << e.triggerUser << "<-" << e.otherUser;
    return o.str();
}

// Advances the world by one step and returns that step's trigger events in the order reported.
// Each call moves time on, so two calls in a row check two different steps, and an empty list
// means nothing began or ended in that step.
std::vector<std::string> stepTriggers(PhysicsWorld& w) {
    w.step(kDt);
    std::vector<std::string> out;
    for (const auto& e : w.triggerEvents()) out.push_back(describe(e));
    return out;
}

using Strings = std::vector<std::string>;

}  // namespace

// ---- collisions ----

struct LandingCase {
    const char* name;
    bool fallerFirst;  // added before the ground, so it is `a` of the pair
    std::vector<Shape> shapes;
    float restHeight;  // origin height when resting on the ground
};

class Landing : public ::testing::TestWithParam<LandingCase> {};

// Drops a body from y = 3 and follows it for three seconds. The order in which the bodies are
// added decides which is `a` of the pair, and the signs of the relative velocity and of the
// normals depend on that, so both orders are run.
TEST_P(Landing, ReportsOneEnterWithImpactVelocityAndNormalsFromBToA) {
    const LandingCase& c = GetParam();
    PhysicsWorld w;
    BodyId faller, ground;
    const BodyDesc desc = bodyDesc(c.shapes, Motion::Dynamic, 7);
    if (c.fallerFirst) {
        faller = w.addBody(desc, at(0, 3, 0));
        ground = addGround(w);
    } else {
        ground = addGround(w);
        faller = w.addBody(desc, at(0, 3, 0));
    }

    std::vector<CollisionEvent> enters;
    glm::vec3 impactVelocity{0.0f};
    for (int i = 0; i < 150; ++i) {
        // Read before the step, because the step that reports the hit also resolves it and the
        // velocity afterwards is no longer the one of the impact.
        const glm::vec3 before = w.velocity(faller);
        w.step(kDt);
        EXPECT_TRUE(w.collisionExitEvents().empty()) << "step " << i;
        for (const auto& e : w.collisionEvents()) {
            enters.push_back(e);
            impactVelocity = before;
        }
    }
    // One enter over all 150 steps: lying on the ground does not repeat it, and since no exit was
    // seen on the way, the contact was not lost and begun anew.
    ASSERT_EQ(enters.size(), 1u);
    const CollisionEvent& e = enters[0];
    const bool fallerIsA = e.a == faller;
    EXPECT_EQ(fallerIsA, c.fallerFirst);
    EXPECT_EQ(fallerIsA ? e.b : e.a, ground);
    EXPECT_EQ(e.userA, fallerIsA ? 7u : 100u);
    EXPECT_EQ(e.userB, fallerIsA ? 100u : 7u);

    // Dropped from about 2.5 m: it hits at roughly 7 m/s.
    EXPECT_LT(impactVelocity.y, -5.0f);
    // The relative velocity is that of `a` minus that of `b`. The ground stands still, so a faller
    // coming down at 7 m/s gives y = -7 as `a` and +7 as `b`. The tolerance of 0.001 is far below
    // the 0.196 m/s gravity adds in a step, so the event must carry the velocity from before that
    // step's gravity.
    const glm::vec3 expected = fallerIsA ? impactVelocity : -impactVelocity;
    EXPECT_NEAR(e.relativeVelocity.x, expected.x, 1e-3f);
    EXPECT_NEAR(e.relativeVelocity.y, expected.y, 1e-3f);
    EXPECT_NEAR(e.relativeVelocity.z, expected.z, 1e-3f);

    ASSERT_FALSE(e.contacts.empty());
    // Normals point from `b` towards `a`: up when the faller is `a`, down when the ground is.
    const glm::vec3 bToA = fallerIsA ? glm::vec3(0, 1, 0) : glm::vec3(0, -1, 0);
    for (const ContactPoint& p : e.contacts) {
        EXPECT_GT(glm::dot(p.normal, bToA), 0.99f);
        // At 7 m/s a step covers 0.14 m, so the first contact can be found with the body already
        // some way into the ground, whose top is at y = 0; the 0.2 leaves room for that.
        EXPECT_NEAR(p.point.y, 0.0f, 0.2f);
        EXPECT_LE(p.separation, 0.01f);
    }

    // It came to rest on top, and lifting it off ends the contact once.
    EXPECT_NEAR(w.pose(faller).position.y, c.restHeight, 0.05f);
    EXPECT_NEAR(glm::length(w.velocity(faller)), 0.0f, 0.05f);
    // A teleport ends the contact without the body moving there through the solver. The exit is
    // reported by the next step, names the pair in the same order as the enter did, and is gone
    // from the list a step later.
    w.setPose(faller, at(0, 10, 0));
    w.step(kDt);
    ASSERT_EQ(w.collisionExitEvents().size(), 1u);
    EXPECT_EQ(w.collisionExitEvents()[0].a, e.a);
    EXPECT_EQ(w.collisionExitEvents()[0].b, e.b);
    EXPECT_TRUE(w.collisionEvents().empty());
    w.step(kDt);
    EXPECT_TRUE(w.collisionExitEvents().empty());
}

// The rest height is the distance from the origin down to the lowest point: the radius for a
// sphere, and 0.5 + 0.25 = 0.75 for the compound, whose lower box is centred 0.5 below the origin
// with a half height of 0.25.
INSTANTIATE_TEST_SUITE_P(
    Bodies, Landing,
    ::testing::Values(LandingCase{"SphereFirst", true, {sphere(0.5f)}, 0.5f},
                      LandingCase{"GroundFirst", false, {sphere(0.5f)}, 0.5f},
                      // Two boxes, the lower one hanging 0.5 below the origin.
                      LandingCase{"OffsetCompound", true, {box({0.3f, 0.25f, 0.3f}, {0, -0.5f, 0}), box({0.5f, 0.25f, 1})}, 0.75f}),
    [](const auto& info) { return std::string(info.param.name); });

// The two boxes overlap by 1.5 m along x and both reach into the ground, yet no event comes. The
// kinematic box must also stay at exactly zero, as nothing may push it out of the overlap.
TEST(Collisions, StaticAndKinematicBodiesNeverTouchEachOther) {
    PhysicsWorld w;
    addGround(w);
    const BodyId kin = w.addBody(bodyDesc({box({1, 1, 1})}, Motion::Kinematic, 1), at(0, 0, 0));
    w.addBody(bodyDesc({box({1, 1, 1})}, Motion::Static, 2), at(0.5f, 0, 0));
    for (int i = 0; i < 5; ++i) {
        w.step(kDt);
        EXPECT_TRUE(w.collisionEvents().empty());
    }
    EXPECT_EQ(w.pose(kin).position, glm::vec3(0.0f));
}

// The pusher's front starts at x = -1.5 and the ball's near side at -0.5. At 2 m/s, or 0.04 m a
// step, the gap of 1 m closes after about 25 steps, which leaves more than half of the run for
// pushing.
TEST(Collisions, KinematicBodyPushesDynamicWithItsVelocity) {
    PhysicsWorld w;
    w.setGravity({0, 0, 0});
    const BodyId pusher = w.addBody(bodyDesc({box({0.5f, 0.5f, 0.5f})}, Motion::Kinematic, 1), at(-2, 0, 0));
    const BodyId ball = w.addBody(bodyDesc({sphere(0.5f)}, Motion::Dynamic, 2), at(0, 0, 0));
    w.setVelocity(pusher, {2, 0, 0});
    std::vector<CollisionEvent> enters;
    for (int i = 0; i < 60; ++i) {
        w.step(kDt);
        for (const auto& e : w.collisionEvents()) enters.push_back(e);
    }
    ASSERT_FALSE(enters.empty());
    // The pusher was added first and is `a`, and the ball is still at rest, so the difference is
    // +2.
    EXPECT_NEAR(enters[0].relativeVelocity.x, 2.0f, 1e-4f);
    EXPECT_NEAR(w.pose(pusher).position.x, -2.0f + 2.0f * 60 * kDt, 1e-3f);
    EXPECT_GT(w.velocity(ball).x, 1.5f);
    // Touching centres are 0.5 + 0.5 = 1 m apart; 0.9 allows a little overlap but fails if the
    // pusher sinks into the ball.
    EXPECT_GT(w.pose(ball).position.x, w.pose(pusher).position.x + 0.9f);
}

// A body remembers what its last turn gave (its integrated turn, its world
// inertia, the rotation read back); none of it may outlive the turn.
TEST(Motion, ATeleportTurnsABodyThatDoesNotSpin) {
    PhysicsWorld w;
    BodyDesc d = bodyDesc({box({1, 0.5f, 2})}, Motion::Dynamic, 1);
    d.useGravity = false;
    const BodyId b = w.addBody(d, at(0, 5, 0));
    for (int i = 0; i < 10; ++i) w.step(kDt);  // settled: the same turn step after step
    // A quaternion and its negative are the same turn, so the comparisons here take the absolute
    // value. |w| near 1 means the body is still unturned.
    EXPECT_GT(std::abs(w.pose(b).rotation.w), 0.99999f);
    const glm::quat quarter = glm::angleAxis(1.5707964f, glm::vec3(0, 1, 0));
    ASSERT_TRUE(w.setPose(b, {{0, 5, 0}, quarter}));
    // Checked before a step, so the pose read back must already show the new turn, and again after
    // three steps, which must not bring the old one back from remembered values.
    EXPECT_GT(std::abs(glm::dot(w.pose(b).rotation, quarter)), 0.99999f);
    for (int i = 0; i < 3; ++i) w.step(kDt);
    EXPECT_GT(std::abs(glm::dot(w.pose(b).rotation, quarter)), 0.99999f);
}

TEST(Motion, ASpunBodyMeetsTheGroundAsOnePlacedThereTurned) {
    // A rod spun a quarter turn and one placed there already turned, moving
    // the same way, must land the same: the turn the first one took must
    // reach the inertia its landing uses.
    const glm::vec3 spin(0, 1.5707964f, 0);  // a quarter turn a second
    // The tilt of 0.2 rad makes one end of the rod strike first. The hit then sets it spinning by
    // an amount that depends on its inertia in the world, so an inertia left over from an earlier
    // turn would show.
    const glm::quat tilt = glm::angleAxis(0.2f, glm::vec3(0, 0, 1));
    auto rod = [](PhysicsWorld& w, const Pose& p) {
        return w.addBody(bodyDesc({box({1.0f, 0.1f, 0.1f})}, Motion::Dynamic, 1), p);
    };
    PhysicsWorld spun;
    addGround(spun);
    const BodyId a = rod(spun, {{0, 7, 0}, tilt});
    spun.setAngularVelocity(a, spin);
    for (int i = 0; i < 50; ++i) spun.step(kDt);  // a second: turned, still in the air

    PhysicsWorld placed;
    addGround(placed);
    // The second rod starts from the complete state of the first: pose, velocity and spin. What
    // differs is that it never turned in this world, so it has nothing remembered from before.
    const BodyId b = rod(placed, spun.pose(a));
    placed.setVelocity(b, spun.velocity(a));
    placed.setAngularVelocity(b, spun.angularVelocity(a));
    // Falling from 7 m for a second leaves the rod at about 2 m. Had it already landed, the two
    // worlds would not start from the same free flight and the comparison would mean little.
    ASSERT_GT(spun.pose(a).position.y, 1.0f);
    for (int i = 0; i < 60; ++i) {  // down, and a bounce
        spun.step(kDt);
        placed.step(kDt);
    }
    const glm::vec3 wa = spun.angularVelocity(a), wb = placed.angularVelocity(b);
    EXPECT_LT(glm::length(wa - wb), 1e-2f) << wa.x << " " << wa.y << " " << wa.z << " vs " << wb.x << " " << wb.y
                                           << " " << wb.z;
    EXPECT_LT(glm::length(spun.pose(a).position - placed.pose(b).position), 1e-2f);
    EXPECT_LT(spun.pose(a).position.y, 1.0f);  // it did land
}

// ---- triggers ----

class TeleportIntoTrigger : public ::testing::TestWithParam<Motion> {};

// Moves the body in and out by setting its pose, which must work for all three kinds of motion,
// static bodies included. The first step, with the body 5 m away, shows that nothing is reported
// before it enters.
TEST_P(TeleportIntoTrigger, ReportsEnterAndLeaveOnceEach) {
    PhysicsWorld w;
    const BodyId zone = addTrigger(w, box({1, 1, 1}), at(0, 0, 0), 10);
    // A second volume in the same place: volumes do not report each other.
    const BodyId zone2 = addTrigger(w, sphere(1.0f), at(0, 0, 0), 11);
    BodyDesc d = bodyDesc({sphere(0.5f)}, GetParam(), 20);
    // Keeps the dynamic body where it is put, so that the same expectations hold for every motion.
    d.useGravity = false;
    const BodyId car = w.addBody(d, at(5, 0, 0));

    EXPECT_EQ(stepTriggers(w), Strings{});
    w.setPose(car, at(0.2f, 0, 0));
    w.step(kDt);
    const auto& events = w.triggerEvents();
    // Two events, one for each volume and none between the volumes. They come ordered by the
    // volume's index, so the zone added first is reported first.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].trigger, zone);
    EXPECT_EQ(events[1].trigger, zone2);
    EXPECT_EQ(events[0].other, car);
    EXPECT_EQ(events[0].kind, TriggerEvent::Enter);
    EXPECT_EQ(events[0].otherUser, 20u);
    EXPECT_EQ(events[0].triggerUser, 10u);
    // Staying inside is not an event: five more steps report nothing.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(stepTriggers(w), Strings{});
    w.setPose(car, at(5, 0, 0));
    EXPECT_EQ(stepTriggers(w), (Strings{"leave 10<-20", "leave 11<-20"}));
    EXPECT_EQ(stepTriggers(w), Strings{});
}

INSTANTIATE_TEST_SUITE_P(Motions, TeleportIntoTrigger,
                         ::testing::Values(Motion::Static, Motion::Kinematic, Motion::Dynamic),
                         [](const auto& info) {
                             switch (info.param) {
                                 case Motion::Static: return std::string("Static");
                                 case Motion::Kinematic: return std::string("Kinematic");
                                 case Motion::Dynamic: return std::string("Dynamic");
                             }
                             return std::string("?");
                         });

// The small box's corner nearest to the centre is at 0.75 on each axis, which is 0.75 * sqrt 3 =
// 1.3 away and so outside the radius of 1, although the bounding boxes overlap. At (0.5, 0.5, 0)
// its centre is 0.71 away and it is inside.
TEST(Triggers, NeedRealShapeOverlapNotJustBoundingBoxes) {
    PhysicsWorld w;
    addTrigger(w, sphere(1.0f), at(0, 0, 0), 1);
    // Inside the sphere's bounding box, in its corner, outside the sphere.
    const BodyId b = w.addBody(bodyDesc({box({0.1f, 0.1f, 0.1f})}, Motion::Static, 2), at(0.85f, 0.85f, 0.85f));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(stepTriggers(w), Strings{});
    w.setPose(b, at(0.5f, 0.5f, 0));
    EXPECT_EQ(stepTriggers(w), Strings{"enter 1<-2"});
}

// The ball overlaps the volume while its centre is between y = 0.75 and -0.75. It leaves at about
// 7 m/s, or 0.15 m a step, so it cannot jump over the volume in one step. After 60 steps it is
// near y = -5, well past the limit tested, which a solid body in its way would have prevented.
TEST(Triggers, FallingBodyPassesThroughWithoutBeingStopped) {
    PhysicsWorld w;
    addTrigger(w, box({2, 0.5f, 2}), at(0, 0, 0), 1);
    const BodyId ball = w.addBody(bodyDesc({sphere(0.25f)}, Motion::Dynamic, 2), at(0, 2, 0));
    Strings all;
    for (int i = 0; i < 60; ++i)
        for (auto& s : stepTriggers(w)) all.push_back(s);
    EXPECT_EQ(all, (Strings{"enter 1<-2", "leave 1<-2"}));
    EXPECT_LT(w.pose(ball).position.y, -2.0f);
    EXPECT_TRUE(w.collisionEvents().empty());
}

// A turned box stepped towards a box volume: it enters once the two overlap
// and leaves once they are more than 5 mm apart. Where an edge meets an edge
// only the cross of the edges parts them: the faces' normals alone would say
// the boxes overlap long before they do.
struct BoxVolumeCase {
    const char* name;
    glm::quat volumeTurn, bodyTurn;
    glm::vec3 towards;  // the body steps along this line from the volume's centre
    float touch;        // how far along it the two first meet
    float apart;        // further out, still apart
};

// GoogleTest finds this overload through the type's namespace and prints the case's name in its
// messages; without it the struct would be shown as raw bytes.
void PrintTo(const BoxVolumeCase& c, std::ostream* os) { *os << c.name; }

class BoxVolumes : public ::testing::TestWithParam<BoxVolumeCase> {};

// The calls to stepAt depend on their order, since whether a distance counts as touching depends
// on what came before. With touch = 1.707 the body enters at 1.697, is still inside at 1.710,
// leaves at 1.717, and back at 1.710 stays out.
TEST_P(BoxVolumes, EnterOnOverlapAndLeaveFiveMillimetresApart) {
    const BoxVolumeCase& c = GetParam();
    PhysicsWorld w;
    addTrigger(w, box({1, 1, 1}), {glm::vec3(0.0f), c.volumeTurn}, 1);
    const BodyId b = w.addBody(bodyDesc({box({0.5f, 0.5f, 0.5f})}, Motion::Static, 2), {c.towards * 4.0f, c.bodyTurn});
    // Puts the body at a distance along the line, keeping its turn, and returns the events of the
    // single step that follows.
    auto stepAt = [&](float along) {
        w.setPose(b, {c.towards * along, c.bodyTurn});
        return stepTriggers(w);
    };
    EXPECT_EQ(stepAt(4), Strings{});
    EXPECT_EQ(stepAt(c.apart), Strings{});
    EXPECT_EQ(stepAt(c.touch - 0.01f), Strings{"enter 1<-2"});
    // 3 mm apart after having touched: within the 5 mm that a pair already touching is allowed, so
    // there is no leave yet.
    EXPECT_EQ(stepAt(c.touch + 0.003f), Strings{});
    EXPECT_EQ(stepAt(c.touch + 0.01f), Strings{"leave 1<-2"});
    EXPECT_EQ(stepAt(c.touch + 0.003f), Strings{});  // apart: entering needs a real overlap
    EXPECT_EQ(stepAt(c.touch - 0.001f), Strings{"enter 1<-2"});
}

const float kRoot2 = std::sqrt(2.0f);

// `apart` is picked to catch a test that uses too few axes. In the edge case the boxes meet at
// 2.12 while the faces' normals alone would part them only beyond 2.62, so at 2.45 such a test
// would wrongly report an enter.
INSTANTIATE_TEST_SUITE_P(
    Shapes, BoxVolumes,
    ::testing::Values(
        // A corner towards a face: 1 + 0.5 * sqrt 2 apart when they meet.
        BoxVolumeCase{"CornerToFace", glm::quat(1, 0, 0, 0), glm::angleAxis(0.785398f, glm::vec3(0, 1, 0)),
                      {1, 0, 0}, 1 + 0.5f * kRoot2, 2.0f},
        // The volume turned on z shows an edge along z; the body turned on x
        // an edge along x: they meet at sqrt 2 + 0.5 sqrt 2, while the faces'
        // normals alone would keep them together out to 1.5 sqrt 2 + 0.5.
        BoxVolumeCase{"EdgeAcrossEdge", glm::angleAxis(0.785398f, glm::vec3(0, 0, 1)),
                      glm::angleAxis(0.785398f, glm::vec3(1, 0, 0)), {0, 1, 0}, 1.5f * kRoot2, 2.45f}),
    [](const auto& info) { return std::string(info.param.name); });

enum class Exit { RemoveBody, DisableBody, DisableTrigger };

class LeaveWithoutMoving : public ::testing::TestWithParam<Exit> {};

// The car stays in the middle of the zone throughout. The leave must therefore come from the
// removal or disabling itself, not from a new overlap check finding the two apart.
TEST_P(LeaveWithoutMoving, ReportsLeaveAtNextStep) {
    PhysicsWorld w;
    const BodyId zone = addTrigger(w, box({2, 2, 2}), at(0, 0, 0), 1);
    const BodyId car = w.addBody(bodyDesc({box({0.5f, 0.5f, 1})}, Motion::Kinematic, 2), at(0, 0, 0));
    ASSERT_EQ(stepTriggers(w), Strings{"enter 1<-2"});

    switch (GetParam()) {
        case Exit::RemoveBody:
            w.remove(car);
            // The id is invalid at once, yet the leave in the next step must still carry it and
            // the body's user, so that the listener can tell who left.
            EXPECT_FALSE(w.valid(car));
            break;
        case Exit::DisableBody: w.setEnabled(car, false); break;
        case Exit::DisableTrigger: w.setEnabled(zone, false); break;
    }
    w.step(kDt);
    ASSERT_EQ(w.triggerEvents().size(), 1u);
    const TriggerEvent& e = w.triggerEvents()[0];
    EXPECT_EQ(e.kind, TriggerEvent::Leave);
    EXPECT_EQ(e.trigger, zone);
    EXPECT_EQ(e.other, car);
    EXPECT_EQ(e.triggerUser, 1u);
    EXPECT_EQ(e.otherUser, 2u);
    EXPECT_EQ(stepTriggers(w), Strings{});

    // A removed body cannot come back, so that case ends here. For the others both are enabled,
    // one of which already was; together this gives a single enter, although neither has moved.
    if (GetParam() != Exit::RemoveBody) {
        w.setEnabled(car, true);
        w.setEnabled(zone, true);
        EXPECT_EQ(stepTriggers(w), Strings{"enter 1<-2"});
    }
}

INSTANTIATE_TEST_SUITE_P(Ways, LeaveWithoutMoving,
                         ::testing::Values(Exit::RemoveBody, Exit::DisableBody, Exit::DisableTrigger),
                         [](const auto& info) {
                             switch (info.param) {
                                 case Exit::RemoveBody: return std::string("RemoveBody");
                                 case Exit::DisableBody: return std::string("DisableBody");
                                 case Exit::DisableTrigger: return std::string("DisableTrigger");
                             }
                             return std::string("?");
                         });

// ---- layers ----

TEST(Layers, MatrixFiltersContactsAndOverlapsAndChangesTakeEffectAtOnce) {
    PhysicsWorld w;
    addGround(w, 100, 0);
    // Set as (0, 3) and read as (3, 0): the matrix is symmetric, and a change for one order holds
    // for the other.
    w.setLayerCollision(0, 3, false);
    EXPECT_FALSE(w.layerCollision(3, 0));
    const BodyId ball = w.addBody(bodyDesc({sphere(0.5f)}, Motion::Dynamic, 1, 3), at(0, 1, 0));
    // A second and a half of free fall is about 11 m, so the ball is far below the ground if
    // nothing held it.
    for (int i = 0; i < 75; ++i) {
        w.step(kDt);
        EXPECT_TRUE(w.collisionEvents().empty());
    }
    EXPECT_LT(w.pose(ball).position.y, -2.0f);

    // A body already inside a volume when the matrix or its layer changes.
    addTrigger(w, box({2, 2, 2}), at(20, 5, 0), 5, 0);
    // On layer 3 and wholly inside a volume on layer 0, a pair that is switched off just now.
    // Nothing moves from here on, so each event below is caused by a change of the matrix or of
    // the layer.
    const BodyId car = w.addBody(bodyDesc({box({1, 1, 1})}, Motion::Kinematic, 6, 3), at(20, 5, 0));
    w.remove(ball);
    EXPECT_EQ(stepTriggers(w), Strings{});
    w.setLayerCollision(3, 0, true);
    EXPECT_EQ(stepTriggers(w), Strings{"enter 5<-6"});
    w.setLayerCollision(0, 3, false);
    EXPECT_EQ(stepTriggers(w), Strings{"leave 5<-6"});
    // The pair of layers 0 and 4 was never switched off, so the car enters again while 0 and 3
    // remain apart.
    w.setLayer(car, 4);
    EXPECT_EQ(stepTriggers(w), Strings{"enter 5<-6"});
}

// ---- ray casts ----

TEST(Raycast, HitsNearestAllowedBody) {
    // No step is ever taken here: rays must see bodies as soon as they are added, and stop seeing
    // them as soon as they are disabled. Along x stand a volume on layer 0, a solid on layer 1 and
    // a solid on layer 2.
    PhysicsWorld w;
    addTrigger(w, box({0.5f, 0.5f, 0.5f}), at(2, 0, 0), 1, 0);
    const BodyId near = w.addBody(bodyDesc({box({0.5f, 0.5f, 0.5f})}, Motion::Static, 2, 1), at(5, 0, 0));
    w.addBody(bodyDesc({box({0.5f, 0.5f, 0.5f})}, Motion::Static, 3, 2), at(10, 0, 0));

    struct Case {
        const char* what;
        // Bit n stands for layer n, so clearing 1 << 1 lets the ray pass the box at x = 5 and hit
        // the one at x = 10.
        uint32_t mask;
        bool triggers;
        float maxDistance;
        uint64_t user;  // 0: no hit
        float distance;
    };
    // Distances run to the near face, half a metre before the centre: 5 - 0.5 = 4.5. A limit of
    // 4.4 therefore ends 0.1 short of the box, and no body here is on layer 7.
    const Case cases[] = {
        {"nearest solid, trigger ignored", ~0u, false, 100, 2, 4.5f},
        {"mask skips the nearest layer", ~0u & ~(1u << 1), false, 100, 3, 9.5f},
        {"triggers when asked", ~0u, true, 100, 1, 1.5f},
        {"too short", ~0u, false, 4.4f, 0, 0},
        {"no layer in mask", 1u << 7, true, 100, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The direction has length 3 on purpose: the distance must come out in metres, 4.5 and not
        // 1.5, whatever the length of the vector.
        const auto hit = w.raycast({0, 0, 0}, {3, 0, 0}, c.maxDistance, c.mask, c.triggers);
        if (c.user == 0) {
            EXPECT_FALSE(hit.has_value());
            continue;
        }
        ASSERT_TRUE(hit.has_value());
        EXPECT_EQ(hit->user, c.user);
        EXPECT_NEAR(hit->distance, c.distance, 1e-3f);
        EXPECT_NEAR(hit->point.x, c.distance, 1e-3f);
        EXPECT_NEAR(hit->normal.x, -1.0f, 1e-3f);
    }
    EXPECT_EQ(w.raycast({0, 0, 0}, {1, 0, 0}, 100)->body, near);

    w.setEnabled(near, false);
    EXPECT_EQ(w.raycast({0, 0, 0}, {1, 0, 0}, 100)->user, 3u);
    // A direction of zero length cannot be normalised; it has to give no hit.
    EXPECT_FALSE(w.raycast({0, 0, 0}, {0, 0, 0}, 100).has_value());
}

TEST(Raycast, SeesBodiesWhereTheStepLeftThem) {
    for (Motion motion : {Motion::Dynamic, Motion::Kinematic}) {
        SCOPED_TRACE(motion == Motion::Dynamic ? "dynamic" : "kinematic");
        PhysicsWorld w;
        w.setGravity({0, 0, 0});
        const BodyId ball = w.addBody(bodyDesc({sphere(0.5f)}, motion, 1), at(0, 5, 0));
        w.setVelocity(ball, {100, 0, 0});
        w.step(kDt);  // two metres along
        // The ball now spans x = 1.5 to 2.5 with its top at y = 5.5, which is 4.5 below the ray's
        // start. The second ray goes down where the ball was before the step and must find
        // nothing, so an outdated place in the broadphase would fail one check or the other.
        const auto hit = w.raycast({2, 10, 0}, {0, -1, 0}, 20);
        ASSERT_TRUE(hit.has_value());
        EXPECT_NEAR(hit->distance, 4.5f, 1e-3f);
        EXPECT_FALSE(w.raycast({0, 10, 0}, {0, -1, 0}, 20).has_value());
    }
}

TEST(Raycast, SeesAVolumeMovedSinceTheLastStep) {
    // A moved volume's box waits for the next step, unless a ray asks first.
    PhysicsWorld w;
    const BodyId volume = addTrigger(w, box({0.5f, 0.5f, 0.5f}), at(0, 0, 0), 1);
    w.step(kDt);
    float before = 0;
    // The volume goes to a near place, a far one and one on the other side, with no step in
    // between, so each ray has to see the latest move. The top face is at y = 0.5, hence the
    // distance of 9.5.
    for (float x : {5.f, 40.f, -3.f}) {
        SCOPED_TRACE(x);
        ASSERT_TRUE(w.setPose(volume, at(x, 0, 0)));
        const auto hit = w.raycast({x, 10, 0}, {0, -1, 0}, 20, ~0u, true);
        ASSERT_TRUE(hit.has_value());
        EXPECT_EQ(hit->user, 1u);
        EXPECT_NEAR(hit->distance, 9.5f, 1e-3f);
        // The place left behind must be empty as well. `before` starts at 0, where the volume was
        // during the step, and then follows it from move to move.
        EXPECT_FALSE(w.raycast({before, 10, 0}, {0, -1, 0}, 20, ~0u, true).has_value()) << "gone from " << before;
        before = x;
    }
    // And the step after a move sees the volume where it went.
    w.addBody(bodyDesc({sphere(0.5f)}, Motion::Kinematic, 2), at(20, 0, 0));
    // The rays above have already brought the volume up to date several times. This move has no
    // ray after it, so the step has to do that by itself to find the waiting sphere.
    ASSERT_TRUE(w.setPose(volume, at(20, 0, 0)));
    w.step(kDt);
    bool entered = false;
    for (const auto& e : w.triggerEvents()) entered = entered || (e.kind == TriggerEvent::Enter);
    EXPECT_TRUE(entered);
}

TEST(Shapes, ScaleAndReplacedShapesApplyToRaysAndContacts) {
    PhysicsWorld w;
    // One box whose centre sits 1 m to the right of the origin.
    const BodyId slab = w.addBody(bodyDesc({box({0.5f, 0.5f, 0.5f}, {1, 0, 0})}, Motion::Static, 1), at(0, 0, 0));
    const BodyId ball = w.addBody(bodyDesc({sphere(0.25f)}, Motion::Dynamic, 2), at(1, 1, 0));
    for (int i = 0; i < 50; ++i) w.step(kDt);
    // The slab's top is at 0.5 and the ball's radius is 0.25.
    EXPECT_NEAR(w.pose(ball).position.y, 0.75f, 0.05f);

    const auto distanceFromRight = [&] { return w.raycast({10, 0, 0}, {-1, 0, 0}, 20)->distance; };
    // The right face is at 1 + 0.5 = 1.5, so a ray from x = 10 travels 8.5.
    EXPECT_NEAR(distanceFromRight(), 8.5f, 1e-3f);
    // The scale applies to a shape's offset as well as its size: the right face moves to 2 + 1 =
    // 3, and the ray travels 7.
    w.setScale(slab, {2, 2, 2});  // centre at x = 2, half size 1
    EXPECT_NEAR(distanceFromRight(), 7.0f, 1e-3f);
    // Replaced while the ball touches it: a ball of radius 1 over a wide plate
    // whose top is at y = -0.8 (the scale of 2 still applies).
    w.setShapes(slab, {sphere(0.5f), box({1.5f, 0.1f, 1.5f}, {0, -0.5f, 0})});
    EXPECT_NEAR(distanceFromRight(), 9.0f, 1e-3f);
    for (int i = 0; i < 100; ++i) w.step(kDt);
    // Lying on the plate, the ball's centre is at -0.8 + 0.25 = -0.55, so above -0.6 it has not
    // fallen through. The upper limit catches a ball flung away by the change of shapes beneath
    // it.
    EXPECT_GT(w.pose(ball).position.y, -0.6f);
    EXPECT_LT(w.pose(ball).position.y, 2.0f);
}

// ---- motion ----

struct MotionCase {
    const char* name;
    Motion motion;
    // On for the kinematic and static cases to show that they ignore it; off for the dynamic one,
    // which would otherwise fall and fail the check on y.
    bool useGravity;
    float expectedX;  // after one second at 1 m/s
};

class Velocities : public ::testing::TestWithParam<MotionCase> {};

TEST_P(Velocities, MoveTheBodyByWhatWasSet) {
    const MotionCase& c = GetParam();
    PhysicsWorld w;
    BodyDesc d = bodyDesc({sphere(0.5f)}, c.motion, 1);
    d.useGravity = c.useGravity;
    const BodyId b = w.addBody(d, at(0, 10, 0));
    w.setVelocity(b, {1, 0, 0});
    // Pi radians a second for one second is half a turn about y, which takes the forward axis from
    // z = 1 to z = -1.
    w.setAngularVelocity(b, {0, glm::pi<float>(), 0});
    for (int i = 0; i < 50; ++i) w.step(kDt);

    const Pose p = w.pose(b);
    EXPECT_NEAR(p.position.x, c.expectedX, 1e-3f);
    EXPECT_NEAR(p.position.y, 10.0f, 1e-4f);  // kinematic bodies ignore gravity
    const glm::vec3 forward = p.rotation * glm::vec3(0, 0, 1);
    // A static body does not take a velocity at all: it stays put, and both velocities read back
    // as zero.
    const bool moves = c.motion != Motion::Static;
    EXPECT_NEAR(forward.z, moves ? -1.0f : 1.0f, 1e-3f);
    EXPECT_NEAR(w.velocity(b).x, moves ? 1.0f : 0.0f, 1e-4f);
    EXPECT_NEAR(w.angularVelocity(b).y, moves ? glm::pi<float>() : 0.0f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Motions, Velocities,
                         ::testing::Values(MotionCase{"Dynamic", Motion::Dynamic, false, 1.0f},
                                           MotionCase{"Kinematic", Motion::Kinematic, true, 1.0f},
                                           MotionCase{"Static", Motion::Static, true, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Motion, DynamicBodyTurnedKinematicHoldsThenFallsAgain) {
    PhysicsWorld w;
    const BodyId b = w.addBody(bodyDesc({box({0.5f, 0.5f, 0.5f})}, Motion::Dynamic, 1), at(0, 100, 0));
    for (int i = 0; i < 25; ++i) w.step(kDt);
    // Half a second of falling gives 9.81 * 0.5 = 4.9 m/s.
    EXPECT_LT(w.velocity(b).y, -4.0f);

    w.setKinematic(b, true);
    EXPECT_EQ(w.motion(b), Motion::Kinematic);
    // Switching to kinematic drops the velocity. A kinematic body moves by its velocity, so one
    // that kept it would go on sinking instead of holding its height.
    EXPECT_EQ(w.velocity(b), glm::vec3(0.0f));
    const float heldAt = w.pose(b).position.y;
    for (int i = 0; i < 25; ++i) w.step(kDt);
    EXPECT_FLOAT_EQ(w.pose(b).position.y, heldAt);

    w.setKinematic(b, false);
    for (int i = 0; i < 25; ++i) w.step(kDt);
    EXPECT_LT(w.pose(b).position.y, heldAt - 1.0f);
    // It falls again from rest: 4.9 m/s after 25 steps. Had the speed from before the switch come
    // back, it would be twice that.
    EXPECT_NEAR(w.velocity(b).y, -9.81f * 25 * kDt, 0.05f);

    w.setUseGravity(b, false);
    // Without gravity the body is not stopped; it keeps the speed it had.
    const glm::vec3 v = w.velocity(b);
    for (int i = 0; i < 10; ++i) w.step(kDt);
    EXPECT_NEAR(w.velocity(b).y, v.y, 1e-4f);
}

// Without shapes the body has a pose and a velocity but nothing to touch. From y = 1 it falls
// about 5 m in a second, past the ground and into the volume's space, and neither reports it.
TEST(Motion, BodyWithoutCollidersFallsThroughEverything) {
    PhysicsWorld w;
    addGround(w);
    const BodyId ghost = w.addBody(bodyDesc({}, Motion::Dynamic, 1), at(0, 1, 0));
    addTrigger(w, box({5, 1, 5}), at(0, -3, 0), 2);  // below the ground, not touching it
    for (int i = 0; i < 50; ++i) {
        w.step(kDt);
        EXPECT_TRUE(w.collisionEvents().empty());
        EXPECT_TRUE(w.triggerEvents().empty());
    }
    EXPECT_LT(w.pose(ghost).position.y, -2.0f);
    // Aimed straight through the body's position. The volume there does not count, because rays
    // leave volumes out unless asked.
    EXPECT_FALSE(w.raycast({0, w.pose(ghost).position.y, 5}, {0, 0, -1}, 20).has_value());
}

// ---- ids ----

TEST(Ids, RemovedIdStaysInvalidWhenItsSlotIsReused) {
    PhysicsWorld w;
    EXPECT_FALSE(BodyId{});
    EXPECT_FALSE(w.valid(BodyId{}));
    const BodyId first = w.addBody(bodyDesc({sphere(1)}, Motion::Static, 1), at(0, 0, 0));
    EXPECT_TRUE(w.valid(first));
    w.remove(first);
    const BodyId second = w.addBody(bodyDesc({sphere(1)}, Motion::Static, 2), at(0, 0, 0));
    // The slot is used again, so the index alone cannot tell the two bodies apart; the rest of the
    // id has to differ.
    EXPECT_EQ(second.index, first.index);
    EXPECT_NE(second, first);
    EXPECT_FALSE(w.valid(first));
    // Calls with an outdated id must do nothing. If they went by the index alone, they would move
    // and then remove the second body.
    w.setPose(first, at(5, 5, 5));
    w.remove(first);
    EXPECT_TRUE(w.valid(second));
    EXPECT_EQ(w.pose(second).position, glm::vec3(0.0f));
    EXPECT_EQ(w.user(second), 2u);
    // Zero is the answer for an id that is no longer valid, so a user value of 0 on a real body
    // could not be told from it.
    EXPECT_EQ(w.user(first), 0u);
}

// ---- determinism ----

namespace {

// Several bodies dropping onto the ground through a zone, a kinematic sweeper
// and a body removed mid-way; returns every event of every step as text.
std::string runScene() {
    PhysicsWorld w;
    addGround(w);
    addTrigger(w, box({6, 1, 6}), at(0, 1, 0), 50);
    std::vector<BodyId> bodies;
    // Spheres and boxes in turn, a metre apart along x and each 0.7 higher than the last, so that
    // they reach the zone and the ground in different steps.
    for (int i = 0; i < 8; ++i) {
        const float x = -3.5f + static_cast<float>(i);
        std::vector<Shape> shapes = (i % 2) ? std::vector<Shape>{box({0.4f, 0.4f, 0.4f})} : std::vector<Shape>{sphere(0.4f)};
        bodies.push_back(w.addBody(bodyDesc(shapes, Motion::Dynamic, 200 + i), at(x, 2.0f + 0.7f * i, 0.3f * (i % 3))));
        w.setVelocity(bodies.back(), {0.5f * (i % 3) - 0.5f, 0, 0.25f * i - 1.0f});
    }
    // At 4 m/s for four seconds it travels from x = -8 to 8 and so crosses the whole row.
    const BodyId sweeper = w.addBody(bodyDesc({box({0.5f, 0.5f, 4})}, Motion::Kinematic, 300), at(-8, 0.5f, 0));
    w.setVelocity(sweeper, {4, 0, 0});

    std::ostringstream trace;
    // Nine significant digits are enough to tell any two floats apart, so equal text means equal
    // values.
    trace.precision(9);
    for (int step = 0; step < 200; ++step) {
        // Removed before the step, so what ends because of it is part of that step's events.
        if (step == 100) w.remove(bodies[3]);
        w.step(kDt);
        const auto& te = w.triggerEvents();
        for (size_t i = 0; i < te.size(); ++i) {
            if (i > 0) {
                // Trigger events are ordered by the volume's index and then by the other body's.
                // This fixed order keeps the trace from depending on the order in which pairs were
                // found.
                EXPECT_LE(std::tie(te[i - 1].trigger.index, te[i - 1].other.index),
                          std::tie(te[i].trigger.index, te[i].other.index));
            }
            trace << step << " T" << te[i].kind << ' ' << te[i].triggerUser << ' ' << te[i].otherUser << '\n';
        }
        for (const auto* list : {&w.collisionEvents(), &w.collisionExitEvents()}) {
            for (size_t i = 0; i < list->size(); ++i) {
                const CollisionEvent& e = (*list)[i];
                if (i > 0) {
                    // Collision lists keep the same kind of order, by the index of `a` and then of
                    // `b`, for enters and exits alike.
                    EXPECT_LE(std::tie((*list)[i - 1].a.index, (*list)[i - 1].b.index), std::tie(e.a.index, e.b.index));
                }
                trace << step << (list == &w.collisionEvents() ? " C+ " : " C- ") << e.userA << ' ' << e.userB << ' '
                      << e.relativeVelocity.x << ' ' << e.relativeVelocity.y << ' ' << e.relativeVelocity.z << ' '
                      << e.contacts.size() << '\n';
            }
        }
    }
    // Ends with the final positions, leaving out the body removed on the way.
    for (BodyId b : bodies)
        if (w.valid(b)) trace << w.pose(b).position.x << ' ' << w.pose(b).position.y << '\n';
    return trace.str();
}

}  // namespace

// Runs the scene twice in fresh worlds within one process, so whatever the first run leaves
// behind, such as reused memory, must not change the second.
TEST(Determinism, SameInputsGiveSameEventsInSameOrder) {
    const std::string first = runScene();
    const std::string second = runScene();
    EXPECT_EQ(first, second);
    // The scene must actually produce a mix of events to compare.
    EXPECT_NE(first.find(" T0 "), std::string::npos);
    EXPECT_NE(first.find(" T1 "), std::string::npos);
    EXPECT_NE(first.find(" C+ "), std::string::npos);
    EXPECT_NE(first.find(" C- "), std::string::npos);
}

// ---- spinning bodies ----

TEST(Motion, ATiltedSpinningRodPrecessesAboutItsAngularMomentum) {
    // A free rod spinning about a tilted axis: its angular velocity wanders
    // while its angular momentum keeps its direction in the world (Bullet's
    // implicit gyroscopic step loses a little of its size, never its aim).
    PhysicsWorld w;
    w.setGravity(glm::vec3(0.0f));
    const glm::vec3 half{0.1f, 1.0f, 0.1f};
    BodyDesc d = bodyDesc({box(half)}, Motion::Dynamic, 1);
    d.mass = 3;
    const glm::quat tilt = glm::angleAxis(0.5f, glm::normalize(glm::vec3(1, 0, 1)));
    const BodyId rod = w.addBody(d, {{0, 5, 0}, tilt});
    const glm::vec3 spin{0.3f, 4.0f, 0.1f};
    w.setAngularVelocity(rod, spin);
    // The box's inertia about its own axes, from its full size, as Bullet's.
    const glm::vec3 size = 2.0f * half;
    // With a size of 0.2 by 2 by 0.2 and a mass of 3 this gives about 1.01 across the rod and 0.02
    // along it. The great difference is what makes the spin axis wander.
    const glm::vec3 inertia = d.mass / 12.0f *
                              glm::vec3(size.y * size.y + size.z * size.z, size.x * size.x + size.z * size.z,
                                        size.x * size.x + size.y * size.y);
    // The inertia is diagonal only in the rod's own axes: the transposed rotation takes the
    // angular velocity there, the product gives the momentum, and the rotation takes it back to
    // the world.
    auto momentum = [&] {
        const glm::mat3 r = glm::mat3_cast(w.pose(rod).rotation);
        return r * (inertia * (glm::transpose(r) * w.angularVelocity(rod)));
    };
    const glm::vec3 before = momentum();
    for (int i = 0; i < 100; ++i) w.step(kDt);
    const glm::vec3 after = momentum();
    // A step without the gyroscopic term would keep the angular velocity constant and let the
    // momentum swing instead, so this check and the one on direction belong together.
    EXPECT_GT(glm::length(w.angularVelocity(rod) - spin), 0.5f) << "the spin axis moves";
    // Rounding can put the dot product of two unit vectors just above 1, where acos gives NaN; the
    // min prevents that.
    const float turned = std::acos(std::min(1.0f, glm::dot(glm::normalize(after), glm::normalize(before))));
    EXPECT_LT(turned, 0.15f) << "the momentum keeps its direction";
    EXPECT_LE(glm::length(after), glm::length(before) * 1.001f);
}

TEST(Motion, GravityTurnedOffAndOnAndTheWorldsChangedReachEveryBody) {
    PhysicsWorld w;
    const BodyId a = w.addBody(bodyDesc({sphere(0.5f)}, Motion::Dynamic, 1), at(0, 100, 0));
    const BodyId b = w.addBody(bodyDesc({sphere(0.5f)}, Motion::Dynamic, 2), at(5, 100, 0));
    w.setUseGravity(b, false);
    for (int i = 0; i < 10; ++i) w.step(kDt);
    EXPECT_NEAR(w.velocity(a).y, -9.81f * 10 * kDt, 1e-3f);
    // Exactly zero: a body with gravity off must not receive even a rounding error from it.
    EXPECT_EQ(w.velocity(b).y, 0.0f);
    w.setUseGravity(b, true);
    w.setGravity({0, -2, 0});
    for (int i = 0; i < 10; ++i) w.step(kDt);
    // Ten steps are 0.2 s, so the first body has 1.962 from the old gravity plus 0.4 from the new.
    // The second, just switched on, has the 0.4 alone, so the new value reaches both and nothing
    // is made up for the time it was off.
    EXPECT_NEAR(w.velocity(a).y, -9.81f * 10 * kDt - 2 * 10 * kDt, 1e-3f);
    EXPECT_NEAR(w.velocity(b).y, -2 * 10 * kDt, 1e-4f);
    w.setGravity({0, 0, 0});
    const glm::vec3 va = w.velocity(a);
    // Added while the world has no gravity, so it must take up the later value and not keep the
    // zero it came in with.
    const BodyId c = w.addBody(bodyDesc({sphere(0.5f)}, Motion::Dynamic, 3), at(10, 100, 0));
    for (int i = 0; i < 10; ++i) w.step(kDt);
    EXPECT_EQ(w.velocity(a), va) << "no gravity, no change";
    w.setGravity({0, -9.81f, 0});
    for (int i = 0; i < 10; ++i) w.step(kDt);
    EXPECT_NEAR(w.velocity(c).y, -9.81f * 10 * kDt, 1e-3f) << "a body that came in weightless falls once there is gravity";
}
