/*
 * Drives camera behaviours, mostly through small scenes built from JSON strings, and checks poses,
 * clock scale and log lines after whole frames. A fixture or the test itself places the objects,
 * then feeds input or moves something, runs frames and reads transforms or component fields. The
 * number of frames matters, because smoothing and orbit steps build up from one to the next. The
 * clock's time scale is shared world state that the slow-motion behaviours write, so tests set it
 * after loading and before the frame that should find it.
 */
#include <cmath>

#include "engine/Physics.hpp"
#include "game/GameTestSupport.hpp"
#include "game/cameras/CameraAutoRotate.hpp"
#include "game/cameras/CameraCabin.hpp"
#include "game/cameras/CameraLookAtPlayer.hpp"
#include "game/cameras/camerarotation.hpp"

namespace zandori::game {
namespace {

// Expected orbit angles are degrees per second times this step, so they hold while one
// world.frame() advances 1/60 s.
constexpr float kDt = 1.f / 60;

using testing::headingOf;

// --- the cabin view ----------------------------------------------------------

class Cabin : public testing::GameTest {
protected:
    // Rig and Pivot are separate because the yaw lands on the parent and the tilt on the pivot
    // itself.
    void load(bool withCamera = true) {
        loadScene("Cabin", std::string(R"({"objects": [)") +
                               (withCamera ? R"({"name": "Cam", "tag": "MainCamera", "components": [{"type": "Camera"}]},)"
                                           : "") +
                               R"({"name": "Car", "position": [5, 0, 0], "children": [
               {"name": "Rig", "position": [0, 1, 0], "children": [
                  {"name": "Pivot", "position": [0, 0.2, 0.3], "components": [{"type": "CameraCabin"}]}]}]}]})");
    }
    CameraCabin& cabin() { return component<CameraCabin>("Car/Rig/Pivot"); }
};

TEST_F(Cabin, TheLookInputIsSmoothedThenAccumulated) {
    load();
    world.input().setAxis("Mouse X", 1);
    world.frame();
    // smoothing 3: the change moves a third of the way to 3 each frame.
    EXPECT_NEAR(cabin().smoothV.x, 1, 1e-5);
    EXPECT_NEAR(cabin().mouseLook.x, 1, 1e-5);
    world.frame();
    // The second frame closes a third of the remaining gap, (3 - 1) / 3 = 2/3, giving 1.667.
    // mouseLook adds each smoothed value to its total: 1 + 1.667 = 2.667.
    EXPECT_NEAR(cabin().smoothV.x, 1 + 2.f / 3, 1e-5);
    EXPECT_NEAR(cabin().mouseLook.x, 2 + 2.f / 3, 1e-5);
}

TEST_F(Cabin, HeldInputStopsAtTheLimits) {
    struct Case {
        float dx, dy;
        Vec2 look;          // where mouseLook ends
        float rigHeading;   // the parent's turn
        bool viewUp;        // the pivot tilts up (else down or level)
    };
    // The limits are lopsided: 60 degrees to either side, 15 up and 5 down. 120 frames of held
    // input reach them, so mouseLook ends on the limit itself.
    for (const Case c : {Case{5, 0, {60, 0}, 60, false}, Case{-5, 0, {-60, 0}, -60, false},
                         Case{0, 5, {0, 15}, 0, true}, Case{0, -5, {0, -5}, 0, false}}) {
        SCOPED_TRACE(::testing::Message() << c.dx << "," << c.dy);
        load();
        world.input().setAxis("Mouse X", c.dx);
        world.input().setAxis("Mouse Y", c.dy);
        world.runFrames(120);
        EXPECT_NEAR(cabin().mouseLook.x, c.look.x, 1e-4);
        EXPECT_NEAR(cabin().mouseLook.y, c.look.y, 1e-4);
        EXPECT_NEAR(headingOf(object("Car/Rig").transform()), c.rigHeading, 1e-3);
        // mouseLook.y 15 is a turn of -15 degrees about the right axis: the view rises.
        const Quat expected = math::angleAxis(-c.look.y, math::right);
        // The local rotation must hold the tilt alone; yaw leaking into the pivot would turn the
        // view twice, as the parent already carries it.
        EXPECT_LT(math::angleBetween(object("Car/Rig/Pivot").transform().localRotation(), expected), 1e-2);
        EXPECT_EQ(object("Car/Rig/Pivot").transform().forward().y > 0.01f, c.viewUp);
    }
}

