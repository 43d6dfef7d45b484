/*
 * Checks how a NoDriftZone changes a car's speed limit and how SpeedLimitDisplayer shows it. The
 * tests call the zone's trigger handlers directly with a collider; the zone looks up the car's
 * PlayerManager, sets the limit and raises its entered or exited event, and the display opens or
 * closes its panel in response. The bar is then checked by setting a speed and calling the
 * display's Update(), so no physics is needed.
 */
#include <gtest/gtest.h>

#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "game/drift/DriftTestSupport.hpp"
#include "game/drift/NoDriftZone.hpp"
#include "game/drift/SpeedLimitDisplayer.hpp"

namespace zandori::game {
namespace {

// Holds one car and the scene's parts, looked up once for each test in SetUp().
class NoDriftZoneTest : public testing::DriftTest {
protected:
    void SetUp() override {
        content.resource("Settings", R"({"type": "Settings"})");
        // The first zone names no limit and so uses 70, while the second sets 72.5 to tell them
        // apart. Traffic has a collider but no PlayerManager. The slider is not interactable,
        // which is why the tests look at its disabled colour.
        loadScene("Zone", R"({"objects": [
            {"name": "Zone", "components": [{"type": "BoxCollider", "isTrigger": true}, {"type": "NoDriftZone"}]},
            {"name": "Zone2", "components": [{"type": "BoxCollider", "isTrigger": true}, {"type": "NoDriftZone", "speedLimit": 72.5}]},
            {"name": "Traffic", "components": [{"type": "BoxCollider"}]},
            {"name": "HUD", "components": [{"type": "SpeedLimitDisplayer", "content": "HUD/Content",
                "speedLimitSlider": "HUD/Content/Bar", "currentSpeedText": "HUD/Content/Speed", "targetSpeedText": "HUD/Content/Target"}],
             "children": [{"name": "Content", "active": false, "children": [
                {"name": "Bar", "components": [{"type": "Slider", "interactable": false}]},
                {"name": "Speed", "components": [{"type": "Text"}]},
                {"name": "Target", "components": [{"type": "Text"}]}]}]}]})");
        pm = &car();
        // The collider sits on a child of the car, as a body collider often does.
        body = &world.createObject("Body", &pm->transform()).AddComponent<BoxCollider>();
        zone = &component<NoDriftZone>("Zone");
        hud = &component<SpeedLimitDisplayer>("HUD");
        bar = &component<Slider>("HUD/Content/Bar");
    }
    PlayerManager* pm = nullptr;
    BoxCollider* body = nullptr;
    NoDriftZone* zone = nullptr;
    SpeedLimitDisplayer* hud = nullptr;
    Slider* bar = nullptr;
};

TEST_F(NoDriftZoneTest, EnteringRaisesTheLimitAndShowsThePanelLeavingRestoresAndHidesIt) {
    zone->OnTriggerEnter(*body);
    EXPECT_TRUE(zone->inZone);
    EXPECT_EQ(zone->player.get(), pm) << "found on the collider's ancestor";
    EXPECT_EQ(pm->speedLimit, 70);
    EXPECT_TRUE(active("HUD/Content"));
    EXPECT_EQ(component<Text>("HUD/Content/Target").text, "70");
    EXPECT_EQ(hud->player.get(), pm);

    zone->OnTriggerExit(*body);
    EXPECT_FALSE(zone->inZone);
    EXPECT_EQ(zone->player.get(), nullptr);
    // The exit puts back the usual limit of 35.
    EXPECT_EQ(pm->speedLimit, 35);
    EXPECT_FALSE(active("HUD/Content"));
    EXPECT_EQ(bar->value, 0);
    EXPECT_EQ(hud->player.get(), pm) << "the display keeps its player";

    component<NoDriftZone>("Zone2").OnTriggerEnter(*body);
    EXPECT_EQ(component<Text>("HUD/Content/Target").text, "72.5");
}

TEST_F(NoDriftZoneTest, ACarWithoutScoringEmptiesTheZoneQuietlyAndAnyExitEndsTheOccupation) {
    auto& traffic = component<BoxCollider>("Traffic");
    int entries = 0, exits = 0;
    NoDriftZone::OnSpeedLimitEntered.listen([&](PlayerManager*, float) { ++entries; });
    NoDriftZone::OnSpeedLimitExited.listen([&](PlayerManager*) { ++exits; });
    zone->OnTriggerEnter(*body);
    // The newcomer has no PlayerManager, so it overwrites the stored player with null and raises
    // no entered event. The car's own exit then finds no player to restore, and its limit stays at
    // 70.
    zone->OnTriggerEnter(traffic);
    EXPECT_EQ(zone->player.get(), nullptr);
    EXPECT_TRUE(zone->inZone) << "not cleared by the newcomer";
    zone->OnTriggerExit(*body);
    EXPECT_EQ(exits, 0) << "no player stored: no exit event";
    EXPECT_FALSE(zone->inZone);
    EXPECT_EQ(pm->speedLimit, 70) << "the limit stays until the car passes a zone again";

    zone->OnTriggerEnter(*body);
    zone->OnTriggerExit(traffic);
    EXPECT_EQ(exits, 1) << "any collider leaving raises the exit for the stored player";
    // Counts the car's two entries; the one by the traffic raised no event.
    EXPECT_EQ(entries, 2);
}

