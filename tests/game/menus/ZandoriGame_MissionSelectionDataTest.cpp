/*
 * Builds the level selection scene from a few settings and checks how it opens, which buttons can
 * be pressed and which scene each choice leads to. Saved values such as "Level" have to be set
 * before open(), whose single frame runs the start-up that reads them. Tests then choose a mode,
 * click levels or tracks, or use the unlock offer, and step frames or time until the scene
 * changes. Level and track clicks wait five seconds; modes, the back button and the rewarded
 * unlock change scene by the next frame.
 */
#include "game/menus/ZandoriGame_MissionSelectionData.hpp"

#include <optional>

#include "game/GameTestSupport.hpp"
#include "game/data/HiddenData.hpp"

namespace zandori::game::testing {
namespace {

// What a test can vary about the generated scene; the defaults give eight unlocked levels, six of
// them playable, and three tracks.
struct Screen {
    bool locked = false;
    int playable = 6;
    int levels = 8;                     // level buttons named "0".."N-1"
    std::string levelButtons{};         // or these objects (JSON, comma-separated) instead
    int tracks = 3;
    bool music = false;
};

// Returns comma-separated objects with no comma in front, ready to go inside a JSON array; zero
// gives an empty string. The "Open" and "Lock" children start inactive, so whichever is on later
// was switched on by the screen.
std::string numberedButtons(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) {
        s += std::string(i ? ", " : "") + R"({"name": ")" + std::to_string(i) +
             R"(", "components": [{"type": "Button"}], "children": [{"name": "Open", "active": false}, {"name": "Lock", "active": false}]})";
    }
    return s;
}

class MissionSelectionTest : public GameTest {
protected:
    void open(const Screen& s = {}) {
        // Empty scenes stand at each destination, so a scene change can complete and be recognised
        // by its name.
        for (const char* scene : {"Select_Player", "Play_Game", "Summer_6_day", "RaceTrack1", "Zandori_Game_Handler"})
            content.scene(scene, R"({"objects": []})");
        // The music object brings its own trailing comma, so leaving it out still gives valid
        // JSON.
        const std::string music = s.music ? R"({"name": "Music", "components": [
              {"type": "AudioSource", "playOnAwake": false},
              {"type": "ZandoriGame_Studio_MangeMusic", "btnMusic": "click", "musicSource": "Music",
               "GamePlayMusic": "Music/Play", "GameMenuMusic": "Music/Menu"}],
              "children": [{"name": "Play"}, {"name": "Menu"}]},)"
                                          : "";
        // Loading, Levels and Tracks start active and Modes inactive, the reverse of what the
        // opened screen shows, so a start-up that did nothing would be noticed.
        loadScene("Select_Level", R"({"objects": [)" + music + R"(
            {"name": "Screen", "components": [{"type": "ZandoriGame_MissionSelectionData",
                "PreviousScene": "Select_Player", "NextScene": "Play_Game", "MODE_3": "Summer_6_day", "MODE_4": "RaceTrack1",
                "Locked": )" + (s.locked ? "true" : "false") + R"(, "PlayableLevels": )" + std::to_string(s.playable) + R"(,
                "LoadingScreen": "Canvas/Loading", "LevelsPanel": "Canvas/Levels/Panel",
                "Race_Track_Pannel": "Canvas/Tracks/Panel", "ModeSelection": "Canvas/Modes",
                "LevelSelection": "Canvas/Levels", "LevelSelectionracetrack": "Canvas/Tracks",
                "InAppLevels": "Canvas/Offer", "IapLevel": "Canvas/Offer/Button", "LevelsAdsText": "Canvas/Offer/Count"}]},
            {"name": "Canvas", "children": [
                {"name": "Loading"},
                {"name": "Modes", "active": false},
                {"name": "Levels", "children": [{"name": "Panel", "children": [)" +
                  (s.levelButtons.empty() ? numberedButtons(s.levels) : s.levelButtons) + R"(]}]},
                {"name": "Tracks", "children": [{"name": "Panel", "children": [)" + numberedButtons(s.tracks) + R"(]}]},
                {"name": "Offer", "children": [
                    {"name": "Button", "components": [{"type": "Button"}]},
                    {"name": "Count", "components": [{"type": "Text"}]}]}]}]})");
        world.frame();
    }
    ZandoriGame_MissionSelectionData& screen() { return component<ZandoriGame_MissionSelectionData>("Screen"); }
    // Finds a button by its name directly under the panel, which suits the numbered buttons; for
    // custom names or groups use levelButtons().
    Button& level(int i) { return component<Button>("Canvas/Levels/Panel/" + std::to_string(i)); }
    // Reads the object's own flag and ignores its parents. The level marks have to be checked this
    // way, because the whole level panel is hidden once the screen has opened.
    bool on(const std::string& path) { return object(path).activeSelf(); }
    bool levelChild(int i, const char* child) { return on("Canvas/Levels/Panel/" + std::to_string(i) + "/" + child); }
};

