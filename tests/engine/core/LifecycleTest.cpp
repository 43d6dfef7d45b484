/*
 * Checks when the engine calls a component's hooks, and how references, lookups, tags and the root
 * list follow activation, destruction and re-parenting. Most tests use the Lifecycle fixture,
 * where each Recorder writes "id.hook" into a shared journal and the test compares the sequence
 * with the expected one. The log is often cleared just before the step under test, so that only
 * its effects are compared. Small components that destroy or create things from inside their own
 * hooks provoke changes in the middle of a frame.
 */
#include <gtest/gtest.h>

#include "engine/World.hpp"

namespace zandori {
namespace {

// Shared by all recorders and owned by none: it points at the log of the running test. While it is
// null, note() writes nothing, so whoever sets it must clear it before that log goes away.
std::vector<std::string>* journal = nullptr;

struct Recorder : Component {
    std::string id;
    void note(const char* what) {
        if (journal) journal->push_back(id + "." + what);
    }
    void Awake() override { note("Awake"); }
    void OnEnable() override { note("OnEnable"); }
    void Start() override { note("Start"); }
    void Update() override { note("Update"); }
    void LateUpdate() override { note("LateUpdate"); }
    void OnDisable() override { note("OnDisable"); }
    void OnDestroy() override { note("OnDestroy"); }
};

// Only Start: takes part in no frame phase.
struct StartOnly : Component {
    int starts = 0;
    void Start() override { ++starts; }
};

class Lifecycle : public ::testing::Test {
protected:
    void SetUp() override { journal = &log; }
    // The test framework calls this before the fixture's members are destroyed, so hooks run by
    // the ending World find no journal and leave the log alone.
    void TearDown() override { journal = nullptr; }
    // The id is set only after AddComponent returns, so a hook run inside that call would be noted
    // under an empty id. Tests that compare Awake entries therefore build under construction, or
    // while the object is inactive.
    Recorder& add(GameObject& o, std::string id) {
        auto& r = o.AddComponent<Recorder>();
        r.id = std::move(id);
        return r;
    }
    // Declared before the world, and so destroyed after it.
    std::vector<std::string> log;
    World world;
};

TEST_F(Lifecycle, ConstructedObjectsWakeInFileOrderAndStartWithTheFirstFrame) {
    world.beginConstruction();
    auto& a = world.createObject("A");
    auto& b = world.createObject("B");
    auto& hidden = world.createObject("Hidden");
    hidden.SetActive(false);
    add(a, "a1");
    add(a, "a2");
    add(b, "b");
    add(hidden, "h");
    EXPECT_TRUE(log.empty()) << "nothing runs while a scene is being built";
    world.finishConstruction({&a, &b, &hidden});
    // Each component gets Awake and OnEnable together before the next one wakes. It is not a pass
    // of all Awakes followed by a pass of all OnEnables, so a1 is enabled before a2 has woken.
    EXPECT_EQ(log, (std::vector<std::string>{"a1.Awake", "a1.OnEnable", "a2.Awake", "a2.OnEnable", "b.Awake",
                                             "b.OnEnable"}));
    log.clear();
    world.frame();
    // Within a frame the phases run one after another over all components: every Start comes
    // before the first Update, and every Update before the first LateUpdate.
    EXPECT_EQ(log, (std::vector<std::string>{"a1.Start", "a2.Start", "b.Start", "a1.Update", "a2.Update", "b.Update",
                                             "a1.LateUpdate", "a2.LateUpdate", "b.LateUpdate"}));
    log.clear();
    // The inactive object's components get Awake and OnEnable on first activation,
    // and Start with the next frame.
    hidden.SetActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"h.Awake", "h.OnEnable"}));
    log.clear();
    world.frame();
    EXPECT_EQ(log.front(), "h.Start");
}

TEST_F(Lifecycle, StartRunsOnceAcrossDeactivation) {
    auto& o = world.createObject("O");
    auto& s = o.AddComponent<StartOnly>();
    world.frame();
    // The object sits out one frame and then returns for three. If activation asked for Start
    // again, the count would be 2.
    o.SetActive(false);
    world.frame();
    o.SetActive(true);
    world.runFrames(3);
    EXPECT_EQ(s.starts, 1);
}

TEST_F(Lifecycle, StartWaitsForTheComponentToBeEnabled) {
    auto& o = world.createObject("O");
    auto& s = o.AddComponent<StartOnly>();
    // Disabled before its first frame, the component is still owed its Start. The frames that pass
    // in the meantime must not use it up.
    s.setEnabled(false);
    world.runFrames(2);
    EXPECT_EQ(s.starts, 0);
    s.setEnabled(true);
    world.frame();
    EXPECT_EQ(s.starts, 1);
}

