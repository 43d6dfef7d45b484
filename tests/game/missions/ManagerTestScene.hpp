/*
 * Supplies the fixture shared by the mission manager tests. Its constructor builds the world, the
 * panels and a manager object that has no component yet; a test then adds missions, and
 * makeManager attaches the component and hands it the lists, panels and settings. Start runs only
 * with the next frame, which leaves room to change the manager's fields first. The event listeners
 * count into starts, losses and wins, which tests read next to the balances and preferences.
 */
#pragma once
// A play scene built in code around one mission manager: the result and pause
// panels, a countdown text and a handful of missions, so each test only sets
// what it is about.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/World.hpp"
#include "engine/prefs/PreferencesStore.hpp"
#include "engine/ui/Text.hpp"
#include "game/GameTypes.hpp"
#include "game/data/HiddenData.hpp"
#include "game/missions/ZandoriGameStudio_GameManger.hpp"

namespace zandori::game::testing {

/// Serves scenes built in code, so navigation can load "Play_Game" and "GameMenu".
class CodeScenes : public ContentProvider {
public:
    // Both buildList and hasScene answer from this list, so a scene that navigation should find
    // must be named here.
    std::vector<std::string> build{"Loading", "GameMenu", "Select_Player", "Select_Level", "Play_Game"};
    const std::vector<std::string>& buildList() const override { return build; }
    bool hasScene(std::string_view name) const override {
        for (const auto& b : build)
            if (b == name) return true;
        return false;
    }
    void prepareScene(std::string_view) override {}
    // A loaded scene is a single marker object, for example "SceneOfGameMenu", which is enough to
    // see that a load took place.
    std::vector<GameObject*> buildScene(World& w, std::string_view name) override {
        return {&w.createObject("SceneOf" + std::string(name))};
    }
    // Prefabs and assets are not served: this call and loadAsset both return null.
    GameObject* instantiate(World&, const GameObject&, Transform*) override { return nullptr; }
    std::shared_ptr<void> loadAsset(std::string_view, const TypeDesc&, std::shared_ptr<void> (*)()) override {
        return nullptr;
    }
};

class ManagerScene : public ::testing::Test {
protected:
    ManagerScene() {
        registerGameTypes();
        world.setContent(std::make_shared<CodeScenes>());
        GameObject& canvas = world.createObject("Canvas");
        // Makes a child of the canvas in a known state. The reward lines and the double offer
        // begin on and the result panels off, so a test that finds one of them switched has seen
        // the manager act.
        auto panel = [&](const char* name, bool active) -> GameObject& {
            GameObject& o = world.createObject(name, &canvas.transform());
            o.SetActive(active);
            return o;
        };
        auto& ui = elements;
        ui.gameCompleteRewardCoinsObj = panel("CoinLine", true);
        ui.gameCompleteRewardGemsObj = panel("GemLine", true);
        coinText = &panel("CoinText", true).AddComponent<Text>();
        gemText = &panel("GemText", true).AddComponent<Text>();
        ui.MissionAccomplishReward = coinText;
        ui.MissionAccomplishGem = gemText;
        ui.MissionLoseText = panel("LoseBanner", false);
        ui.MissionLose = panel("LosePanel", false);
        ui.MissionAccomplishText = panel("WinBanner", false);
        ui.MissionAccomplish = panel("WinPanel", false);
        ui.DoubleYourReward = panel("DoubleOffer", true);
        ui.PauseMenu = panel("Pause", false);
        ui.LoadingScreen = panel("Loading", false);
        ui.Timer = panel("Timer", false);
        timerText = &panel("TimerText", true).AddComponent<Text>();
        ui.Timer_txt = timerText;
        freemode = &world.createObject("FreeMode");
        freemode->SetActive(false);
        // Stays without its component until a test has its missions ready; some tests also attach
        // a manager to it directly instead of using makeManager.
        managerObject = &world.createObject("Manager");
    }

    /// A mission with its own root object and spawn point, inactive as loaded.
    Mission_Data& addMission(std::vector<Mission_Data>& set, int minutes = 0, int seconds = 0, int coins = 0,
                             int gems = 0, bool rewardBased = false) {
        Mission_Data m;
        // The address of the set decides the prefix, so a list other than the fixture's own races
        // is named "Mission". The number is the index the record is about to get.
        const std::string name = (&set == &races ? "Race" : "Mission") + std::to_string(set.size());
        GameObject& root = world.createObject(name);
        root.SetActive(false);
        GameObject& spawn = world.createObject("Spawn", &root.transform());
        // Spawn points lie 10 apart along x: the third record is added when the size is 2 and
        // stands at x = 20.
        spawn.transform().setPosition({static_cast<float>(set.size()) * 10, 1, 0});
        spawn.transform().setEulerAngles({0, 90, 0});
        m.MissionObject = root;
        m.PlayerSpawnPoint = spawn.transform();
        // One non-zero part is enough to make the mission timed, so the defaults mean no time
        // limit.
        m.isTimeBased = minutes != 0 || seconds != 0;
        m.Minutes = minutes;
        m.Seconds = seconds;
        m.isRewardBase = rewardBased;
        m.coinReward = coins;
        m.gemReward = gems;
        set.push_back(m);
        // The reference holds only until the next addMission on the same set, because push_back
        // may move the records.
        return set.back();
    }

    /// Adds the manager with everything set up so far; it starts with the next frame.
    ZandoriGameStudio_GameManger& makeManager(int mode, int currentMission) {
        // The mode and the mission index are stored before the component is added, so they are in
        // place when Start runs.
        world.prefs().SetInt("Mode", mode);
        HiddenData::Instance().CurrentMission = currentMission;
        auto& m = managerObject->AddComponent<ZandoriGameStudio_GameManger>();
        m.GamePlay = Scenes::Play_Game;
        m.GameMenu = Scenes::GameMenu;
        m.MissionCanPlay = missionCanPlay;
        // Lists and panels are handed over at this point, so a test has to fill or clear them
        // before it calls makeManager.
        m.Missions = missions;
        m.MissionsRaceTrack = races;
        m.Game_Elements = elements;
        m.freemode = freemode;
        m.MissionStartEvent.AddListener([this] { ++starts; });
        m.MissionLoseEvent.AddListener([this] { ++losses; });
        m.MissionAccomplishEvent.AddListener([this] { ++wins; });
        manager = &m;
        return m;
    }

    /// Runs until `t` seconds of game time after the manager's start (its ticks
    /// fall on whole seconds from there).
    void runUntil(double t) { world.advance(t + 1.0 / 60 - world.clocks().gameTime); }
    // An empty reference counts as inactive, so a false result does not prove that the object
    // exists.
    bool active(const Ref<GameObject>& o) const { return o.get() && o.get()->activeSelf(); }
    int coins() { return HiddenData::Instance().Coins(); }
    int gems() { return HiddenData::Instance().Gems(); }
    PreferencesStore& prefs() { return world.prefs(); }

    // Declared first and therefore destroyed last, after the lists and panels that refer to its
    // objects.
    World world;
    Game_Arrtitributes elements;
    std::vector<Mission_Data> missions;
    std::vector<Mission_Data> races;
    // Copied to MissionCanPlay by makeManager, so a later change here does not reach the manager.
    int missionCanPlay = 6;
    Text* coinText = nullptr;
    Text* gemText = nullptr;
    Text* timerText = nullptr;
    GameObject* freemode = nullptr;
    GameObject* managerObject = nullptr;
    ZandoriGameStudio_GameManger* manager = nullptr;
    int starts = 0, losses = 0, wins = 0;
};

}  // namespace zandori::game::testing
