/*
 * Checks how a World's clocks drive components through calls scheduled by name, waiting coroutines
 * and fixed steps. A test makes a component, schedules work on it, moves time on with advance,
 * frame or runFrames, and compares the counters that the work raised. Game time is real time
 * multiplied by timeScale, so the same advance gives different counts at different scales. The
 * fixture gives each test its own world, while the type registry is a single shared instance.
 */
#include <gtest/gtest.h>

#include "engine/World.hpp"

namespace zandori {
namespace {

// Invoke finds Tick by its text name, so reflect has to list it and the type has to be registered
// before anything is scheduled.
struct Clocked : Component {
    int ticks = 0;
    int waited = 0;
    std::vector<double> wakeTimes;
    void Tick() { ++ticks; }
    TimedRoutine WaitGame(double s) {
        co_await Seconds{s};
        ++waited;
        wakeTimes.push_back(world().clocks().gameTime);
    }
    TimedRoutine WaitReal(double s) {
        co_await RealSeconds{s};
        ++waited;
    }
    // Has no end of its own: it runs until it is stopped, its object is deactivated or its
    // component is destroyed.
    TimedRoutine Forever() {
        for (;;) {
            co_await NextFrame{};
            ++ticks;
        }
    }
    TimedRoutine Inner() {
        co_await Seconds{1};
        ++waited;
    }
    // The two waits run one after the other, so ticks rises only after about 2 s, when waited is
    // already 2.
    TimedRoutine Outer() {
        co_await Inner();
        co_await Inner();
        ++ticks;
    }
    static void reflect(Reflect<Clocked>& r) { r.method("Tick", &Clocked::Tick); }
};

class Timing : public ::testing::Test {
protected:
    void SetUp() override { TypeRegistry::instance().add<Clocked>("Clocked"); }
    World world;
    Clocked& make() { return world.createObject("C").AddComponent<Clocked>(); }
};

TEST_F(Timing, DelayedCallsAndWaitsFollowTheTimeScale) {
    // At scale 0.5, 3.01 real seconds make 1.505 game seconds: enough for the call at 1 s, not for
    // the one at 2 s.
    struct Case {
        float scale;
        double realSeconds;
        int expectTicks;
    };
    // Invoke after 1 s of game time, repeating every 1 s.
    for (const Case& c : {Case{1, 3.01, 3}, Case{0.5f, 3.01, 1}, Case{0, 10, 0}}) {
        World::current().clocks().timeScale = c.scale;
        auto& comp = make();
        comp.InvokeRepeating("Tick", 1, 1);
        comp.StartCoroutine(comp.WaitGame(1));
        // The cases share one world whose real clock keeps running, so each measures from its own
        // start.
        const double start = world.clocks().realTime;
        world.advance(c.realSeconds);
        EXPECT_EQ(comp.ticks, c.expectTicks) << "time scale " << c.scale;
        EXPECT_EQ(comp.waited, c.expectTicks > 0 ? 1 : 0) << "time scale " << c.scale;
        EXPECT_NEAR(world.clocks().realTime - start, c.realSeconds, 1.0 / 60 + 1e-9);
        world.DestroyImmediate(comp.gameObject());
    }
}

TEST_F(Timing, RealTimeWaitsRunAtTimeScaleZero) {
    world.clocks().timeScale = 0;
    auto& c = make();
    c.StartCoroutine(c.WaitReal(0.5));
    world.advance(0.45);
    EXPECT_EQ(c.waited, 0);
    world.advance(0.1);
    EXPECT_EQ(c.waited, 1);
    EXPECT_EQ(world.clocks().gameTime, 0) << "game time stands still";
}

TEST_F(Timing, RoutinesEndWhenTheirObjectIsDeactivatedButDelayedCallsGoOn) {
    auto& c = make();
    c.StartCoroutine(c.Forever());
    c.InvokeRepeating("Tick", 0.5f, 0.5f);
    // Three frames fall far short of the 0.5 s delay, so these ticks all come from the routine.
    world.runFrames(3);
    EXPECT_EQ(c.ticks, 3);
    c.gameObject().SetActive(false);
    EXPECT_EQ(world.runningRoutines(), 0u);
    // Game time passes 0.5 s and 1.0 s during this advance, which makes two calls.
    world.advance(1.0);
    EXPECT_EQ(c.ticks, 3 + 2) << "only the delayed call ticked while inactive";
    c.gameObject().SetActive(true);
    world.runFrames(3);
    EXPECT_EQ(world.runningRoutines(), 0u) << "a routine does not come back with its object";
}

TEST_F(Timing, RoutinesCanAwaitOtherRoutinesAndBeStopped) {
    auto& c = make();
    c.StartCoroutine(c.Outer());
    world.advance(1.02);
    EXPECT_EQ(c.waited, 1);
    world.advance(1.02);
    EXPECT_EQ(c.waited, 2);
    EXPECT_EQ(c.ticks, 1);
    auto id = c.StartCoroutine(c.Forever());
    world.frame();
    c.StopCoroutine(id);
    world.runFrames(2);
    EXPECT_EQ(c.ticks, 2);
}

TEST_F(Timing, CancelledAndUnknownDelayedCalls) {
    auto& c = make();
    c.Invoke("Tick", 0.1f);
    EXPECT_TRUE(c.IsInvoking("Tick"));
    c.CancelInvoke("Tick");
    EXPECT_FALSE(c.IsInvoking("Tick"));
    world.advance(0.5);
    EXPECT_EQ(c.ticks, 0);
    c.Invoke("NoSuchOperation", 0.1f);
    EXPECT_TRUE(world.log().contains("NoSuchOperation")) << "an unknown name is an error when scheduled";
}

TEST_F(Timing, DelayedCallsRunInDueOrder) {
    struct Order : Component {
        std::string seen;
        void A() { seen += "A"; }
        void B() { seen += "B"; }
        void C() { seen += "C"; }
        static void reflect(Reflect<Order>& r) { r.method("A", &Order::A).method("B", &Order::B).method("C", &Order::C); }
    };
    TypeRegistry::instance().add<Order>("TimingOrder");
    auto& o = world.createObject("O").AddComponent<Order>();
    // Asked for first but due last: running calls in the order of asking would give CAB.
    o.Invoke("C", 0.3f);
    o.Invoke("A", 0.1f);
    o.Invoke("B", 0.1f);  // same time as A, asked for later
    world.advance(1);
    EXPECT_EQ(o.seen, "ABC");
}

TEST_F(Timing, FixedStepsFollowGameTime) {
    struct Physics : Component {
        int steps = 0;
        float dt = 0;
        void FixedUpdate() override {
            ++steps;
            dt = Time::deltaTime();
        }
    };
    auto& p = world.createObject("P").AddComponent<Physics>();
    world.advance(1.0);
    // One second holds 50 steps of 0.02 s; the slack of one allows for a step that falls right at
    // the end of the advance.
    EXPECT_NEAR(p.steps, 50, 1);
    EXPECT_FLOAT_EQ(p.dt, 0.02f);
    world.clocks().timeScale = 0;
    const int before = p.steps;
    world.advance(1.0);
    EXPECT_EQ(p.steps, before);
}

}  // namespace
}  // namespace zandori