TEST_F(Lifecycle, DisabledComponentsAreAwokenButNotEnabled) {
    world.beginConstruction();
    auto& o = world.createObject("O");
    auto& r = add(o, "r");
    // Disabled before construction ends, so waking finds the flag already off: Awake runs
    // regardless of it, OnEnable does not.
    r.setEnabled(false);
    world.finishConstruction({&o});
    EXPECT_EQ(log, (std::vector<std::string>{"r.Awake"}));
    world.frame();
    EXPECT_EQ(log.size(), 1u) << "a disabled component neither starts nor updates";
}

TEST_F(Lifecycle, DeactivatingAParentDisablesChildrenAndKeepsTheirOwnFlag) {
    auto& parent = world.createObject("P");
    auto& child = world.createObject("C", &parent.transform());
    add(child, "c");
    world.frame();
    log.clear();
    parent.SetActive(false);
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_EQ(log, (std::vector<std::string>{"c.OnDisable"}));
    // The child's own flag is still on, yet it gets no Update, since what counts is whether the
    // whole chain of parents is active.
    world.frame();
    EXPECT_EQ(log.size(), 1u);
    // Nothing is set on the child. It is enabled again because its own flag was kept while the
    // parent was off.
    parent.SetActive(true);
    EXPECT_EQ(log.back(), "c.OnEnable");
}

TEST_F(Lifecycle, DestroyHappensAtTheEndOfTheFrameAndEmptiesReferences) {
    auto& o = world.createObject("O");
    auto& child = world.createObject("Child", &o.transform());
    add(o, "o");
    add(child, "c");
    Ref<GameObject> ref(o);
    Ref<Recorder> childRef(child.GetComponent<Recorder>());
    world.frame();
    log.clear();
    // This only marks the object. Its hooks still run through the coming frame, and the removal
    // follows at the end of it.
    world.Destroy(o);
    EXPECT_EQ(ref.get(), &o) << "still there until the end of the frame";
    world.frame();
    EXPECT_EQ(ref.get(), nullptr);
    EXPECT_EQ(childRef.get(), nullptr);
    // An emptied reference can be asked with get(), which gives null, while using it as if it were
    // filled throws.
    EXPECT_THROW(*ref, SceneDataError);
    EXPECT_EQ(world.findPath("O"), nullptr);
    // The frame still updated it, then it was disabled and destroyed with its child.
    EXPECT_EQ(log, (std::vector<std::string>{"o.Update", "c.Update", "o.LateUpdate", "c.LateUpdate", "o.OnDisable",
                                             "c.OnDisable", "c.OnDestroy", "o.OnDestroy"}));
}

TEST_F(Lifecycle, DelayedDestroyWaitsGameTime) {
    auto& o = world.createObject("O");
    Ref<GameObject> ref(o);
    world.Destroy(o, 0.5f);
    // 0.4 is short of the 0.5 delay and 0.6 is past it. The margin of 0.1 on both sides keeps the
    // result clear of how advance divides the time into frames.
    world.advance(0.4);
    EXPECT_TRUE(ref.get());
    world.advance(0.2);
    EXPECT_FALSE(ref.get());
}

// A component that destroys another during Update: the victim is not called.
struct Killer : Component {
    Ref<GameObject> victim;
    void Update() override {
        // The reference empties once the victim is destroyed, so later frames find null and do
        // nothing.
        if (auto* v = victim.get()) world().DestroyImmediate(*v);
    }
};

TEST_F(Lifecycle, AComponentRemovedMidPhaseIsSkipped) {
    // K is created first so that its Update runs before V's. V is then already due in the phase
    // during which it is destroyed, which is the case under test.
    auto& k = world.createObject("K");
    auto& v = world.createObject("V");
    k.AddComponent<Killer>().victim = &v;
    add(v, "v");
    world.frame();
    EXPECT_EQ(std::count(log.begin(), log.end(), "v.Update"), 0);
    // Nothing is noted after OnDestroy, so the victim gets no LateUpdate in that frame either.
    EXPECT_EQ(log.back(), "v.OnDestroy");
}

struct Counter : Component {
    int updates = 0;
    void Update() override { ++updates; }
};

