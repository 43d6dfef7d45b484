/*
 * Checks where a VehicleCamera places itself and which way it looks as its target moves. A test
 * picks a target by SetTarget, by a reflected call or by followPlayer, runs world frames and then
 * reads the pose of the object Cam. The scenes set TPSSmoothing to 0, so a single frame is enough
 * to reach the exact goal; the gliding test raises it first.
 */
#include "game/GameTestSupport.hpp"
#include "packages/vehicle/VehicleCamera.hpp"

namespace zandori::vehicle {
namespace {

class CameraTest : public game::testing::GameTest {
protected:
    CameraTest() {
        loadScene("Cam", R"({"objects": [
          {"name": "Car", "position": [10, 0, 5], "rotation": [0, 90, 0]},
          {"name": "Other", "position": [-20, 0, 0]},
          {"name": "Cam", "position": [0, 10, 0], "components": [
             {"type": "VehicleCamera", "TPSHeight": 2, "TPSDistance": 5, "TPSSmoothing": 0}]}
        ]})");
    }
    VehicleCamera& cam() { return component<VehicleCamera>("Cam"); }
    Transform& camPose() { return object("Cam").transform(); }
    static void expectNear(Vec3 got, Vec3 want, float tol = 1e-3f) {
        EXPECT_LT(glm::distance(got, want), tol) << got.x << " " << got.y << " " << got.z;
    }
};

TEST_F(CameraTest, WithoutATargetItStaysPut) {
    world.runFrames(3);
    expectNear(camPose().position(), {0, 10, 0});
}

TEST_F(CameraTest, FollowsFromBehindAtHeightAndDistanceLookingAtTheCar) {
    cam().SetTarget(object("Car"));
    world.frame();
    // The car faces +x, so behind it is -x.
    expectNear(camPose().position(), {5, 2, 5});
    // From (5, 2, 5) the direction (5, -1, 0) leads to (10, 1, 5), so the camera aims 1 above the
    // car's position rather than at the position itself.
    expectNear(camPose().forward(), glm::normalize(Vec3{5, -1, 0}));
    object("Car").transform().setPosition({30, 0, 5});
    world.frame();
    expectNear(camPose().position(), {25, 2, 5});
}

TEST_F(CameraTest, SmoothingGlidesAfterTheCar) {
    cam().TPSSmoothing = 2;
    cam().SetTarget(object("Car"));  // a new target is taken at once
    expectNear(camPose().position(), {5, 2, 5});
    object("Car").transform().setPosition({30, 0, 5});
    world.frame();
    const float x = camPose().position().x;
    // One frame must leave the camera strictly between its old x of 5 and its goal of 30 - 5 = 25:
    // it has started to move but has not jumped.
    EXPECT_GT(x, 5.f);
    EXPECT_LT(x, 25.f);
    world.advance(10);
    expectNear(camPose().position(), {25, 2, 5}, 0.01f);
}

TEST_F(CameraTest, FixedModeStaysWhereItIsAndKeepsLooking) {
    cam().SetTarget(object("Car"));
    world.frame();
    cam().ChangeCamera(VehicleCamera::kFixed);
    object("Car").transform().setPosition({5, 0, 20});
    world.runFrames(2);
    // Following would have moved the camera to (0, 2, 20). The aim point is now (5, 1, 20), which
    // seen from (5, 2, 5) gives (0, -1, 15).
    expectNear(camPose().position(), {5, 2, 5});
    expectNear(camPose().forward(), glm::normalize(Vec3{0, -1, 15}));
}

TEST_F(CameraTest, SceneWiringTakesAnObjectPathAndRefusesUnknownModes) {
    const MethodInfo* set = TypeRegistry::instance().find("VehicleCamera")->findMethod("SetTarget");
    ASSERT_NE(set, nullptr);
    // Calls SetTarget through its reflected MethodInfo with a boxed object reference, so argument
    // conversion is tested as well as the setter.
    world.call(cam(), *set, Arg{Ref<GameObject>(object("Other"))});
    EXPECT_EQ(cam().target.get(), &object("Other"));
    cam().ChangeCamera(7);
    EXPECT_EQ(cam().cameraMode, VehicleCamera::kThirdPerson);
    EXPECT_TRUE(world.log().contains("Cam (VehicleCamera): there is no camera mode 7"));
}

TEST_F(CameraTest, FollowingThePlayerTakesTheCarThatIsShown) {
    loadScene("Cars", R"({"objects": [
      {"name": "A", "tag": "Player", "active": false, "position": [0, 0, 0], "components": [{"type": "Rigidbody", "useGravity": false}, {"type": "VehicleController"}]},
      {"name": "B", "tag": "Player", "position": [50, 0, 0], "components": [{"type": "Rigidbody", "useGravity": false}, {"type": "VehicleController"}]},
      {"name": "Cam", "components": [{"type": "VehicleCamera", "followPlayer": true, "TPSSmoothing": 0}]}
    ]})");
    world.frame();
    // A comes first in the scene and has the same tag, but it is inactive, so B is taken. Swapping
    // the two must change the target within one frame.
    EXPECT_EQ(cam().target.get(), &object("B"));
    object("B").SetActive(false);
    object("A").SetActive(true);
    world.frame();
    EXPECT_EQ(cam().target.get(), &object("A"));
    // This scene gives no height or distance, so the defaults of 2.5 and 6 show here. A has no
    // rotation and faces +z, which puts behind at -z.
    expectNear(camPose().position(), {0, 2.5f, -6});
}

}  // namespace
}  // namespace zandori::vehicle
