/*
 * Runs a play scene from start to result: it picks missions, race tracks or free driving from the
 * saved "Mode", counts the mission clock down, declares a win or a loss, pays the reward and loads
 * the next scene. EnableMissions reads the current mission's record, which decides whether
 * GameTimer runs and what checkMissionReward pays. HiddenData's CurrentMission ties these steps
 * together, so it has to stay the same from EnableMissions until the last payment; NextBtn changes
 * it just before loading. A win arrives as a call to MissionAccomplishd and a loss comes from
 * GameTimer, and both end in resultDialogue, which replaces the banner with a panel.
 */
#include "game/missions/ZandoriGameStudio_GameManger.hpp"

#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/prefs/PreferencesStore.hpp"
#include "game/ads/CallMyAds.hpp"
#include "game/ads/adsManager.hpp"
#include "game/data/Balance.hpp"
#include "game/data/HiddenData.hpp"
#include "game/missions/ModeHandlerSupport.hpp"
#include "game/settings/ZandoriGame_Studio_MangeMusic.hpp"

namespace zandori::game {

InstanceSlot<ZandoriGameStudio_GameManger> ZandoriGameStudio_GameManger::instance;

namespace {

// These are the values stored under "Mode". The default of 0 matches none of them, so without a
// saved mode no mission is set up and no reward is paid.
constexpr int32_t kModeMissions = 1;
constexpr int32_t kModeFree = 2;
constexpr int32_t kModeRaceTrack = 4;
// The race-track set has five missions; Next cycles through them.
constexpr int32_t kLastRaceTrack = 4;

// Read from the preferences on each call, so a mode saved while the scene runs takes effect at the
// next call.
int32_t savedMode() { return World::current().prefs().GetInt("Mode", 0); }


// "00" format: at least two digits, the sign in front ("05", "-01").
std::string twoDigits(int32_t v) {
    // The longest result, "-2147483648", needs 12 characters with its terminator.
    char buf[16];
    // The value is widened before the sign is flipped, because the smallest int32_t has no
    // positive counterpart in 32 bits.
    std::snprintf(buf, sizeof buf, v < 0 ? "-%02lld" : "%02lld", v < 0 ? -static_cast<long long>(v) : static_cast<long long>(v));
    return buf;
}

}  // namespace

void Mission_Data::reflect(RecordReflect<Mission_Data>& r) {
    r.field("MissionObject", &Mission_Data::MissionObject)
        .field("PlayerSpawnPoint", &Mission_Data::PlayerSpawnPoint)
        .field("Objectives", &Mission_Data::Objectives)
        .field("isTimeBased", &Mission_Data::isTimeBased)
        .field("Minutes", &Mission_Data::Minutes)
        .field("Seconds", &Mission_Data::Seconds)
        .field("isRewardBase", &Mission_Data::isRewardBase)
        .field("coinReward", &Mission_Data::coinReward)
        .field("gemReward", &Mission_Data::gemReward);
}

void Game_Arrtitributes::reflect(RecordReflect<Game_Arrtitributes>& r) {
    using G = Game_Arrtitributes;
    r.field("gameCompleteRewardCoinsObj", &G::gameCompleteRewardCoinsObj)
        .field("gameCompleteRewardGemsObj", &G::gameCompleteRewardGemsObj)
        .field("MissionAccomplishGem", &G::MissionAccomplishGem)
        .field("MissionAccomplishReward", &G::MissionAccomplishReward)
        .field("MissionLoseText", &G::MissionLoseText)
        .field("MissionLose", &G::MissionLose)
        .field("MissionAccomplishText", &G::MissionAccomplishText)
        .field("MissionAccomplish", &G::MissionAccomplish)
        .field("DoubleYourReward", &G::DoubleYourReward)
        .field("PauseMenu", &G::PauseMenu)
        .field("LoadingScreen", &G::LoadingScreen)
        .field("Timer", &G::Timer)
        .field("Timer_txt", &G::Timer_txt)
        .field("objectivePanel", &G::objectivePanel)
        .field("objectiveText", &G::objectiveText)
        .field("loading", &G::loading);
}

void ZandoriGameStudio_GameManger::Awake() { instance = this; }

// The order matters: EnableMissions sets isTimerEnabled from the mission record, so it has to run
// before the clock is scheduled. In free driving that step is skipped and the flag keeps the value
// it already had.
void ZandoriGameStudio_GameManger::Start() {
    auto& prefs = world().prefs();
    GameController(prefs.GetInt("Game", 0));
    if (auto* ads = CallMyAds::instance.get()) ads->HideBanner();
    prefs.SetInt("OneTimeBanner", 1);
    if (savedMode() == kModeFree)
        freemode->SetActive(true);
    else
        EnableMissions();
    // Listeners run before isTimerEnabled is tested, so one that changes the flag still decides
    // whether the clock starts.
    MissionStartEvent.Invoke();
    if (isTimerEnabled) InvokeRepeating("GameTimer", 0, 1);
    // The play scene starts on the menu music; gameplay music is the scene's choice.
    if (auto* music = ZandoriGame_Studio_MangeMusic::instance.get()) music->playGameMenuMusic();
}

void ZandoriGameStudio_GameManger::GameController(int32_t index) { modes::applyControlLayout(index); }

// Switches on the current mission's object and takes over its time limit. Both mission lists go
// through the same last steps by way of `set`; any other mode returns early and leaves the timer,
// time scale and audio as they are.
void ZandoriGameStudio_GameManger::EnableMissions() {
    const int32_t mode = savedMode();
    const int32_t current = HiddenData::Instance().CurrentMission;
    std::vector<Mission_Data>* set = nullptr;
    if (mode == kModeMissions) {
        // Every mission object gets an explicit state, so one left on in the scene is switched off
        // unless it is the current one.
        for (size_t i = 0; i < Missions.size(); ++i)
            at(Missions, static_cast<long long>(i)).MissionObject->SetActive(static_cast<int64_t>(i) == current);
        set = &Missions;
    } else if (mode == kModeRaceTrack) {
        world().log().debug("mODE" + std::to_string(mode));
        // Race tracks count from 0 like every other mission list: the track
        // that is switched on must be the one whose time limit and reward we
        // read below and pay later, so all of them use MissionsRaceTrack[CurrentMission].
        // The tracks of the other missions stay as the scene has them (inactive).
        if (current >= 0 && static_cast<size_t>(current) < MissionsRaceTrack.size())
            MissionsRaceTrack[static_cast<size_t>(current)].MissionObject->SetActive(true);
        set = &MissionsRaceTrack;
    } else {
        return;
    }
    const Mission_Data& m = at(*set, current);
    isTimerEnabled = m.isTimeBased;
    Game_Elements.Timer->SetActive(isTimerEnabled);
    // Minutes are widened before multiplying, so a large value cannot overflow an int. A record of
    // 2 minutes and 30 seconds gives 150.
    MissionTime = static_cast<float>(int64_t{m.Minutes} * 60 + m.Seconds);
    Time::setTimeScale(1);
    world().audio().pause = false;
}

// Leaves only the car whose index equals finalPlayer() switched on and moves it to the current
// mission's spawn point. An index that matches no car leaves them all off.
void ZandoriGameStudio_GameManger::EnablePlayers() {
    for (size_t j = 0; j < players.size(); ++j) {
        GameObject& player = *at(players, static_cast<long long>(j));
        if (static_cast<int64_t>(j) == HiddenData::Instance().finalPlayer()) {
            player.SetActive(true);
            SetPlayerPosition(player, *at(Missions, HiddenData::Instance().CurrentMission).PlayerSpawnPoint);
        } else {
            player.SetActive(false);
        }
    }
}

// Copies the pose only; any speed the car has is not touched here.
void ZandoriGameStudio_GameManger::SetPlayerPosition(GameObject& Player, Transform& Position) {
    Player.transform().setPosition(Position.position());
    Player.transform().setRotation(Position.rotation());
}

// One tick of the mission clock. It counts first and shows the result afterwards: with a limit of
// 90 the first tick leaves 89, so the first text is "01:29".
void ZandoriGameStudio_GameManger::GameTimer() {
    // A paused clock skips its ticks but stays scheduled, so clearing the flag is enough to let it
    // go on.
    if (TimerPaused) return;
    // The guard lets the clock pass zero once and then rest at -1. A countdown in whole seconds
    // therefore equals exactly 0 on a single tick, which is why the loss below is declared once. A
    // fractional MissionTime would miss that comparison.
    if (MissionTime >= 0) MissionTime -= 1;
    // Truncate toward zero; a limit too large for an int shows the largest one.
    const double whole = std::trunc(static_cast<double>(MissionTime));
    // The limits are checked before the cast, since converting an out-of-range floating-point
    // value to an int is undefined behaviour.
    const int32_t s = whole >= std::numeric_limits<int32_t>::max()   ? std::numeric_limits<int32_t>::max()
                      : whole <= std::numeric_limits<int32_t>::min() ? std::numeric_limits<int32_t>::min()
                                                                     : static_cast<int32_t>(whole);
    seconds = s % 60;
    minutes = s / 60;
    time = twoDigits(minutes) + ":" + twoDigits(seconds);
    Text& display = *Game_Elements.Timer_txt;
    display.text = time;
    // Turns the text red for the last 15 seconds. Nothing in this method sets the colour back, so
    // it is still red at zero.
    if (MissionTime > 0 && MissionTime <= 15) {
        display.color = Color{1, 0, 0, 1};
    } else if (MissionTime == 0 && !succeeded) {
        // A mission already won is not lost when its clock runs out behind
        // the success panel: the clock goes on showing, nothing is declared.
        Game_Elements.MissionLoseText->SetActive(true);
        MissionLoseEvent.Invoke();
        StartCoroutine(failedDialogue());
    }
}

// Shared ending of a win and a loss. The caller has already switched the banner on; the two member
// pointers say which banner to hide and which panel to show in its place after three seconds.
TimedRoutine ZandoriGameStudio_GameManger::resultDialogue(Ref<GameObject> Game_Arrtitributes::*banner,
                                                          Ref<GameObject> Game_Arrtitributes::*panel) {
    // Only the first result panel of a scene is shown.
    if (temp) co_return;
    if (auto* manager = adsManager::instance.get()) manager->showInterstitial_Pause(false);
    co_await Seconds{3};
    (Game_Elements.*banner)->SetActive(false);
    (Game_Elements.*panel)->SetActive(true);
    temp = true;
}

TimedRoutine ZandoriGameStudio_GameManger::failedDialogue() {
    return resultDialogue(&Game_Arrtitributes::MissionLoseText, &Game_Arrtitributes::MissionLose);
}

TimedRoutine ZandoriGameStudio_GameManger::completeDialogue() {
    return resultDialogue(&Game_Arrtitributes::MissionAccomplishText, &Game_Arrtitributes::MissionAccomplish);
}

// Pays the reward first, then records progress, and only then announces the win. Listeners of
// MissionAccomplishEvent therefore see the new balance and the newly opened level.
void ZandoriGameStudio_GameManger::MissionAccomplishd() {
    checkMissionReward();
    HiddenData& data = HiddenData::Instance();
    const int32_t mode = savedMode();
    if (mode == kModeMissions) {
        // Winning the last unlocked level opens the next one.
        const int32_t level = data.Mission();
        // The saved level counts from 1 and CurrentMission from 0. With level 3 open, winning
        // mission 2 gives 3 == 2 + 1 and opens level 4, while replaying mission 0 changes nothing.
        if (int64_t{level} == int64_t{data.CurrentMission} + 1 && level <= MissionCanPlay)
            data.Mission(saturatingAdd(level, 1));
    } else if (mode == kModeRaceTrack) {
        if (int64_t{data.CurrentMission} == int64_t{data.Race_Track_Mission} + 1 && data.Race_Track_Mission <= 5)
            data.Race_Track_Mission += 1;
    }
    // Set before the event and the dialogue, so a clock that reaches zero during the three-second
    // wait no longer declares a loss.
    succeeded = true;
    Game_Elements.MissionAccomplishText->SetActive(true);
    MissionAccomplishEvent.Invoke();
    StartCoroutine(completeDialogue());
}

// Fills in the reward lines of the success panel and pays what they show. Modes without a mission
// list return with the panel and the balance unchanged.
void ZandoriGameStudio_GameManger::checkMissionReward() {
    const int32_t mode = savedMode();
    const int32_t current = HiddenData::Instance().CurrentMission;
    const Mission_Data* m = nullptr;
    if (mode == kModeMissions)
        m = &at(Missions, current);
    else if (mode == kModeRaceTrack)
        m = &at(MissionsRaceTrack, current);
    else
        return;

    Game_Arrtitributes& ui = Game_Elements;
    // A mission without a reward also hides the doubling offer, so there is nothing to double.
    if (!m->isRewardBase) {
        ui.gameCompleteRewardCoinsObj->SetActive(false);
        ui.gameCompleteRewardGemsObj->SetActive(false);
        ui.DoubleYourReward->SetActive(false);
        return;
    }
    HiddenData& data = HiddenData::Instance();
    if (m->coinReward < 1) {
        ui.gameCompleteRewardCoinsObj->SetActive(false);
    } else {
        ui.MissionAccomplishReward->text = std::to_string(m->coinReward);
        data.Coins(addToBalance(data.Coins(), m->coinReward));
    }
    // A missing gem text means that no gems are paid, whereas the coin text is required as soon as
    // there are coins to pay.
    if (m->gemReward < 1) {
        ui.gameCompleteRewardGemsObj->SetActive(false);
    } else if (Text* gems = ui.MissionAccomplishGem.get()) {
        gems->text = std::to_string(m->gemReward);
        data.Gems(addToBalance(data.Gems(), m->gemReward));
    }
}

// Doubles the reward in the mission record itself, shows the new total and pays the half still
// owed. A reward of 50 coins becomes 100 on the panel; 50 were paid at the win and 50 follow here.
void ZandoriGameStudio_GameManger::doubleTheReward() {
    const int32_t current = HiddenData::Instance().CurrentMission;
    Mission_Data& m = savedMode() == kModeRaceTrack ? at(MissionsRaceTrack, current) : at(Missions, current);
    // The product is formed in 64 bits and then clamped, so a very large reward stops at the
    // int32_t limit instead of wrapping to a negative number.
    m.coinReward = clampToInt32(int64_t{m.coinReward} * 2);
    m.gemReward = clampToInt32(int64_t{m.gemReward} * 2);
    HiddenData& data = HiddenData::Instance();
    // The second payment repeats the first one; pressing the offer never takes
    // currency away, whatever the record holds.
    Game_Elements.MissionAccomplishReward->text = std::to_string(m.coinReward);
    if (m.coinReward > 0) data.Coins(addToBalance(data.Coins(), m.coinReward / 2));
    // Like the first payment, gems need their line on the panel.
    if (Text* gems = Game_Elements.MissionAccomplishGem.get()) {
        gems->text = std::to_string(m.gemReward);
        if (m.gemReward > 0) data.Gems(addToBalance(data.Gems(), m.gemReward / 2));
    }
    // Closing the offer is what keeps it to one press.
    Game_Elements.DoubleYourReward->SetActive(false);
}

// Chooses the next mission and loads GamePlay. With MissionCanPlay at 5, mission 3 leads to 4, and
// 4 leads to a random one from 0 to 3. In free driving CurrentMission stays as it is and the scene
// is simply loaded again.
void ZandoriGameStudio_GameManger::NextBtn() {
    playBtnSound();
    HiddenData& data = HiddenData::Instance();
    const int32_t mode = savedMode();
    if (mode == kModeMissions) {
        // After the last playable level a random earlier one comes up; the
        // upper bound is excluded, so the last level is never drawn again.
        const int64_t last = int64_t{MissionCanPlay} - 1;
        if (data.CurrentMission < last)
            data.CurrentMission += 1;
        else
            data.CurrentMission = world().random().Range(0, clampToInt32(last));
    } else if (mode == kModeRaceTrack) {
        if (data.CurrentMission < kLastRaceTrack)
            data.CurrentMission += 1;
        else
            data.CurrentMission = world().random().Range(0, kLastRaceTrack);
    }
    Game_Elements.LoadingScreen->SetActive(true);
    Ruk();
}

// Loads GamePlay with the same CurrentMission. The time scale goes back to 1 first because
// gamePause may have left it at 0.
void ZandoriGameStudio_GameManger::restart() {
    Time::setTimeScale(1);
    playBtnSound();
    Game_Elements.LoadingScreen->SetActive(true);
    Ruk();
}

void ZandoriGameStudio_GameManger::Go_GameMenu() {
    playBtnSound();
    Game_Elements.LoadingScreen->SetActive(true);
    Joy();
}

void ZandoriGameStudio_GameManger::playBtnSound() { ZandoriGame_Studio_MangeMusic::PlayClickSound(); }

// Stops game time by setting the time scale to 0. Both resume and restart set it to 1 again,
// whatever it was before the pause.
void ZandoriGameStudio_GameManger::gamePause() {
    if (auto* manager = adsManager::instance.get()) manager->showInterstitial_Pause(true);
    Game_Elements.PauseMenu->SetActive(true);
    Time::setTimeScale(0);
}

void ZandoriGameStudio_GameManger::resume() {
    Time::setTimeScale(1);
    Game_Elements.PauseMenu->SetActive(false);
}

// Loads the play scene for NextBtn and restart, which switch the loading screen on beforehand; Joy
// does the same for the menu.
void ZandoriGameStudio_GameManger::Ruk() { LoadSceneAsync(GamePlay); }
void ZandoriGameStudio_GameManger::Joy() { LoadSceneAsync(GameMenu); }

// Start schedules GameTimer by its name as a string, so the name registered here and that string
// have to change together. Scene values for isTimerEnabled and MissionTime last only where
// EnableMissions does not overwrite them from a mission record.
void ZandoriGameStudio_GameManger::reflect(Reflect<ZandoriGameStudio_GameManger>& r) {
    using M = ZandoriGameStudio_GameManger;
    r.field("BackScene", &M::BackScene)
        .field("GameMenu", &M::GameMenu)
        .field("GamePlay", &M::GamePlay)
        .field("players", &M::players)
        .field("MissionCanPlay", &M::MissionCanPlay)
        .field("Missions", &M::Missions)
        .field("MissionsRaceTrack", &M::MissionsRaceTrack)
        .field("Game_Elements", &M::Game_Elements)
        .field("MissionStartEvent", &M::MissionStartEvent)
        .field("MissionLoseEvent", &M::MissionLoseEvent)
        .field("MissionAccomplishEvent", &M::MissionAccomplishEvent)
        .field("isTimerEnabled", &M::isTimerEnabled)
        .field("TimerPaused", &M::TimerPaused)
        .field("MissionTime", &M::MissionTime)
        .field("freemode", &M::freemode)
        .method("MissionAccomplishd", &M::MissionAccomplishd)
        .method("NextBtn", &M::NextBtn)
        .method("restart", &M::restart)
        .method("Go_GameMenu", &M::Go_GameMenu)
        .method("gamePause", &M::gamePause)
        .method("resume", &M::resume)
        .method("doubleTheReward", &M::doubleTheReward)
        .method("playBtnSound", &M::playBtnSound)
        .method("GameController", &M::GameController)
        .method("EnablePlayers", &M::EnablePlayers)
        .method("EnableMissions", &M::EnableMissions)
        .method("GameTimer", &M::GameTimer)
        .method("checkMissionReward", &M::checkMissionReward)
        .method("failedDialogue", &M::failedDialogue)
        .method("completeDialogue", &M::completeDialogue)
        .method("Ruk", &M::Ruk)
        .method("Joy", &M::Joy);
}

}  // namespace zandori::game