TEST_F(Lifecycle, ComponentsAddedDuringAFrameUpdateFromTheNextFrame) {
    struct Spawner : Component {
        Counter* made = nullptr;
        void Update() override {
            // The guard makes one counter only, and keeps a pointer to it for the test to read.
            if (!made) made = &world().createObject("New").AddComponent<Counter>();
        }
    };
    auto& s = world.createObject("S").AddComponent<Spawner>();
    world.frame();
    ASSERT_NE(s.made, nullptr);
    // The counter appeared while the Update phase was under way, and that phase must not pick it
    // up. Its first Update comes with the next frame.
    EXPECT_EQ(s.made->updates, 0);
    world.frame();
    EXPECT_EQ(s.made->updates, 1);
}

// A required reference that is empty stops only that operation, with an error
// naming the object, the component and the operation.
struct NeedsTarget : Component {
    Ref<GameObject> target;
    int before = 0, after = 0;
    void Update() override {
        ++before;
        // With the target empty, control leaves Update at this point, so before is raised and
        // after is not.
        target->SetActive(false);
        ++after;
    }
};

TEST_F(Lifecycle, AMissingRequiredReferenceIsLoggedAndOnlyThatOperationStops) {
    auto& a = world.createObject("Broken").AddComponent<NeedsTarget>();
    auto& b = world.createObject("Fine").AddComponent<Counter>();
    world.runFrames(2);
    EXPECT_EQ(a.before, 2);
    EXPECT_EQ(a.after, 0);
    EXPECT_EQ(b.updates, 2) << "the next component still runs";
    // Two frames give two lines: the error is reported each time it happens, and the component
    // goes on being called after failing.
    ASSERT_EQ(world.log().count("Broken"), 2u);
    const auto& line = world.log().lines().back();
    EXPECT_EQ(line.level, LogLevel::Error);
    EXPECT_NE(line.text.find("Update"), std::string::npos);
    EXPECT_NE(line.text.find("GameObject"), std::string::npos);
}

TEST_F(Lifecycle, IndexingPastAnArrayIsASceneDataError) {
    std::vector<int> v{1, 2};
    EXPECT_EQ(at(v, 1), 2);
    // The size itself is the first index out of range. A negative index is refused as well and
    // does not wrap round to a large unsigned one.
    EXPECT_THROW(at(v, 2), SceneDataError);
    EXPECT_THROW(at(v, -1), SceneDataError);
}

}  // namespace
}  // namespace zandori

namespace zandori {
namespace {

TEST_F(Lifecycle, AComponentAddedAfterAnotherWasRemovedKeepsItsOwnPlace) {
    auto& o = world.createObject("O");
    auto& first = add(o, "first");
    add(o, "second");
    add(o, "third");
    world.frame();
    // Removing the first entry shortens the object's list, so a place worked out from its present
    // length would be given twice.
    world.DestroyImmediate(first);
    add(o, "fourth");  // third place in the object's list again, like "third"
    // This frame gives "fourth" its Start, so the log compared below holds only updates.
    world.frame();
    log.clear();
    world.frame();
    EXPECT_EQ(log, (std::vector<std::string>{"second.Update", "third.Update", "fourth.Update", "second.LateUpdate",
                                             "third.LateUpdate", "fourth.LateUpdate"}));
}

}  // namespace
}  // namespace zandori

namespace zandori {
namespace {

TEST_F(Lifecycle, FindObjectOfTypeFindsTheFirstActiveAndEnabledOne) {
    auto& hidden = world.createObject("Hidden");
    add(hidden, "h");
    hidden.SetActive(false);
    auto& off = world.createObject("Off");
    add(off, "off").setEnabled(false);
    auto& on = world.createObject("On");
    Recorder& wanted = add(on, "on");
    // Hidden and Off were created earlier, but one has an inactive object and the other a disabled
    // component, so both are passed over.
    EXPECT_EQ(world.FindObjectOfType<Recorder>(), &wanted);
    world.DestroyImmediate(on);
    // With the only match gone the answer is null. The search does not settle for an inactive or
    // disabled one.
    EXPECT_EQ(world.FindObjectOfType<Recorder>(), nullptr);
}

}  // namespace
}  // namespace zandori