TEST_F(Cabin, TheMainCameraTakesThePivotsPose) {
    load();
    world.input().setAxis("Mouse X", 2);
    world.input().setAxis("Mouse Y", 1);
    world.runFrames(5);
    const Transform& pivot = object("Car/Rig/Pivot").transform();
    const Transform& cam = object("Cam").transform();
    // World poses are compared because Cam is a root object while the pivot sits two levels under
    // a car at x = 5.
    EXPECT_LT(glm::length(cam.position() - pivot.position()), 1e-5);
    EXPECT_LT(math::angleBetween(cam.rotation(), pivot.rotation()), 1e-2);
}

TEST_F(Cabin, WithoutAMainCameraItOnlyAsksForOneEachFrame) {
    load(false);
    world.input().setAxis("Mouse X", 3);
    world.runFrames(3);
    EXPECT_EQ(world.log().count("tag a camera \"MainCamera\""), 3u);
    // The axis is held at 3 throughout, so a zero mouseLook shows that the input is not
    // accumulated while the camera is missing.
    EXPECT_EQ(cabin().mouseLook, Vec2(0, 0));
    EXPECT_EQ(object("Car/Rig").transform().localRotation(), Quat(1, 0, 0, 0));
}

// --- the showcase orbit ----------------------------------------------------------

TEST(CameraAutoRotateClamp, WrapsOneTurnThenClamps) {
    struct Case {
        float angle, min, max, want;
    };
    // One turn is added below 0 or taken off above 360, and the clamp follows. So -30 in 10..90
    // becomes 330 and ends at 90, not at the nearer 10, and -400 becomes -40 and ends at 0.
    // Exactly 360 is not wrapped.
    for (const Case c : {Case{-10, 0, 360, 350}, Case{370, 0, 360, 10}, Case{360, 0, 360, 360},
                         Case{720, 0, 360, 360},  // one turn only, then clamped
                         Case{-400, 0, 360, 0}, Case{400, 0, 90, 40}, Case{200, 0, 90, 90},
                         Case{-30, 10, 90, 90}, Case{5, 10, 90, 10}, Case{45, 0, 0, 0},
                         Case{45, 50, 20, 50}}) {  // crossed limits: the minimum wins
        SCOPED_TRACE(::testing::Message() << c.angle << " in " << c.min << ".." << c.max);
        EXPECT_FLOAT_EQ(CameraAutoRotate::ClampAngle(c.angle, c.min, c.max), c.want);
    }
}

class Orbit : public testing::GameTest {
protected:
    // cameraPose is spliced in as bare members, while fields follows the target member and so must
    // be empty or start with a comma.
    void load(const std::string& fields, const std::string& cameraPose) {
        loadScene("Orbit", R"({"objects": [
          {"name": "Car", "position": [10, 0, 20]},
          {"name": "Cam", )" + cameraPose + R"(, "components": [{"type": "CameraAutoRotate", "target": "Car")" +
                               fields + R"(}]}]})");
    }
    Transform& cam() { return object("Cam").transform(); }
};

TEST_F(Orbit, TurnsTheOffsetByTheWholeYawAndLooksAtTheTarget) {
    load("", R"("position": [10, 2, 10])");
    world.frame();
    const float a1 = 20 * kDt;
    // The offset from the target is (10, 2, 10) - (10, 0, 20) = (0, 2, -10). It is turned by 20 /
    // 60 = 0.333 degrees about the up axis and added back to the target.
    const Vec3 want1 = Vec3{10, 0, 20} + math::angleAxis(a1, math::up) * Vec3{0, 2, -10};
    EXPECT_LT(glm::length(cam().position() - want1), 1e-3);
    EXPECT_NEAR(headingOf(cam()), a1, 1e-2);
    // The next frame turns the offset by yaw + step, not by the step alone.
    world.frame();
    const float a2 = a1 + 20 * kDt;
    // The yaw has grown to 0.667 degrees and is applied to an offset already turned by 0.333, so
    // the camera stands 1 degree round after two frames.
    const Vec3 want2 = Vec3{10, 0, 20} + math::angleAxis(a1 + a2, math::up) * Vec3{0, 2, -10};
    EXPECT_LT(glm::length(cam().position() - want2), 1e-3);
    EXPECT_LT(std::abs(glm::length(cam().position() - Vec3{10, 2, 20}) - 10), 1e-3) << "stays on its circle";
}

TEST_F(Orbit, LimitsOfZeroHoldItStillAndOnlyTurnItToTheTarget) {
    load(R"(, "minRotationAngle": 0, "maxRotationAngle": 0)", R"("position": [30, 5, 0], "rotation": [0, 200, 0])");
    world.runFrames(30);
    // A yaw clamped to 0 turns the offset by nothing. The starting turn of 200 degrees faces away
    // from the car, so the second check needs the look-at step.
    EXPECT_LT(glm::length(cam().position() - Vec3{30, 5, 0}), 1e-4);
    const Vec3 toTarget = glm::normalize(Vec3{10, 0, 20} - Vec3{30, 5, 0});
    EXPECT_GT(glm::dot(cam().forward(), toTarget), 0.9999f);
}

TEST_F(Orbit, PausedTimeStillSnapsToTheLimits) {
    // A yaw outside the limits is clamped even when no time passes.
    load(R"(, "minRotationAngle": 0, "maxRotationAngle": 0)", R"("position": [10, 0, 10])");
    world.clocks().timeScale = 0;
    world.runFrames(3);
    EXPECT_LT(glm::length(cam().position() - Vec3{10, 0, 10}), 1e-4);
}

TEST_F(Orbit, WithoutATargetItWarnsEachFrameAndStays) {
    loadScene("Orbit", R"({"objects": [{"name": "Cam", "position": [1, 2, 3], "components": [
        {"type": "CameraAutoRotate"}]}]})");
    world.runFrames(4);
    EXPECT_EQ(world.log().count("Camera target is not set!"), 4u);
    EXPECT_EQ(cam().position(), Vec3(1, 2, 3));
}

