/*
 * Checks scene effects in small scenes loaded from JSON: lightning that steps a light's intensity,
 * a trigger box that hides the rain while the player's car is inside, and flares that take their
 * values from a light or another flare. Tests advance frames or move objects and read the
 * components back; some rain tests call the trigger callbacks directly to fix the order of enters
 * and exits. Faulty scene data is expected to end up in the log.
 */
#include "engine/Physics.hpp"
#include "engine/scene/LensFlare.hpp"
#include "engine/scene/Light.hpp"
#include "game/GameTestSupport.hpp"
#include "game/environment/RainCameraTrigger.hpp"

namespace zandori::game {
namespace {

// The light starts at 2, above every value of the flash pattern, so reading 2 means no strike has
// touched it yet. The flare tests reuse this fixture but load scenes of their own.
class Thunder : public testing::GameTest {
protected:
    void SetUp() override {
        loadScene("Storm", R"({"objects": [{"name": "Sky", "components": [
            {"type": "Light", "intensity": 2}, {"type": "ThunderLight"}]}]})");
    }
    float intensity() { return component<Light>("Sky").intensity; }
    // Steps whole frames and goes forward only, so sample times must ascend. The 1e-9 keeps a sum
    // of frame times that falls a hair short from costing an extra frame. At time scale 0 it would
    // not return, so the pause test restores the scale first.
    void runTo(double gameTime) {
        while (world.clocks().gameTime < gameTime - 1e-9) world.frame();
    }
};

TEST_F(Thunder, FlashesInItsPatternAndRestsDarkBetweenStrikes) {
    struct Sample {
        double at;
        float intensity;
    };
    // Sampled halfway through each step; the second strike starts at 40.9.
    const Sample samples[] = {{1, 2},       {19.95, 2},   {20.05, 0.8f}, {20.15, 0.5f}, {20.25, 0.3f},
                              {20.35, 0.8f}, {20.45, 0.3f}, {20.55, 0.5f}, {20.65, 0},    {20.75, 0},
                              {20.85, 1.5f}, {20.95, 0},   {40.85, 0},    {40.95, 0.8f}, {41.75, 1.5f},
                              {41.85, 0}};
    for (const Sample& s : samples) {
        SCOPED_TRACE(s.at);
        runTo(s.at);
        EXPECT_FLOAT_EQ(intensity(), s.intensity);
    }
}

TEST_F(Thunder, APauseHoldsThePattern) {
    world.clocks().timeScale = 0;
    world.advance(30);
    EXPECT_FLOAT_EQ(intensity(), 2);
    world.clocks().timeScale = 1;
    runTo(19.95);
    EXPECT_FLOAT_EQ(intensity(), 2);
    runTo(20.05);
    EXPECT_FLOAT_EQ(intensity(), 0.8f);
}

TEST_F(Thunder, WithoutALightTheFirstStrikeIsASceneDataError) {
    loadScene("Dry", R"({"objects": [{"name": "Sky", "components": [{"type": "ThunderLight"}]}]})");
    // 25 seconds cover the whole first strike but not the second, so a count of 1 means the
    // missing light is reported once, not at every step.
    world.advance(25);
    EXPECT_EQ(world.log().count("Sky"), 1u);
}

// --- rain volumes ---------------------------------------------------------------------

class Rain : public testing::GameTest {
protected:
    // The box spans z from -20 to 20, and the vehicles start outside it. They differ in where the
    // tag sits: Car has "Player" on its root, Bus has another tag on its root, and Mine has
    // "Player" itself but an untagged root. The colliders of Car and Bus sit on untagged children.
    void SetUp() override {
        loadScene("Tunnel", R"({"objects": [
          {"name": "Tunnel", "components": [{"type": "BoxCollider", "isTrigger": true, "size": [10, 10, 40]},
             {"type": "RainCameraTrigger", "objects": ["Weather/Rain", "Weather/Drops"]}]},
          {"name": "Weather", "children": [{"name": "Rain"}, {"name": "Drops"}]},
          {"name": "Car", "tag": "Player", "position": [0, 0, 100],
           "children": [{"name": "Front", "position": [0, 0, 1], "components": [
                          {"type": "Rigidbody", "isKinematic": true}, {"type": "BoxCollider"}]},
                        {"name": "Back", "position": [0, 0, -1], "components": [
                          {"type": "Rigidbody", "isKinematic": true}, {"type": "BoxCollider"}]}]},
          {"name": "Bus", "tag": "Car", "position": [0, 0, -100],
           "children": [{"name": "Roof", "components": [
                          {"type": "Rigidbody", "isKinematic": true}, {"type": "BoxCollider"}]}]},
          {"name": "Cars", "children": [{"name": "Mine", "tag": "Player", "position": [0, 0, 200], "components": [
             {"type": "Rigidbody", "useGravity": false}, {"type": "BoxCollider"}]}]}]})");
        world.frame();
    }
    bool raining() {
        const bool rain = active("Weather/Rain"), drops = active("Weather/Drops");
        EXPECT_EQ(rain, drops);
        return rain;
    }
    RainCameraTrigger& tunnel() { return component<RainCameraTrigger>("Tunnel"); }
    Collider& collider(const std::string& path) { return *object(path).GetComponent<Collider>(); }
};