namespace zandori {
namespace {

TEST_F(Timing, ADestroyedComponentTakesItsCallsAndRoutinesWithIt) {
    // Every kind of record a component can leave behind: a call already run, a
    // cancelled one still queued, a repeating one, a routine that ended and one
    // that waits.
    auto& c = make();
    auto& other = make();
    c.Invoke("Tick", 0);
    world.frame();
    c.Invoke("Tick", 5);
    c.CancelInvoke("Tick");
    c.InvokeRepeating("Tick", 0.1f, 0.1f);
    c.StartCoroutine(c.WaitGame(0));
    c.StartCoroutine(c.Forever());
    other.InvokeRepeating("Tick", 0.1f, 0.1f);
    world.advance(0.5);
    // Copied now, because c must not be read once it is destroyed.
    const int ticks = c.ticks;
    world.DestroyImmediate(c);
    EXPECT_EQ(world.runningRoutines(), 0u);
    const int otherTicks = other.ticks;
    // Six seconds outlast the cancelled call's due time of 5 s and give the other component about
    // 60 calls, of which more than 50 are required.
    world.advance(6);
    EXPECT_GT(other.ticks, otherTicks + 50) << "the other component's calls go on";
    EXPECT_GT(ticks, 5);
}

}  // namespace
}  // namespace zandori