TEST_F(NoDriftZoneTest, LeavingOneOfTwoOverlappingZonesRestoresTheUsualLimit) {
    auto& zone2 = component<NoDriftZone>("Zone2");
    zone->OnTriggerEnter(*body);
    zone2.OnTriggerEnter(*body);
    EXPECT_EQ(pm->speedLimit, 72.5f);
    // Zones keep no count of each other and the last call wins: the limit goes from 70 to 72.5 and
    // then to 35, although the second zone has had no exit.
    zone->OnTriggerExit(*body);
    EXPECT_EQ(pm->speedLimit, 35);
}

TEST_F(NoDriftZoneTest, TheBarFillsAndTurnsFromRedToGreenUpToTheTarget) {
    zone->OnTriggerEnter(*body);
    struct Case {
        float speed;
        float value;
        Color color;
        const char* text;
    };
    // The bar shows speed divided by target, held between 0 and 1: 35 / 70 = 0.5, and 95.5 / 70 =
    // 1.36 becomes 1. That value is also the green part of the colour, and red is what remains up
    // to 1. The text shows the real speed, rounded and not held at the target.
    for (const Case& c : {Case{0, 0, {1, 0, 0, 1}, "0"}, Case{35, 0.5f, {0.5f, 0.5f, 0, 1}, "35"},
                          Case{70, 1, {0, 1, 0, 1}, "70"}, Case{95.5f, 1, {0, 1, 0, 1}, "96"}}) {
        pm->speed = c.speed;
        hud->Update();
        EXPECT_FLOAT_EQ(bar->value, c.value) << c.speed;
        EXPECT_EQ(bar->colors.disabledColor, c.color) << c.speed;
        EXPECT_EQ(bar->colors.normalColor, Color::white()) << "the other colours stay as copied";
        EXPECT_EQ(component<Text>("HUD/Content/Speed").text, c.text);
    }
    hud->CloseInfo();
    EXPECT_FALSE(active("HUD/Content"));
    pm->speed = 35;
    hud->Update();
    EXPECT_FLOAT_EQ(bar->value, 0.5f) << "hidden, it keeps updating";
    // Reopens the panel and sets the bar directly, without a speed.
    hud->ShowSlider(2);
    EXPECT_TRUE(active("HUD/Content"));
    EXPECT_FLOAT_EQ(bar->value, 1) << "clamped to the bar's range";
    EXPECT_EQ(SpeedLimitDisplayer::Instance(), hud);
}

TEST_F(NoDriftZoneTest, ATargetOfZeroIsMetByAnySpeedANegativeOneByNone) {
    zone->OnTriggerEnter(*body);
    // Dividing by the target would fail in both cases: 0 / 0 is no number, and -50 / -10 = 5 would
    // fill the bar. A target of 0 must therefore always give a full green bar and a negative one
    // an empty red bar, whatever the sign of the speed.
    for (const float speed : {0.f, 50.f, -50.f}) {
        pm->speed = speed;
        hud->NoDriftZone_OnRedZoneEntered(pm, 0);
        hud->Update();
        EXPECT_FLOAT_EQ(bar->value, 1) << speed;
        EXPECT_EQ(bar->colors.disabledColor, (Color{0, 1, 0, 1})) << speed;
        hud->NoDriftZone_OnRedZoneEntered(pm, -10);
        hud->Update();
        EXPECT_FLOAT_EQ(bar->value, 0) << speed;
        EXPECT_EQ(bar->colors.disabledColor, (Color{1, 0, 0, 1})) << speed;
    }
}

TEST_F(NoDriftZoneTest, TheDelayedCloseHidesThePanelThreeSecondsLater) {
    zone->OnTriggerEnter(*body);
    // The test starts the coroutine itself. The checks at 2.9 and 3.1 seconds enclose the three
    // second delay with room for the length of a frame.
    hud->StartCoroutine(hud->CloseInfoDelayed());
    world.advance(2.9);
    EXPECT_TRUE(active("HUD/Content"));
    world.advance(0.2);
    EXPECT_FALSE(active("HUD/Content"));
}

}  // namespace
}  // namespace zandori::game