TEST_F(Rain, ThePlayersCarInsideTheVolumeStopsTheRain) {
    object("Car").transform().setPosition({0, 0, 0});
    world.runFrames(3);
    EXPECT_FALSE(raining());
    object("Car").transform().setPosition({0, 0, 100});
    world.runFrames(3);
    EXPECT_TRUE(raining());
}

TEST_F(Rain, EachColliderCountsAndTheFirstOneOutBringsTheRainBack) {
    tunnel().OnTriggerEnter(collider("Car/Front"));
    EXPECT_FALSE(raining());
    // Put back by hand so that the second enter has something to switch off. Exits are not
    // balanced against enters: two enters and one exit leave the rain on.
    object("Weather/Rain").SetActive(true);
    object("Weather/Drops").SetActive(true);
    tunnel().OnTriggerEnter(collider("Car/Back"));
    EXPECT_FALSE(raining()) << "the second collider switches it off again";
    tunnel().OnTriggerExit(collider("Car/Front"));
    EXPECT_TRUE(raining()) << "though the back of the car is still inside";
}

TEST_F(Rain, ACarKeptInAnUntaggedFolderChangesNothing) {
    object("Cars/Mine").transform().setPosition({0, 0, 0});
    world.runFrames(3);
    EXPECT_TRUE(raining()) << "its own tag and its rigid body do not count";
}

TEST_F(Rain, OnlyTheRootsTagCounts) {
    object("Bus").transform().setPosition({0, 0, 0});
    world.runFrames(3);
    EXPECT_TRUE(raining());
    tunnel().OnTriggerExit(collider("Bus/Roof"));
    object("Weather/Rain").SetActive(false);
    tunnel().OnTriggerExit(collider("Bus/Roof"));
    // Reads one object instead of calling raining(), which expects both to agree; the drops are
    // still on here.
    EXPECT_FALSE(active("Weather/Rain"));
}

// --- lens flares -------------------------------------------------------------------------

TEST_F(Thunder, AFlareFollowsItsLightsIntensityAndColour) {
    loadScene("Lamp", R"({"objects": [{"name": "Lamp", "components": [
        {"type": "Light", "intensity": 0.5, "color": [0.2, 0.4, 0.6, 1]}, {"type": "LensFlare"},
        {"type": "LensFlareBrightness"}]}]})");
    world.frame();
    auto& flare = component<LensFlare>("Lamp");
    // Brightness is twice the intensity, and the flare's colour is the light's colour times that
    // brightness, without clamping. Intensity 0.5 gives 1 and the plain colour; 1.5 gives 3, so
    // red 0.2 becomes 0.6 and alpha 1 becomes 3.
    EXPECT_FLOAT_EQ(flare.brightness, 1);
    EXPECT_EQ(flare.color, (Color{0.2f, 0.4f, 0.6f, 1}));
    auto& light = component<Light>("Lamp");
    light.intensity = 1.5f;
    world.frame();
    EXPECT_FLOAT_EQ(flare.brightness, 3);
    EXPECT_FLOAT_EQ(flare.color.r, 0.6f);
    EXPECT_FLOAT_EQ(flare.color.b, 1.8f);
    EXPECT_FLOAT_EQ(flare.color.a, 3);  // every channel alike
    light.intensity = 0;
    world.frame();
    EXPECT_FLOAT_EQ(flare.brightness, 0);
    EXPECT_EQ(flare.color, (Color{0, 0, 0, 0}));
}

TEST_F(Thunder, AChildFlareOnlyEverFindsItsOwnFlare) {
    loadScene("Lamps", R"({"objects": [{"name": "Post", "components": [
        {"type": "LensFlare", "brightness": 4, "color": [1, 0.5, 0, 1]}],
        "children": [{"name": "Arm", "children": [{"name": "Bulb", "components": [
            {"type": "ChildFlare"}, {"type": "LensFlare", "brightness": 1}]}]},
                     {"name": "Own", "components": [{"type": "LensFlare", "brightness": 2}, {"type": "ChildFlare"}]}]}]})");
    world.frame();
    // A flare on its own object is the one it copies: itself, so nothing changes.
    EXPECT_FLOAT_EQ(component<LensFlare>("Post/Own").brightness, 2);
    // Staying at 1 shows that the search stops at the bulb's own flare and does not go on to the
    // post's 4.
    EXPECT_FLOAT_EQ(component<LensFlare>("Post/Arm/Bulb").brightness, 1);

    loadScene("Lamps2", R"({"objects": [{"name": "Post", "components": [
        {"type": "LensFlare", "brightness": 4, "color": [1, 0.5, 0, 1]}],
        "children": [{"name": "Arm", "children": [{"name": "Glow", "components": [{"type": "ChildFlare"}]}]}]}]})");
    world.frame();
    // No flare of its own: there is nothing to copy into, which is bad scene data.
    EXPECT_TRUE(world.log().contains("Post/Arm/Glow"));
}

}  // namespace
}  // namespace zandori::game
