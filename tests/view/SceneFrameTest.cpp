/*
 * Builds small worlds and checks the SceneFrame that buildSceneFrame derives from them: camera
 * matrices, items to draw, shadow blobs, fog and detail. The fixture supplies a tagged camera and
 * a shape helper; a test adds objects, sets materials or render settings, then inspects the
 * frame's lists. A frame pictures the world at the moment of the call, so a test that changes a
 * colour or a setting builds another before it looks again.
 */
#include <gtest/gtest.h>

#include "engine/World.hpp"
#include "engine/scene/Camera.hpp"
#include "engine/scene/Light.hpp"
#include "engine/scene/Renderer.hpp"
#include "view/SceneFrame.hpp"
#include "engine/Physics.hpp"
#include "packages/vehicle/VehicleController.hpp"
#include "view/Overlay.hpp"

namespace zandori::view {
namespace {

struct SceneFrameTest : ::testing::Test {
    World world;
    GameObject& camera = world.createObject("Main Camera");
    void SetUp() override {
        camera.setTag("MainCamera");
        camera.AddComponent<Camera>();
        camera.transform().setPosition({0, 5, -10});
        camera.transform().setEulerAngles({15, 0, 0});
    }
    Renderer& shape(const char* name, MeshShape mesh, Vec3 at) {
        auto& o = world.createObject(name);
        o.transform().setPosition(at);
        auto& r = o.AddComponent<Renderer>();
        r.mesh = mesh;
        return r;
    }
    // Where a world point lands on the screen, -1..1 each way.
    static Vec3 onScreen(const SceneFrame& f, Vec3 p) {
        // A point behind the camera gets a negative w, and the division then throws its depth past
        // 1 instead of folding it into view.
        const glm::vec4 c = f.projection * f.view * glm::vec4(p, 1);
        return Vec3(c) / c.w;
    }
};

TEST_F(SceneFrameTest, TheCameraSeesAlongItsForwardWithRightOnTheRight) {
    shape("Ahead", MeshShape::Box, {0, 0.5f, 0});
    const SceneFrame f = buildSceneFrame(world, 16.f / 9);
    ASSERT_TRUE(f.hasCamera);
    // The camera is 10 back and 4.5 above this point, so it lies atan(4.5 / 10), about 24 degrees,
    // below the horizontal. With the 15 degree tilt that leaves about 9 degrees below the line of
    // sight: under the middle, yet on the screen.
    const Vec3 ahead = onScreen(f, {0, 0.5f, 0});
    EXPECT_NEAR(ahead.x, 0, 1e-4);
    EXPECT_LT(ahead.y, 0) << "below the camera, tipped down 15 degrees: low on the screen";
    EXPECT_GT(ahead.y, -1);
    EXPECT_GT(ahead.z, -1);
    EXPECT_LT(ahead.z, 1);
    EXPECT_GT(onScreen(f, {3, 0.5f, 0}).x, 0.1f) << "+x is the screen's right";
    EXPECT_GT(std::abs(onScreen(f, {0, 0.5f, -20}).z), 1) << "behind the camera is clipped";
}

TEST_F(SceneFrameTest, OnlyShownRenderersWithAShapeAreDrawn) {
    shape("Shown", MeshShape::Sphere, {0, 0, 10});
    shape("Off", MeshShape::Box, {0, 0, 10}).setEnabled(false);
    shape("Nothing", MeshShape::None, {0, 0, 10});
    auto& hidden = world.createObject("Hidden");
    // This renderer stays enabled itself, so only its inactive parent can keep it out of the
    // frame.
    shape("Inside", MeshShape::Box, {0, 0, 10}).transform().SetParent(&hidden.transform());
    hidden.SetActive(false);
    const SceneFrame f = buildSceneFrame(world, 1);
    ASSERT_EQ(f.items.size(), 1u);
    EXPECT_EQ(f.items[0].shape, MeshShape::Sphere);
    EXPECT_EQ(f.items[0].color, Color::white()) << "no material: white";
}

TEST_F(SceneFrameTest, ACarIsPaintedFromItsMaterialsAndCastsAShadowWhenShadowsAreOn) {
    Material& paint = world.materials().getOrCreate("Paint");
    Renderer& car = shape("Car", MeshShape::Car, {0, 0.7f, 0});
    car.meshSize = {2, 1.4f, 4.2f};
    car.materials = {&paint};
    // Set after the renderer got its pointer to the material: the colour counts when the frame is
    // built, not when the material is assigned.
    paint.color = {0.1f, 0.3f, 0.9f, 1};
    SceneFrame f = buildSceneFrame(world, 1);
    size_t painted = 0, tyres = 0;
    for (const DrawItem& it : f.items) {
        painted += it.color == paint.color;
        tyres += it.color == tyreColor();
    }
    EXPECT_EQ(painted, 2u) << "body and cabin take the one material";
    EXPECT_EQ(tyres, 4u);
    ASSERT_EQ(f.blobs.size(), 1u);
    // The matrix applied to the origin gives the blob's centre. The car's middle is at 0.7, half
    // its height of 1.4, so its underside is at y = 0 and the blob lies just above that.
    const Vec3 under = Vec3(f.blobs[0] * glm::vec4(0, 0, 0, 1));
    EXPECT_NEAR(under.y, 0.03f, 1e-4) << "on the ground under the car";

    // The garage repaints the shared material: the next frame shows it.
    paint.color = {0.95f, 0.75f, 0.1f, 1};
    world.render().shadows = ShadowQuality::Disable;
    f = buildSceneFrame(world, 1);
    EXPECT_EQ(f.items[0].color, paint.color);
    EXPECT_TRUE(f.blobs.empty());
}

TEST_F(SceneFrameTest, ASeeThroughCarIsSeeThroughWheelsAndAllAndCastsNoShadow) {
    Material& paint = world.materials().getOrCreate("Ghost");
    paint.color = {0.85f, 0.1f, 0.1f, 0.35f};
    Renderer& car = shape("Ghost", MeshShape::Car, {0, 0.7f, 0});
    car.meshSize = {2, 1.4f, 4.2f};
    car.materials = {&paint};
    const SceneFrame f = buildSceneFrame(world, 1);
    ASSERT_FALSE(f.items.empty());
    for (const DrawItem& it : f.items) EXPECT_FLOAT_EQ(it.color.a, 0.35f);
    EXPECT_TRUE(f.blobs.empty());
}

TEST_F(SceneFrameTest, LowQualitySeesLessFarAndLeavesOutWhatIsBeyond) {
    // Seen from the camera at z = -10 the boxes are 110 and 410 ahead; only the quality level
    // changes between the two frames.
    shape("Near", MeshShape::Box, {0, 0, 100});
    shape("Far", MeshShape::Box, {0, 0, 400});
    world.render().qualityLevel = 4;
    EXPECT_EQ(buildSceneFrame(world, 1).items.size(), 2u);
    world.render().qualityLevel = 1;
    const SceneFrame low = buildSceneFrame(world, 1);
    EXPECT_EQ(low.items.size(), 1u);
    EXPECT_LT(low.fogEnd, 400);
    EXPECT_LT(low.detail, 2);
}

TEST_F(SceneFrameTest, ADrivenCarHasItsWheelsWhereItsVehicleHasThem) {
    auto& car = world.createObject("Car");
    car.setTag("Player");
    car.transform().setPosition({0, 1, 0});
    car.AddComponent<Rigidbody>().mass = 1000;
    car.AddComponent<BoxCollider>().setSize({2, 1, 4});
    auto& drive = car.AddComponent<vehicle::VehicleController>();
    auto& body = world.createObject("Body", &car.transform()).AddComponent<Renderer>();
    body.mesh = MeshShape::Car;
    body.meshSize = {2, 1, 4};
    world.frame();
    const SceneFrame f = buildSceneFrame(world, 1);
    // Tyres are picked out by colour and compared by index, so they must be drawn in the order of
    // the controller's wheels.
    std::vector<Vec3> tyres;
    for (const DrawItem& it : f.items)
        if (it.color == tyreColor()) tyres.push_back(Vec3(it.model * glm::vec4(0, 0, 0, 1)));
    ASSERT_EQ(tyres.size(), drive.wheelCount());
    for (size_t i = 0; i < tyres.size(); ++i)
        EXPECT_LT(glm::length(tyres[i] - drive.wheelPose(i).position), 1e-4) << "wheel " << i;

    // Written after the last world.frame(), so no step of the world can replace the values before
    // the overlay reads them.
    drive.speed = 42;
    drive.isDrifting = true;
    bool shown = false;
    for (const auto& line : overlayLines(world, {}, 0)) shown = shown || line == "speed 42 km/h, drifting";
    EXPECT_TRUE(shown) << "the overlay reads the player's vehicle";
}

// A plain TEST with its own world, since the fixture would add a camera.
TEST(SceneFrame, WithoutACameraThereIsOnlySky) {
    World world;
    world.createObject("Box").AddComponent<Renderer>();
    const SceneFrame f = buildSceneFrame(world, 1);
    EXPECT_FALSE(f.hasCamera);
    EXPECT_TRUE(f.items.empty());
}

}  // namespace
}  // namespace zandori::view