// --- the slow-motion watcher ---------------------------------------------------

class Watcher : public testing::GameTest {
protected:
    void load(const std::string& fields = "", bool withPlayer = true, bool watcherActive = true) {
        loadScene("Watch", std::string(R"({"objects": [)") +
                               (withPlayer ? R"({"name": "Car", "tag": "Player", "position": [20, 0, 0]},)" : "") +
                               R"({"name": "Cam", "active": )" + (watcherActive ? "true" : "false") +
                               R"(, "components": [{"type": "CameraLookAtPlayer")" + fields + "}]}]}");
    }
};

TEST_F(Watcher, SlowsTimeFromTheScaleItFoundAndWatchesThePlayer) {
    struct Case {
        float found, amount, want;
    };
    // A found scale of 1 gives 0.5 whatever the amount. The other rows follow found * (1 -
    // amount): 0.8 * 0.5 = 0.4, 0.5 * 0 = 0, and 0.2 * (1 - 2) = -0.2, which is held at 0.
    for (const Case c : {Case{1, 0.5f, 0.5f}, Case{1, 0.2f, 0.5f}, Case{0.8f, 0.5f, 0.4f}, Case{0.5f, 1, 0},
                         Case{1, 2, 0.5f}, Case{0.2f, 2, 0}}) {  // below 0 the engine holds it at 0
        SCOPED_TRACE(::testing::Message() << c.found << " x " << c.amount);
        load(R"(, "slowMoAmount": )" + std::to_string(c.amount));
        world.clocks().timeScale = c.found;  // what it finds before its first frame
        world.runFrames(2);
        EXPECT_NEAR(world.clocks().timeScale, c.want, 1e-5);
        // The second frame must not record the slowed scale as the original.
        EXPECT_NEAR(component<CameraLookAtPlayer>("Cam").originalTimeScale, c.found, 1e-6);
        EXPECT_GT(object("Cam").transform().forward().x, 0.9999f);
    }
}

TEST_F(Watcher, SwitchingItOffGivesBackTheScaleFoundBeforeItsFirstFrame) {
    load();
    world.clocks().timeScale = 0.8f;
    world.frame();
    world.clocks().timeScale = 0.1f;  // someone else meanwhile
    object("Cam").SetActive(false);
    // The recorded 0.8 is written back as it stands, so the 0.1 set in between is lost.
    EXPECT_FLOAT_EQ(world.clocks().timeScale, 0.8f);
}

TEST_F(Watcher, WithoutAPlayerItWarnsOnceAndNeverTouchesTime) {
    load("", false);
    world.runFrames(5);
    EXPECT_EQ(world.log().count("player object not found"), 1u);
    EXPECT_FLOAT_EQ(world.clocks().timeScale, 1);
    // With no player no scale was recorded, so switching off must not write one. Setting 0.3 first
    // makes such a write visible.
    world.clocks().timeScale = 0.3f;
    object("Cam").SetActive(false);
    EXPECT_FLOAT_EQ(world.clocks().timeScale, 0.3f);
    EXPECT_EQ(object("Cam").transform().rotation(), Quat(1, 0, 0, 0));
}