TEST_F(MissionSelectionTest, OpeningTheScreenRestoresTimeAndSoundAndShowsTheModeChoice) {
    prefs().SetInt("Level", 7);
    Time::setTimeScale(0);
    world.audio().pause = true;
    open();
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_FALSE(world.audio().pause);
    EXPECT_FALSE(on("Canvas/Loading"));
    EXPECT_TRUE(on("Canvas/Modes"));
    EXPECT_FALSE(on("Canvas/Levels"));
    EXPECT_FALSE(on("Canvas/Tracks"));
    EXPECT_EQ(HiddenData::Instance().Race_Track_Mission, 5);
    bool logged = false;
    // The saved level is written to the debug log as a bare number.
    for (const auto& line : world.log().lines()) logged |= line.level == LogLevel::Debug && line.text == "7";
    EXPECT_TRUE(logged);
}

struct LockCase {
    const char* name;
    bool locked;
    std::optional<int32_t> level;  // "Level"; missing on a fresh install
    int openLevels;                // indices below this are interactable
};

class LevelLockTest : public MissionSelectionTest, public ::testing::WithParamInterface<LockCase> {};

TEST_P(LevelLockTest, LevelButtonsOpenByTheirRule) {
    const LockCase& c = GetParam();
    // A missing "Level" and a saved 0 are different cases: the first opens one level, the second
    // none.
    if (c.level) prefs().SetInt("Level", *c.level);
    open({.locked = c.locked, .playable = 6, .levels = 8});
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE("level " + std::to_string(i));
        // On a locked screen the open count is the smaller of "Level" and the playable levels, so
        // 25 with 6 playable opens indices 0 to 5. An unlocked screen uses the playable count
        // alone.
        const bool open = i < c.openLevels;
        EXPECT_EQ(level(i).interactable, open);
        // Each kind of screen uses one mark: locked shows "Lock" on closed levels and never
        // "Open", unlocked shows "Open" on playable ones and never "Lock".
        if (c.locked) {
            EXPECT_EQ(levelChild(i, "Lock"), !open);
            EXPECT_FALSE(levelChild(i, "Open"));
        } else {
            EXPECT_EQ(levelChild(i, "Open"), open);
            EXPECT_FALSE(levelChild(i, "Lock"));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Rules, LevelLockTest,
                         ::testing::Values(LockCase{"FreshInstall", true, std::nullopt, 1},
                                           LockCase{"ThreeUnlocked", true, 3, 3},
                                           LockCase{"AllUnlockedStopsAtThePlayableOnes", true, 25, 6},
                                           LockCase{"NothingSavedUnlocksBelowOne", true, 0, 0},
                                           LockCase{"UnlockedIgnoresTheCounter", false, 1, 6},
                                           LockCase{"UnlockedIgnoresAHighCounter", false, 25, 6}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MissionSelectionTest, ButtonsAreOrderedByTheirNumberAndEachStartsItsOwnLevel) {
    // Both marks are left active here, since this test looks only at order and clicks.
    const auto button = [](const std::string& name, bool active = true) {
        return R"({"name": ")" + name + R"(", "active": )" + (active ? "true" : "false") +
               R"(, "components": [{"type": "Button"}], "children": [{"name": "Open"}, {"name": "Lock"}]})";
    };
    // Names that are not numbers sort as 0 in the order they come; a button
    // below a group counts; an inactive one is left out.
    open({.playable = 100,
          .levelButtons = button("10") + ", " + button("2") + ", " + button("x") + ", " +
                          R"({"name": "Group", "children": [)" + button("1") + "]}, " + button(" 3 ") + ", " +
                          button("y") + ", " + button("0", false) + ", " + button("99999999999")});
    std::vector<std::string> names;
    for (const auto& b : screen().levelButtons()) names.push_back(b->gameObject().name());
    // In scene order the active buttons sort by 10, 2, 0, 1, 3, 0 and 0. Spaces around a number
    // are accepted, and the eleven-digit name, too large for 32 bits, counts as 0. Equal keys keep
    // their scene order.
    EXPECT_EQ(names, (std::vector<std::string>{"x", "y", "99999999999", "1", "2", " 3 ", "10"}));
    EXPECT_EQ(screen().raceTrackButtons().size(), 3u);

    // Shows the level panel, hidden since the screen opened, before its buttons are clicked.
    screen().playMode(1);
    for (size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names[i]);
        ASSERT_TRUE(screen().levelButtons()[i]->Click());
        // The mission is the button's place in the sorted list, not its name: "10" starts mission
        // 6.
        EXPECT_EQ(HiddenData::Instance().CurrentMission, static_cast<int32_t>(i));
    }
}

TEST_F(MissionSelectionTest, OpeningTheScreenClicksOncePerLevelAndRaceTrackButton) {
    open({.levels = 8, .tracks = 3, .music = true});
    // Eight levels and three tracks make 11.
    EXPECT_EQ(world.audio().playOnceCount("click"), 11);
}

TEST_F(MissionSelectionTest, ALevelButtonPlaysItsLevelFiveSecondsLaterInTheMissionsMode) {
    // A saved 6 opens indices 0 to 5, which makes level 3 clickable on a locked screen.
    prefs().SetInt("Level", 6);
    open({.locked = true});
    screen().playMode(1);
    EXPECT_FALSE(on("Canvas/Modes"));
    EXPECT_TRUE(on("Canvas/Levels"));
    EXPECT_EQ(prefs().GetInt("Mode"), 1);
    EXPECT_EQ(prefs().GetInt("playMode"), 1);
    // The missions mode only swaps panels, so a frame later the scene is still the same.
    world.frame();
    EXPECT_EQ(world.activeSceneName(), "Select_Level");

    ASSERT_TRUE(level(3).Click());
    EXPECT_EQ(HiddenData::Instance().CurrentMission, 3);
    EXPECT_TRUE(on("Canvas/Loading"));
    // The two steps, 4.9 and then 0.2, put the five-second mark between the checks.
    world.advance(4.9);
    EXPECT_EQ(world.activeSceneName(), "Select_Level");
    world.advance(0.2);
    EXPECT_EQ(world.activeSceneName(), "Play_Game");
    EXPECT_EQ(prefs().GetInt("Mode"), 1);
}

struct ModeCase {
    const char* name;
    int32_t modeID;
    const char* scene;               // loaded by the end of the frame
    std::optional<int32_t> mode;     // "Mode" afterwards
    std::optional<int32_t> mission;  // CurrentMission afterwards, when it changes
};

class ModeChoiceTest : public MissionSelectionTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(ModeChoiceTest, EachModeSavesItsNumberAndGoesToItsScene) {
    const ModeCase& c = GetParam();
    open({.music = true});
    // Taken after opening, because opening plays a click for each button itself.
    const int clicks = world.audio().playOnceCount("click");
    screen().playMode(c.modeID);
    EXPECT_EQ(prefs().GetInt("playMode"), c.modeID);
    EXPECT_EQ(world.audio().playOnceCount("click"), clicks + 1);
    if (c.mode)
        EXPECT_EQ(prefs().GetInt("Mode", -1), *c.mode);
    else
        EXPECT_FALSE(prefs().HasKey("Mode"));
    // An unknown mode leaves the mode choice on screen; a known one closes it.
    EXPECT_EQ(on("Canvas/Modes"), !c.mode.has_value());
    // The mission is 1 until something changes it, and of these modes only free mode does.
    EXPECT_EQ(HiddenData::Instance().CurrentMission, c.mission.value_or(1));
    world.frame();
    EXPECT_EQ(world.activeSceneName(), c.scene);
}

// Numbers 0 and 5 lie just outside the valid modes 1 to 4: "playMode" still records them, but
// "Mode" isn't written and no scene loads.
INSTANTIATE_TEST_SUITE_P(Modes, ModeChoiceTest,
                         ::testing::Values(ModeCase{"Missions", 1, "Select_Level", 1, std::nullopt},
                                           // Free mode plays no mission of the list.
                                           ModeCase{"FreeMode", 2, "Play_Game", 2, 25},
                                           ModeCase{"ThirdMode", 3, "Summer_6_day", 3, std::nullopt},
                                           ModeCase{"RaceTracks", 4, "RaceTrack1", 4, std::nullopt},
                                           ModeCase{"NoSuchModeAbove", 5, "Select_Level", std::nullopt, std::nullopt},
                                           ModeCase{"NoSuchModeZero", 0, "Select_Level", std::nullopt, std::nullopt}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MissionSelectionTest, ARaceTrackButtonPlaysThatTrackAsTheCurrentMission) {
    open();
    // Mode and panel are set by hand, because playMode(4) would leave for the track scene in the
    // next frame, before a track could be clicked.
    prefs().SetInt("Mode", 4);
    object("Canvas/Tracks").SetActive(true);
    ASSERT_TRUE(component<Button>("Canvas/Tracks/Panel/2").Click());
    EXPECT_EQ(HiddenData::Instance().CurrentMission, 2);
    EXPECT_EQ(HiddenData::Instance().Race_Track_Mission, 5);
    EXPECT_TRUE(on("Canvas/Loading"));
    world.advance(4.9);
    EXPECT_EQ(world.activeSceneName(), "Select_Level");
    world.advance(0.2);
    EXPECT_EQ(world.activeSceneName(), "RaceTrack1");
    EXPECT_EQ(prefs().GetInt("Mode"), 4);
}

TEST_F(MissionSelectionTest, BackLoadsThePreviousSceneAtOnce) {
    open();
    screen().BackBtn();
    EXPECT_TRUE(on("Canvas/Loading"));
    // One frame is enough; the five-second wait of the level buttons doesn't apply here.
    world.frame();
    EXPECT_EQ(world.activeSceneName(), "Select_Player");
}

struct OfferCase {
    const char* name;
    int32_t watched;  // "UnLockAlllevels_" when the screen opens
    bool shown;
};

class OfferAtOpenTest : public MissionSelectionTest, public ::testing::WithParamInterface<OfferCase> {};

TEST_P(OfferAtOpenTest, TheOfferGoesOnlyFromFiveWatchedVideos) {
    // The count shown is the saved one, not capped at five: nine watched reads "9" even though the
    // offer is gone.
    prefs().SetInt("UnLockAlllevels_", GetParam().watched);
    open();
    EXPECT_EQ(on("Canvas/Offer"), GetParam().shown);
    EXPECT_EQ(component<Button>("Canvas/Offer/Button").interactable, GetParam().shown);
    EXPECT_EQ(component<Text>("Canvas/Offer/Count").text, std::to_string(GetParam().watched));
}

INSTANTIATE_TEST_SUITE_P(Counts, OfferAtOpenTest,
                         ::testing::Values(OfferCase{"NoneWatched", 0, true}, OfferCase{"ThreeWatched", 3, true},
                                           OfferCase{"FourWatched", 4, true}, OfferCase{"FiveWatched", 5, false},
                                           OfferCase{"NineWatched", 9, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MissionSelectionTest, TheOfferUnlocksEveryLevelFromThreeVideosWithoutShowingOne) {
    prefs().SetInt("UnLockAlllevels_", 2);
    // With two videos the unlock call does nothing: no level is saved and the button stays usable.
    open({.locked = true});
    screen().UnLocKAllLevels();
    EXPECT_FALSE(prefs().HasKey("Level"));
    EXPECT_TRUE(component<Button>("Canvas/Offer/Button").interactable);

    // Changed while the screen is open, and picked up because the call reads the saved count
    // again.
    prefs().SetInt("UnLockAlllevels_", 3);
    screen().UnLocKAllLevels();
    EXPECT_EQ(prefs().GetInt("Level"), 25);
    EXPECT_FALSE(component<Button>("Canvas/Offer/Button").interactable);
    EXPECT_TRUE(on("Canvas/Offer"));
    // The buttons open the next time the screen opens.
    EXPECT_FALSE(level(1).interactable);
    world.frame();
    EXPECT_EQ(world.activeSceneName(), "Select_Level");
}

TEST_F(MissionSelectionTest, ARewardReachingThreeVideosUnlocksAndLoadsTheHandlerScene) {
    prefs().SetInt("UnLockAlllevels_", 1);
    open();
    // The count moves from 1 to 2, still short of three, so the check only refreshes the number
    // shown.
    prefs().SetInt("UnLockAlllevels_", 2);
    screen().Check_un_levels();
    world.frame();
    EXPECT_EQ(world.activeSceneName(), "Select_Level");
    EXPECT_FALSE(prefs().HasKey("Level"));
    EXPECT_TRUE(on("Canvas/Offer"));
    EXPECT_EQ(component<Text>("Canvas/Offer/Count").text, "2");

    prefs().SetInt("UnLockAlllevels_", 3);
    // Unlike the offer's own button, this route also hides the offer and changes the scene.
    screen().Check_un_levels();
    EXPECT_EQ(prefs().GetInt("Level"), 25);
    EXPECT_FALSE(on("Canvas/Offer"));
    EXPECT_FALSE(component<Button>("Canvas/Offer/Button").interactable);
    world.frame();
    EXPECT_EQ(world.activeSceneName(), "Zandori_Game_Handler");
}

TEST_F(MissionSelectionTest, AFailingLevelButtonIsReportedAndKeepsWhatItDid) {
    open();
    screen().playMode(1);
    // The mission is stored before the loading screen is needed, so removing that screen makes the
    // click fail halfway.
    world.DestroyImmediate(object("Canvas/Loading"));
    // The error is logged rather than passed on, so the click still reports that it ran.
    EXPECT_TRUE(level(2).Click());
    EXPECT_EQ(HiddenData::Instance().CurrentMission, 2);
    EXPECT_EQ(world.log().count("(ZandoriGame_MissionSelectionData) PlayLevel"), 1u);
    // Six seconds outlast the usual wait of five, which shows that the failed click left no scene
    // load pending.
    world.advance(6);
    EXPECT_EQ(world.activeSceneName(), "Select_Level");
}

}  // namespace
}  // namespace zandori::game::testing
