/*
 * Checks what the manager sets up when it starts: the saved control layout, the objects of the
 * chosen mode, the countdown, the time scale, the audio and the music. The mode tests fill the
 * lists, call makeManager and then run a frame; the manager starts only with that frame, so fields
 * changed between the two steps are what Start finds. GameController and EnablePlayers are called
 * directly instead. Results are read from the objects, the preferences, the log and the fixture's
 * event counters.
 */
#include "game/settings/ZandoriGame_Studio_MangeMusic.hpp"
#include "ManagerTestScene.hpp"
#include "packages/vehicle/VehicleSettings.hpp"

namespace zandori::game::testing {
namespace {

using vehicle::MobileController;
using vehicle::VehicleSettings;

class ManagerStart : public ManagerScene {};

// Each case adds a manager, calls Start by hand and destroys it, so three starts share one world.
// Stored 0 means the steering wheel and 1 the touch buttons; with nothing stored, Start picks the
// wheel and saves 0.
TEST_F(ManagerStart, SavedControlLayoutIsAppliedAndOnlyZeroOrOneAreAccepted) {
    struct Case {
        const char* name;
        bool stored;
        int value;
        MobileController controller;
        bool keyAfter;  // "Game" exists afterwards
        int savedAfter;
    };
    const Case cases[] = {
        {"fresh install", false, 0, MobileController::SteeringWheel, true, 0},
        {"touch buttons", true, 1, MobileController::TouchScreen, true, 1},
        {"steering wheel", true, 0, MobileController::SteeringWheel, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prefs().DeleteKey("Game");
        if (c.stored) prefs().SetInt("Game", c.value);
        // No case expects Joystick, so a matching controller afterwards proves that Start wrote
        // it.
        VehicleSettings::Instance().mobileControllerType = MobileController::Joystick;
        ZandoriGameStudio_GameManger& m = managerObject->AddComponent<ZandoriGameStudio_GameManger>();
        m.Start();
        EXPECT_EQ(VehicleSettings::Instance().mobileControllerType, c.controller);
        EXPECT_EQ(prefs().HasKey("Game"), c.keyAfter);
        // The default of -1 keeps a missing key apart from a stored 0.
        EXPECT_EQ(prefs().GetInt("Game", -1), c.savedAfter);
        world.DestroyImmediate(m);
    }
}

// No frame runs here: Start would save the "Game" key itself, and the check that a refused value
// leaves no key behind would fail.
TEST_F(ManagerStart, GameControllerIgnoresOtherValues) {
    auto& m = makeManager(0, 0);
    VehicleSettings::Instance().mobileControllerType = MobileController::Gyro;
    for (int bad : {2, -1, 3}) {
        m.GameController(bad);
        EXPECT_EQ(VehicleSettings::Instance().mobileControllerType, MobileController::Gyro) << bad;
        EXPECT_FALSE(prefs().HasKey("Game")) << bad;
    }
}

TEST_F(ManagerStart, MissionsModeShowsOnlyTheCurrentMissionAndSetsItsTimer) {
    addMission(missions, 0, 0);
    addMission(missions, 1, 30);
    addMission(missions, 0, 0);
    missions[0].MissionObject->SetActive(true);  // left on in the editor: switched off
    // Time scale and audio are put in a slowed, paused state so that the checks below show Start
    // resetting both.
    Time::setTimeScale(0.25f);
    world.audio().pause = true;
    auto& m = makeManager(1, 1);
    bool setUpBeforeEvent = false;
    // Records whether the mission's root was already on when the event fired, which pins the
    // order: objects first, event second.
    m.MissionStartEvent.AddListener([&] { setUpBeforeEvent = active(missions[1].MissionObject); });
    world.frame();

    EXPECT_FALSE(active(missions[0].MissionObject));
    EXPECT_TRUE(active(missions[1].MissionObject));
    EXPECT_FALSE(active(missions[2].MissionObject));
    EXPECT_TRUE(m.isTimerEnabled);
    EXPECT_TRUE(active(elements.Timer));
    EXPECT_FLOAT_EQ(m.MissionTime, 89);  // 90 seconds, and the first tick came at start
    EXPECT_EQ(timerText->text, "01:29");
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
    EXPECT_FALSE(world.audio().pause);
    EXPECT_EQ(starts, 1);
    EXPECT_TRUE(setUpBeforeEvent);
    EXPECT_EQ(prefs().GetInt("OneTimeBanner"), 1);
}

// The scene asks for a 30-second countdown, but in missions mode the record decides. Its limit of
// 0:00 clears the flag and the time, hides the timer and schedules no GameTimer, so the frames
// pass without a loss.
TEST_F(ManagerStart, UntimedMissionHidesTheTimerAndOverridesTheScenesTimerFlag) {
    addMission(missions);
    elements.Timer->SetActive(true);
    auto& m = makeManager(1, 0);
    m.isTimerEnabled = true;
    m.MissionTime = 30;
    world.runFrames(120);
    EXPECT_FALSE(m.isTimerEnabled);
    EXPECT_FALSE(active(elements.Timer));
    EXPECT_FLOAT_EQ(m.MissionTime, 0);
    EXPECT_EQ(losses, 0);
    EXPECT_FALSE(m.IsInvoking("GameTimer"));
}

TEST_F(ManagerStart, RaceTrackModeSwitchesOnTheTrackAtTheZeroBasedIndexOnly) {
    // The limits are 10, 20, 30, 40 and 50 seconds, so the 29 left after the first tick can only
    // come from index 2.
    for (int i = 0; i < 5; ++i) addMission(races, 0, 10 * (i + 1));
    races[3].MissionObject->SetActive(true);  // another track the scene left on stays on
    auto& m = makeManager(4, 2);
    world.frame();

    EXPECT_TRUE(world.log().contains("mODE4"));
    EXPECT_FALSE(active(races[1].MissionObject));
    EXPECT_TRUE(active(races[2].MissionObject));
    EXPECT_TRUE(active(races[3].MissionObject));
    // The time limit comes from the same record that was switched on.
    EXPECT_FLOAT_EQ(m.MissionTime, 29);
    EXPECT_TRUE(active(elements.Timer));
}

// In free mode the countdown uses the flag and time already on the manager instead of a mission
// record: 5 becomes 4 with the first tick, and the loss follows within the next five seconds.
TEST_F(ManagerStart, FreeModeShowsTheFreeModeObjectAndLeavesMissionsAlone) {
    addMission(missions, 1, 0, 500, 5, true);
    missions[0].MissionObject->SetActive(true);
    auto& m = makeManager(2, 0);
    m.isTimerEnabled = true;
    m.MissionTime = 5;
    world.frame();
    EXPECT_TRUE(freemode->activeSelf());
    EXPECT_TRUE(active(missions[0].MissionObject));
    EXPECT_EQ(starts, 1);
    // The scene's own countdown runs from the scene's time.
    EXPECT_EQ(timerText->text, "00:04");
    world.advance(5);
    EXPECT_EQ(losses, 1);

    // Success pays nothing and unlocks nothing outside the two mission modes.
    prefs().SetInt("Level", 1);
    // Level 1 with mission 0 is the pair that would unlock level 2 in missions mode, and the
    // record added above offers 500 coins and 5 gems, so the unchanged values come from the mode
    // alone.
    HiddenData::Instance().CurrentMission = 0;
    m.MissionAccomplishd();
    EXPECT_EQ(coins(), 0);
    EXPECT_EQ(gems(), 0);
    EXPECT_EQ(prefs().GetInt("Level"), 1);
    EXPECT_EQ(wins, 1);
}

// Index 3 in a list of two makes Start fail partway. The failure goes to the log and frame() still
// returns, so the test can look at what was done before it.
TEST_F(ManagerStart, AMissingRecordStopsTheStartWhereItIs) {
    addMission(missions);
    addMission(missions);
    missions[0].MissionObject->SetActive(true);
    auto& m = makeManager(1, 3);
    // With the flag on and 10 seconds set, a Start that ran to its end would have scheduled
    // GameTimer; its absence shows that Start stopped earlier.
    m.isTimerEnabled = true;
    m.MissionTime = 10;
    world.frame();
    // The objects were set before the bad index was met; nothing after it ran.
    EXPECT_FALSE(active(missions[0].MissionObject));
    EXPECT_EQ(starts, 0);
    EXPECT_FALSE(m.IsInvoking("GameTimer"));
    EXPECT_EQ(world.log().count("index 3 is outside an array of 2"), 1u);
}

TEST_F(ManagerStart, StartSwitchesTheMusicManagerToTheMenuMusic) {
    GameObject& musicObject = world.createObject("Music");
    auto& music = musicObject.AddComponent<ZandoriGame_Studio_MangeMusic>();
    GameObject& menuMusic = world.createObject("MenuMusic", &musicObject.transform());
    GameObject& playMusic = world.createObject("PlayMusic", &musicObject.transform());
    music.GameMenuMusic = menuMusic;
    music.GamePlayMusic = playMusic;
    world.frame();  // the music manager has started and is on the gameplay music
    // Selects the gameplay track explicitly, so the final checks depend on the mission manager's
    // Start and not on the track the music manager begins with.
    music.playGamePlayMusic();
    addMission(missions);
    makeManager(1, 0);
    world.frame();
    EXPECT_TRUE(menuMusic.activeSelf());
    EXPECT_FALSE(playMusic.activeSelf());
}

// finalPlayer picks the car by index and CurrentMission picks the spawn point: mission 1 stands at
// x = 10, turned 90 degrees about y. The other cars must end up switched off.
TEST_F(ManagerStart, EnablePlayersPlacesTheChosenCarAtTheMissionSpawnInEveryMode) {
    addMission(missions);
    addMission(missions);
    addMission(races);
    addMission(races);
    std::vector<GameObject*> cars;
    for (int i = 0; i < 3; ++i) cars.push_back(&world.createObject("Car" + std::to_string(i)));
    HiddenData::Instance().finalPlayer(1);
    auto& m = makeManager(4, 1);
    for (GameObject* c : cars) m.players.emplace_back(c);
    world.frame();
    m.EnablePlayers();
    EXPECT_FALSE(cars[0]->activeSelf());
    EXPECT_TRUE(cars[1]->activeSelf());
    EXPECT_FALSE(cars[2]->activeSelf());
    const Transform& spawn = *missions[1].PlayerSpawnPoint;  // Missions, even on a race track
    EXPECT_EQ(cars[1]->transform().position(), spawn.position());
    // Compared as an angle with a small tolerance, since float rounding can alter the rotation
    // slightly on its way to the car.
    EXPECT_NEAR(math::angleBetween(cars[1]->transform().rotation(), spawn.rotation()), 0, 1e-3);
}

}  // namespace
}  // namespace zandori::game::testing