TEST_F(Watcher, OneSwitchedOffBeforeItsFirstFrameLeavesTimeAlone) {
    load("", true, true);
    object("Cam").SetActive(false);  // created and activated, never started
    // Nothing has been recorded before the first frame, so giving a scale back here would put an
    // unset value on the clock.
    EXPECT_FLOAT_EQ(world.clocks().timeScale, 1);
    world.runFrames(2);
    EXPECT_FLOAT_EQ(world.clocks().timeScale, 1);
}

// --- the rotation lock -------------------------------------------------------------

TEST_F(Orbit, FreezeCameraRotationHoldsTheWorldRotationItStartedWith) {
    loadScene("Freeze", R"({"objects": [{"name": "Car", "rotation": [0, 30, 0], "components": [
        {"type": "AutoRotator", "rotationAxis": [0, 0, 1], "rotationSpeed": 90}],
        "children": [{"name": "Cam", "position": [0, 2, -5], "components": [{"type": "FreezeCameraRotation"}]}]}]})");
    const Quat start = object("Car/Cam").transform().rotation();
    // 30 frames are half a second, so 90 degrees per second turns the car by about 45, above the
    // 40 asked for. The child would turn with its parent if its world rotation were not held.
    world.runFrames(30);
    EXPECT_GT(math::angleBetween(object("Car").transform().rotation(), math::fromEuler({0, 30, 0})), 40);
    EXPECT_LT(math::angleBetween(object("Car/Cam").transform().rotation(), start), 0.1);
}

// --- the slow-motion volume ----------------------------------------------------------

class SlowVolume : public testing::GameTest {
protected:
    void SetUp() override {
        // The trigger box reaches 5 units from the origin, so both cars start well outside it at
        // 50. They have the same body and collider and differ in tag, Player against Car.
        loadScene("Volume", R"({"objects": [
          {"name": "Volume", "components": [{"type": "BoxCollider", "isTrigger": true, "size": [10, 10, 10]},
             {"type": "camerarotation", "enableObject": "ReplayCam"}]},
          {"name": "ReplayCam", "active": false},
          {"name": "Car", "tag": "Player", "position": [0, 0, 50], "components": [
             {"type": "Rigidbody", "useGravity": false}, {"type": "BoxCollider"}]},
          {"name": "Truck", "tag": "Car", "position": [0, 0, -50], "components": [
             {"type": "Rigidbody", "useGravity": false}, {"type": "BoxCollider"}]}]})");
        world.frame();
    }
    void place(const std::string& name, Vec3 p) {
        // The jump in position is noticed once physics has stepped, so frames must run before a
        // result is read.
        object(name).transform().setPosition(p);
        world.runFrames(3);
    }
};

TEST_F(SlowVolume, ThePlayerInsideSwitchesTheCameraOnAtHalfSpeed) {
    place("Car", {0, 0, 0});
    EXPECT_TRUE(active("ReplayCam"));
    EXPECT_FLOAT_EQ(world.clocks().timeScale, 0.5f);
    place("Car", {0, 0, 50});
    EXPECT_FALSE(active("ReplayCam"));
    EXPECT_FLOAT_EQ(world.clocks().timeScale, 1);
}

TEST_F(SlowVolume, OtherCarsAreIgnored) {
    place("Truck", {0, 0, 0});
    EXPECT_FALSE(active("ReplayCam"));
    EXPECT_FLOAT_EQ(world.clocks().timeScale, 1);
}

TEST_F(SlowVolume, AnEntryDuringAPauseEndsThePauseAndTheExitRunsAtFullSpeed) {
    auto& volume = component<camerarotation>("Volume");
    auto& car = *object("Car").GetComponent<Collider>();
    world.clocks().timeScale = 0;
    // The handlers are called directly, because the clock has to stand still at the moment of
    // entry.
    volume.OnTriggerEnter(car);
    EXPECT_FLOAT_EQ(world.clocks().timeScale, 0.5f);
    EXPECT_TRUE(active("ReplayCam"));
    // Entry sets 0.5 and exit sets 1 as fixed values, so neither this 0.2 nor the earlier pause
    // comes back.
    world.clocks().timeScale = 0.2f;
    volume.OnTriggerExit(car);
    EXPECT_FLOAT_EQ(world.clocks().timeScale, 1);
    EXPECT_FALSE(active("ReplayCam"));
}

}  // namespace
}  // namespace zandori::game