namespace zandori {
namespace {

// Turns a list of objects into their names in the same order, so that a failed comparison prints
// something readable. The pointers must not be null.
std::vector<std::string> names(const std::vector<GameObject*>& objects) {
    std::vector<std::string> out;
    for (const GameObject* o : objects) out.push_back(o->name());
    return out;
}

TEST_F(Lifecycle, TagLookupsKeepCreationOrderThroughRetagsAndDestroys) {
    auto& a = world.createObject("A");
    a.setTag("Coin");
    auto& b = world.createObject("B");
    auto& c = world.createObject("C");
    c.setTag("Coin");
    auto& hidden = world.createObject("Hidden");
    hidden.setTag("Coin");
    hidden.SetActive(false);
    b.setTag("Coin");  // an older object joins: in its place by creation order
    EXPECT_EQ(names(world.FindGameObjectsWithTag("Coin")), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(world.FindWithTag("Untagged"), nullptr);

    world.DestroyImmediate(a);
    // With A destroyed, B is the oldest object left that carries the tag, so it becomes the first
    // match.
    EXPECT_EQ(world.FindWithTag("Coin"), &b);
    c.setTag("Player");
    EXPECT_EQ(world.FindWithTag("Player"), &c);
    world.frame();  // the lists close their gaps
    auto& d = world.createObject("D");
    d.setTag("Coin");
    hidden.SetActive(true);
    // C has moved to another tag and Hidden is now active. Hidden held its place in the order all
    // the while it was inactive.
    EXPECT_EQ(names(world.FindGameObjectsWithTag("Coin")), (std::vector<std::string>{"B", "Hidden", "D"}));
    // C comes back to its place between B and Hidden and is not put at the end: the order is that
    // of creation, not of tagging.
    c.setTag("Coin");
    EXPECT_EQ(names(world.FindGameObjectsWithTag("Coin")), (std::vector<std::string>{"B", "C", "Hidden", "D"}));
}

TEST_F(Lifecycle, RootsKeepTheirOrderThroughDestroysAndReparenting) {
    auto& a = world.createObject("A");
    auto& b = world.createObject("B");
    auto& c = world.createObject("C");
    auto& d = world.createObject("D");
    world.DestroyImmediate(b);
    c.transform().SetParent(&a.transform());
    // B is destroyed and C now hangs below A, so only two of the four are still roots.
    EXPECT_EQ(names(world.roots()), (std::vector<std::string>{"A", "D"}));
    c.transform().SetParent(nullptr);
    world.DestroyImmediate(d);
    EXPECT_EQ(names(world.roots()), (std::vector<std::string>{"A", "C"}));
    EXPECT_EQ(world.findPath("C"), &c);
    // Both destroyed objects have left the count, while moving C out and back changed nothing in
    // it.
    EXPECT_EQ(world.objectCount(), 2u);
}

// Destroys another object from its Start, before that object's own Start.
struct Wrecker : Component {
    Ref<GameObject> target;
    void Start() override {
        // The target goes at once and not at the end of the frame, so the Start phase has to cope
        // with its list changing while it is walked.
        if (GameObject* t = target.get()) world().DestroyImmediate(*t);
    }
};

TEST_F(Lifecycle, AComponentDestroyedBeforeItsStartNeverStarts) {
    auto& first = world.createObject("First");
    auto& second = world.createObject("Second");
    // The frame destroys this component, so its counter cannot be read afterwards. The test goes
    // by the lookup and by the third object instead.
    auto& starts = second.AddComponent<StartOnly>();
    (void)starts;
    first.AddComponent<Wrecker>().target = &second;
    auto& third = world.createObject("Third").AddComponent<StartOnly>();
    world.frame();
    EXPECT_EQ(world.findPath("Second"), nullptr);
    EXPECT_EQ(third.starts, 1) << "the components after it still start";
}

// Stands outside the fixture because the hooks of interest run in the World's destructor: the
// World has to end before the log is compared, and the journal must still be set while it does.
TEST(Unload, DestroysEveryChildOnceInOrder) {
    std::vector<std::string> log;
    journal = &log;
    {
        World world;
        auto& parent = world.createObject("Parent");
        parent.AddComponent<Recorder>().id = "p";
        // Three children make it show if the teardown skips or repeats one while the parent's list
        // is changing.
        for (const char* id : {"c1", "c2", "c3"}) world.createObject(id, &parent.transform()).AddComponent<Recorder>().id = id;
        world.frame();
        log.clear();
    }  // the world ends as in a scene load
    // The log is local to this test, so the shared pointer must not outlive it.
    journal = nullptr;
    EXPECT_EQ(log, (std::vector<std::string>{"p.OnDisable", "c1.OnDisable", "c2.OnDisable", "c3.OnDisable",
                                             "c1.OnDestroy", "c2.OnDestroy", "c3.OnDestroy", "p.OnDestroy"}));
}

}  // namespace
}  // namespace zandori
