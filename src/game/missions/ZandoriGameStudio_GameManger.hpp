#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Events.hpp"
#include "engine/Slots.hpp"
#include "engine/World.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/Scenes.hpp"

namespace zandori::game {

/// One mission of a play scene, as laid out in the scene editor.
struct Mission_Data {
    Ref<GameObject> MissionObject;      // route, finish trigger, props: active only while played
    Ref<Transform> PlayerSpawnPoint;    // where EnablePlayers puts the chosen car
    std::string Objectives;             // shown by the scene, read by no code
    bool isTimeBased = false;
    int32_t Minutes = 0;
    int32_t Seconds = 0;
    bool isRewardBase = false;
    int32_t coinReward = 0;             // below 1 pays nothing
    int32_t gemReward = 0;              // below 1 pays nothing

    static void reflect(RecordReflect<Mission_Data>& r);
};

/// The mission manager's widgets.
struct Game_Arrtitributes {
    Ref<GameObject> gameCompleteRewardCoinsObj;
    Ref<GameObject> gameCompleteRewardGemsObj;
    Ref<Text> MissionAccomplishGem;     // optional: without it gems are neither shown nor paid
    Ref<Text> MissionAccomplishReward;
    Ref<GameObject> MissionLoseText;
    Ref<GameObject> MissionLose;
    Ref<GameObject> MissionAccomplishText;
    Ref<GameObject> MissionAccomplish;
    Ref<GameObject> DoubleYourReward;
    Ref<GameObject> PauseMenu;
    Ref<GameObject> LoadingScreen;
    Ref<GameObject> Timer;
    Ref<Text> Timer_txt;
    Ref<GameObject> objectivePanel;
    Ref<Text> objectiveText;
    Ref<Image> loading;

    static void reflect(RecordReflect<Game_Arrtitributes>& r);
};

/// The manager of a play scene: sets up the chosen mode's mission, runs the
/// countdown, pays the reward on success and serves the result and pause panels.
class ZandoriGameStudio_GameManger : public Component {
public:
    /// The manager of the current play scene: the last one created.
    static InstanceSlot<ZandoriGameStudio_GameManger> instance;

    Scenes BackScene = Scenes::Loading;
    Scenes GameMenu = Scenes::Loading;
    Scenes GamePlay = Scenes::Loading;
    std::vector<Ref<GameObject>> players;  // index = the saved chosen car
    int32_t MissionCanPlay = 0;
    std::vector<Mission_Data> Missions;          // missions mode, indexed by CurrentMission
    std::vector<Mission_Data> MissionsRaceTrack; // race-track mode, indexed by CurrentMission
    Game_Arrtitributes Game_Elements;
    InspectorEvent MissionStartEvent;
    InspectorEvent MissionLoseEvent;
    InspectorEvent MissionAccomplishEvent;
    bool isTimerEnabled = false;
    bool TimerPaused = false;
    float MissionTime = 0;
    Ref<GameObject> freemode;

    void Awake() override;
    void Start() override;

    // Reported by the finish trigger.
    void MissionAccomplishd();

    // Panel buttons and scene wiring.
    void NextBtn();
    void restart();
    void Go_GameMenu();
    void gamePause();
    void resume();
    void doubleTheReward();
    void playBtnSound();
    void GameController(int32_t index);
    void EnablePlayers();

    void EnableMissions();
    void SetPlayerPosition(GameObject& Player, Transform& Position);
    /// The countdown tick, once a second of game time.
    void GameTimer();
    void checkMissionReward();
    TimedRoutine failedDialogue();
    TimedRoutine completeDialogue();
    void Ruk();  // loads GamePlay
    void Joy();  // loads GameMenu

    // What the countdown last showed, and whether a result panel is up.
    int32_t shownMinutes() const { return minutes; }
    int32_t shownSeconds() const { return seconds; }
    const std::string& shownTime() const { return time; }
    bool resultShown() const { return temp; }

    static void reflect(Reflect<ZandoriGameStudio_GameManger>& r);

private:
    TimedRoutine resultDialogue(Ref<GameObject> Game_Arrtitributes::*banner,
                                Ref<GameObject> Game_Arrtitributes::*panel);

    int32_t minutes = 0;
    int32_t seconds = 0;
    std::string time;
    bool temp = false;
    bool succeeded = false;  // MissionAccomplishd ran: time running out declares nothing
};

}  // namespace zandori::game
