/*
 * Loads scenes and runs physics in a World whose content is built by functions, and checks what
 * reaches the components. CodeContent answers the world's questions about scenes and calls the
 * matching builder when one is loaded. Loader asks for the next scene from inside a frame, and
 * Toucher writes down each trigger and collision call it gets. The tests set things up, let frames
 * or seconds pass, and then compare those notes, as events arrive only while the world runs.
 */
#include <gtest/gtest.h>

#include <utility>

#include <functional>
#include <map>

#include "engine/Physics.hpp"
#include "engine/PhysicsSystem.hpp"
#include "engine/World.hpp"

namespace zandori {
namespace {

/// Scenes built in code, so these tests need no files.
class CodeContent : public ContentProvider {
public:
    using Builder = std::function<std::vector<GameObject*>(World&)>;
    // std::less<> lets the map be searched with a string_view directly, without making a string
    // for each lookup.
    std::map<std::string, Builder, std::less<>> scenes;
    std::vector<std::string> build;

    const std::vector<std::string>& buildList() const override { return build; }
    bool hasScene(std::string_view name) const override { return scenes.count(name) > 0; }
    void prepareScene(std::string_view) override {}
    // Uses the found entry without testing it, so the name must be one that hasScene accepts.
    std::vector<GameObject*> buildScene(World& w, std::string_view name) override { return scenes.find(name)->second(w); }
    // These scenes have no templates or assets, so a test here that copies an object or loads a
    // resource gets null.
    GameObject* instantiate(World&, const GameObject&, Transform*) override { return nullptr; }
    std::shared_ptr<void> loadAsset(std::string_view, const TypeDesc&, std::shared_ptr<void> (*)()) override {
        return nullptr;
    }
};

struct Loader : Component {
    std::string target;
    int updatesAfterAsk = 0;
    bool asked = false;
    void Update() override {
        if (asked) ++updatesAfterAsk;
        // Asks once only, however many frames follow, and not at all while target is empty.
        if (!asked && !target.empty()) {
            world().LoadScene(target);
            asked = true;
        }
    }
    void LateUpdate() override {
        if (asked) ++updatesAfterAsk;  // the rest of the frame still runs in the old scene
    }
};

class Scenes : public ::testing::Test {
protected:
    // The place in the build list is the scene's index: First is 0 and Second is 1. The builders
    // run on each load, not here, so every load makes new objects.
    Scenes() {
        content = std::make_shared<CodeContent>();
        content->build = {"First", "Second"};
        content->scenes["First"] = [](World& w) {
            auto& o = w.createObject("Starter");
            o.AddComponent<Loader>().target = "Second";
            auto& keeper = w.createObject("Keeper");
            return std::vector<GameObject*>{&o, &keeper};
        };
        content->scenes["Second"] = [](World& w) { return std::vector<GameObject*>{&w.createObject("Arrived")}; };
        world.setContent(content);
    }
    std::shared_ptr<CodeContent> content;
    World world;
};

TEST_F(Scenes, ALoadAskedDuringAFrameTakesEffectAtItsEnd) {
    world.loadSceneNow("First");
    EXPECT_EQ(world.activeSceneName(), "First");
    EXPECT_EQ(world.activeSceneIndex(), 0);
    // Held by Ref and not by pointer, since the frame below destroys the object and the Ref then
    // reads as empty.
    Ref<Loader> loader(world.findPath("Starter")->GetComponent<Loader>());
    // One frame is enough: Starter asks in its Update, and the scenes change at the end of the
    // same frame.
    world.frame();
    EXPECT_EQ(world.activeSceneName(), "Second");
    EXPECT_EQ(world.activeSceneIndex(), 1);
    EXPECT_FALSE(loader.get()) << "the old scene's objects are gone";
    EXPECT_TRUE(world.findPath("Arrived"));
}

TEST_F(Scenes, ObjectsMarkedToSurviveAreKeptAcrossLoads) {
    world.loadSceneNow("First");
    GameObject* keeper = world.findPath("Keeper");
    auto& child = world.createObject("Child", &keeper->transform());
    world.DontDestroyOnLoad(child);  // marks its root
    // No frame has run since First was loaded, so Starter has not asked for anything and this load
    // is the only one. Second builds no Keeper, so the one found afterwards can only be the old
    // one.
    world.loadSceneNow("Second");
    EXPECT_EQ(world.findPath("Keeper"), keeper);
    EXPECT_EQ(world.findPath("Keeper/Child"), &child);
    EXPECT_EQ(world.findPath("Starter"), nullptr);
}

TEST_F(Scenes, UnknownScenesAreRefusedWithAnError) {
    world.loadSceneNow("First");
    world.LoadScene("Nowhere");
    // The build list has two scenes, so index 7 names none. Both refusals are logged and neither
    // replaces a valid request made later.
    world.LoadScene(7);
    world.frame();
    EXPECT_EQ(world.activeSceneName(), "Second") << "the Starter's own request still went through";
    EXPECT_EQ(world.log().count("couldn't be loaded"), 2u);
}

TEST_F(Scenes, AsyncLoadsReportProgressThenFinish) {
    // Starts in Second, which has no Loader to ask for a scene of its own while the other one
    // loads.
    world.loadSceneNow("Second");
    auto op = world.LoadSceneAsync("First");
    std::vector<float> progress;
    int frames = 0;
    // The limit of 10 keeps a load that never ends from hanging the test. Stopping as soon as it
    // is done matters too: one more frame in First and its Starter would ask for Second.
    while (!op->isDone && frames < 10) {
        progress.push_back(op->progress);
        world.frame();
        ++frames;
    }
    EXPECT_TRUE(op->isDone);
    EXPECT_FLOAT_EQ(op->progress, 1.f);
    EXPECT_GT(frames, 1) << "it takes a few frames";
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_EQ(world.activeSceneName(), "First");
}

// --- physics events reach the components of both objects --------------------

struct Toucher : Component {
    std::vector<std::string> seen;
    Vec3 lastNormal{0};
    float firstSpeed = 0;
    void OnTriggerEnter(Collider& other) override { seen.push_back("enter " + other.gameObject().name()); }
    void OnTriggerExit(Collider& other) override { seen.push_back("exit " + other.gameObject().name()); }
    void OnCollisionEnter(const Collision& c) override {
        seen.push_back("hit " + c.gameObject->name());
        // A collision may come without contacts, in which case the last normal is kept. Each later
        // hit replaces it.
        if (!c.contacts.empty()) lastNormal = c.contacts.front().normal;
        // Keeps the speed of the first hit that has one, so small bounces while a body settles do
        // not overwrite the impact.
        if (firstSpeed == 0) firstSpeed = glm::length(c.relativeVelocity);
    }
};

TEST(PhysicsEvents, TriggerEnterAndLeaveReachBothObjects) {
    World world;
    auto& volume = world.createObject("Finish");
    volume.AddComponent<BoxCollider>().setIsTrigger(true);
    auto& vt = volume.AddComponent<Toucher>();
    auto& car = world.createObject("Car");
    car.transform().setPosition({10, 0, 0});
    car.AddComponent<BoxCollider>();
    auto& rb = car.AddComponent<Rigidbody>();
    rb.useGravity = false;
    auto& ct = car.AddComponent<Toucher>();
    // A frame with the two apart comes first, so the move to the origin is seen as an entry.
    world.frame();
    car.transform().setPosition({0, 0, 0});
    world.runFrames(3);
    car.transform().setPosition({10, 0, 0});
    world.runFrames(3);
    EXPECT_EQ(vt.seen, (std::vector<std::string>{"enter Car", "exit Car"}));
    EXPECT_EQ(ct.seen, (std::vector<std::string>{"enter Finish", "exit Finish"}));
}

TEST(PhysicsEvents, ACarDestroyedInsideAVolumeLeavesIt) {
    World world;
    auto& volume = world.createObject("Zone");
    volume.AddComponent<SphereCollider>().setIsTrigger(true);
    auto& vt = volume.AddComponent<Toucher>();
    auto& car = world.createObject("Car");
    car.AddComponent<SphereCollider>();
    car.AddComponent<Rigidbody>().useGravity = false;
    world.runFrames(3);
    world.Destroy(car);
    world.runFrames(3);
    // Only the entry is noted. Its partner is gone, so the volume hears of no exit, and game code
    // that counts who is inside cannot wait for one.
    ASSERT_EQ(vt.seen.size(), 1u) << "the leave of a destroyed object has nobody to name";
    EXPECT_EQ(vt.seen[0], "enter Car");
}

TEST(PhysicsEvents, CollisionContactsPointAwayFromTheOtherBody) {
    World world;
    auto& ground = world.createObject("Ground");
    ground.transform().setPosition({0, -0.5f, 0});
    ground.AddComponent<BoxCollider>().setSize({20, 1, 20});
    auto& gt = ground.AddComponent<Toucher>();
    auto& ball = world.createObject("Ball");
    ball.transform().setPosition({0, 1.5f, 0});
    ball.AddComponent<SphereCollider>();
    auto& rb = ball.AddComponent<Rigidbody>();
    auto& bt = ball.AddComponent<Toucher>();
    // The ground's top is at y 0 and the ball's lowest point at y 1, so it falls 1 m: about 0.45
    // s, reaching sqrt(2 * 9.81 * 1) = 4.43 m/s. The rest of the time lets it settle.
    world.advance(1.5);
    ASSERT_FALSE(bt.seen.empty());
    EXPECT_EQ(bt.seen.front(), "hit Ground");
    EXPECT_EQ(gt.seen.front(), "hit Ball");
    EXPECT_NEAR(bt.lastNormal.y, 1, 1e-3) << "the ground pushes the ball up";
    EXPECT_NEAR(gt.lastNormal.y, -1, 1e-3);
    EXPECT_NEAR(bt.firstSpeed, 4.4f, 0.3f) << "it fell a metre";
    EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.05f) << "resting on the ground";
    EXPECT_NEAR(rb.velocity.y, 0, 0.05f);
}

TEST(PhysicsEvents, AHeldVelocityDrivesASolidBodyThatWallsStop) {
    World world;
    auto& wall = world.createObject("Wall");
    wall.transform().setPosition({0, 0, 10});
    wall.AddComponent<BoxCollider>().setSize({20, 4, 1});
    auto& car = world.createObject("Car");
    car.transform().setEulerAngles({0, 20, 0});
    car.AddComponent<BoxCollider>().setSize({2, 1, 4});
    auto& rb = car.AddComponent<Rigidbody>();  // with gravity, which the hold overrides
    auto& seen = car.AddComponent<Toucher>();
    world.frame();
    // Kept to compare with after the hit, as the wall meets a corner and would turn a free body.
    const Quat turn = car.transform().rotation();
    world.physics().holdVelocity(rb, Vec3{0, 0, 5});
    world.advance(0.5);
    // In free space: on course and at the held velocity, to the bit.
    EXPECT_EQ(rb.velocity, Vec3(0, 0, 5));
    EXPECT_EQ(car.transform().position().x, 0);
    EXPECT_EQ(car.transform().position().y, 0);
    EXPECT_TRUE(seen.seen.empty());
    // Its nose corner reaches the wall's face (z 9.5) at about 1.5 s: it is
    // stopped there, the hit reported at the speed it was driven at, and its
    // turn is still the one it was given.
    world.advance(2);
    // One hit only, although the car is driven against the wall for about another second.
    EXPECT_EQ(seen.seen, (std::vector<std::string>{"hit Wall"}));
    EXPECT_NEAR(seen.firstSpeed, 5, 1e-4);
    // Half the length is 2 and half the width 1, so turned by 20 degrees the corner reaches 2 *
    // cos 20 + sin 20 = 2.22 ahead of the centre, which stops near z 7.28.
    EXPECT_NEAR(car.transform().position().z, 9.5f - (2 * std::cos(glm::radians(20.f)) + std::sin(glm::radians(20.f))),
                0.05f);
    EXPECT_LT(std::abs(rb.velocity.z), 0.5f) << "the wall takes its speed";
    EXPECT_LT(math::angleBetween(car.transform().rotation(), turn), 1e-3);
    // Let go, it is a body like any other again: it falls.
    world.physics().holdVelocity(rb, std::nullopt);
    world.advance(0.5);
    // Half a second of free fall gives about -4.9 m/s, well past the bound.
    EXPECT_LT(rb.velocity.y, -3);
}

// Still colliders are looked at only when something tells the physics of a
// change: each way a volume can change must reach it.
struct StillVolume : ::testing::Test {
    // The members are built in this order and use the ones before them: the objects need the
    // world, the volume its holder, and the components their object.
    World world;
    GameObject& holder = world.createObject("Holder");
    GameObject& volume = world.createObject("Volume", &holder.transform());
    BoxCollider& box = volume.AddComponent<BoxCollider>();
    Toucher& seen = volume.AddComponent<Toucher>();
    GameObject& car = world.createObject("Car");
    void SetUp() override {
        box.setIsTrigger(true);
        volume.transform().setLocalPosition({20, 0, 0});
        car.AddComponent<BoxCollider>();
        car.AddComponent<Rigidbody>().useGravity = false;
        // Lets the physics take in the volume at x 20, clear of the car at the origin, so that
        // each test starts apart with nothing noted.
        world.runFrames(3);
        ASSERT_TRUE(seen.seen.empty());
    }
    // Runs the frames and hands over what was seen, leaving the list empty, so each check covers
    // only the events since the one before.
    std::vector<std::string> after(int frames = 3) {
        world.runFrames(frames);
        return std::exchange(seen.seen, {});
    }
};

TEST_F(StillVolume, FollowsItsOwnTransformAndItsParents) {
    volume.transform().setPosition({0, 0, 0});
    EXPECT_EQ(after(), (std::vector<std::string>{"enter Car"}));
    // Only the holder moves. The volume keeps its local place and is carried up to y 30, so the
    // parent's change must reach the child's collider.
    holder.transform().setPosition({0, 30, 0});
    EXPECT_EQ(after(), (std::vector<std::string>{"exit Car"}));
    // Re-parented under the car itself: it comes along wherever the car goes.
    volume.transform().SetParent(&car.transform(), false);
    volume.transform().setLocalPosition({0, 0, 0});
    EXPECT_EQ(after(), (std::vector<std::string>{"enter Car"}));
    car.transform().setPosition({0, 0, 40});
    world.runFrames(3);
    EXPECT_NEAR(world.physics().Raycast({0, 10, 40}, {0, -1, 0}, 20, ~0u, true)->point.y, 0.5f, 1e-3)
        << "a ray finds the volume where the car took it";
}

TEST_F(StillVolume, ItsSettingsTakeEffectAtTheNextStep) {
    // Centred at x 20, a width of 42 spans -1 to 41 and so covers the origin.
    box.setSize({42, 1, 1});  // reaches the car at the origin
    EXPECT_EQ(after(), (std::vector<std::string>{"enter Car"}));
    // Moves the centre to x 50, so the box spans 29 to 71. The centre of -20 further down brings
    // it back to 0, and it spans -21 to 21.
    box.setCenter({30, 0, 0});  // out of reach again
    EXPECT_EQ(after(), (std::vector<std::string>{"exit Car"}));
    box.setCenter({-20, 0, 0});
    EXPECT_EQ(after(), (std::vector<std::string>{"enter Car"}));
    box.setEnabled(false);
    EXPECT_EQ(after(), (std::vector<std::string>{"exit Car"}));
    box.setEnabled(true);
    // Set before a frame runs, so the physics never sees the box enabled as a volume and only the
    // hit is reported, with no entry before it.
    box.setIsTrigger(false);  // now a solid wall the car rests inside: a collision, no volume
    EXPECT_EQ(after(), (std::vector<std::string>{"hit Car"}));
}

TEST(PhysicsEvents, RaycastsFindCollidersByLayer) {
    World world;
    auto& wall = world.createObject("Wall");
    wall.transform().setPosition({0, 0, 5});
    wall.setLayer(world.physics().layer("Walls"));
    wall.AddComponent<BoxCollider>();
    world.frame();
    auto hit = world.physics().Raycast({0, 0, 0}, {0, 0, 1}, 100);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject, &wall);
    // The wall's centre is at z 5 and its near face half a unit closer.
    EXPECT_NEAR(hit->distance, 4.5f, 1e-3);
    // The same ray with a mask of Default alone misses, as the wall is on the Walls layer.
    EXPECT_FALSE(world.physics().Raycast({0, 0, 0}, {0, 0, 1}, 100, LayerMask::GetMask({"Default"})));
}

}  // namespace
}  // namespace zandori
