#include "game/menus/ZandoriGame_MissionSelectionData.hpp"

#include <algorithm>
#include <charconv>
#include <string>
#include <string_view>

#include "engine/World.hpp"
#include "engine/prefs/PreferencesStore.hpp"
#include "game/ads/AdOffers.hpp"
#include "game/ads/adsManager.hpp"
#include "game/data/HiddenData.hpp"
#include "game/settings/ZandoriGame_Studio_MangeMusic.hpp"

namespace zandori::game {

InstanceSlot<ZandoriGame_MissionSelectionData> ZandoriGame_MissionSelectionData::instance;

namespace {

// The counter the rewarded videos for the levels raise.
constexpr std::string_view kLevelsAdCounter = "UnLockAlllevels_";
// Three watched videos open every level; at five the offer is gone for good.
constexpr int32_t kUnlockAfter = 2;  // more than this unlocks
constexpr int32_t kOfferGoneAfter = 4;
// "Level" at this value opens every playable level.
constexpr int32_t kAllLevels = 25;
constexpr float kLoadDelay = 5;

int32_t levelsAdCount() { return World::current().prefs().GetInt(kLevelsAdCounter, 0); }

// A button's object is named by its number. A name that is not a whole number
// (in the integer range, blanks around it allowed) sorts as 0.
int32_t buttonKey(std::string_view name) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
    while (!name.empty() && blank(name.front())) name.remove_prefix(1);
    while (!name.empty() && blank(name.back())) name.remove_suffix(1);
    if (name.size() > 1 && name.front() == '+' && name[1] != '-') name.remove_prefix(1);
    int32_t key = 0;
    const auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), key);
    if (ec != std::errc{} || end != name.data() + name.size() || name.empty()) return 0;
    return key;
}

// Every button in the subtree of `root`, the root included, in hierarchy order;
// objects that are not active are left out with everything below them.
void gatherButtons(GameObject& root, std::vector<Button*>& out) {
    if (!root.activeInHierarchy()) return;
    for (Button* b : root.GetComponents<Button>()) out.push_back(b);
    for (Transform* child : root.transform().children()) gatherButtons(child->gameObject(), out);
}

}  // namespace

void ZandoriGame_MissionSelectionData::Awake() { instance = this; }

void ZandoriGame_MissionSelectionData::Start() {
    // Coming back from a paused play scene must not leave the screen frozen or mute.
    Time::setTimeScale(1);
    world().audio().pause = false;
    LoadingScreen->SetActive(false);
    CacheButtons();
    LevelsInit();
    world().log().debug(std::to_string(HiddenData::Instance().Mission()));
    CacheButtons_Race_Track();
    LevelsInit_Race_Track();
    // Every race track is open to the race-track scenes once this screen has run.
    HiddenData::Instance().Race_Track_Mission = 5;
    if (levelsAdCount() > kOfferGoneAfter) {
        InAppLevels->SetActive(false);
        IapLevel->interactable = false;
    }
    if (auto* manager = adsManager::instance.get()) manager->showInterstitial_Pause(false);
}

void ZandoriGame_MissionSelectionData::Update() { shownAds_.show(*LevelsAdsText, levelsAdCount()); }

void ZandoriGame_MissionSelectionData::collectButtons(GameObject& panel, std::vector<Ref<Button>>& into,
                                                      Handler handler, const char* name) {
    std::vector<Button*> found;
    gatherButtons(panel, found);
    std::vector<std::pair<int32_t, Button*>> keyed;
    keyed.reserve(found.size());
    for (Button* b : found) keyed.emplace_back(buttonKey(b->gameObject().name()), b);
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [key, b] : keyed) into.emplace_back(b);

    for (size_t i = 0; i < into.size(); ++i) {
        Button& button = *into[i];
        const auto index = static_cast<int32_t>(i);
        // The button may outlive this screen's component (or be pressed while it
        // goes), so it holds the screen weakly; a failure inside is reported as
        // every other scene-data error is.
        Ref<ZandoriGame_MissionSelectionData> self(this);
        button.onClick.AddListener([self, handler, index, name] {
            ZandoriGame_MissionSelectionData* screen = self.get();
            if (!screen) return;
            try {
                (screen->*handler)(index);
            } catch (const std::exception& e) {
                screen->world().reportError(*screen, name, e);
            }
        });
        ZandoriGame_Studio_MangeMusic::PlayClickSound();
    }
}

void ZandoriGame_MissionSelectionData::CacheButtons() {
    collectButtons(*LevelsPanel, LevelsBtn, &ZandoriGame_MissionSelectionData::PlayLevel, "PlayLevel");
}

void ZandoriGame_MissionSelectionData::CacheButtons_Race_Track() {
    collectButtons(*Race_Track_Pannel, Race_Track, &ZandoriGame_MissionSelectionData::PlayLevel_Race_Track,
                   "PlayLevel_Race_Track");
}

void ZandoriGame_MissionSelectionData::LevelsInit() {
    ModeSelection->SetActive(true);
    LevelSelection->SetActive(false);
    if (!Locked) {
        for (size_t i = 0; i < LevelsBtn.size(); ++i) {
            Button& b = *LevelsBtn[i];
            if (static_cast<int64_t>(i) < PlayableLevels) {
                b.interactable = true;
                b.gameObject().transform().GetChild(0).gameObject().SetActive(true);
            } else {
                b.interactable = false;
            }
        }
        return;
    }
    for (const Ref<Button>& ref : LevelsBtn) {
        Button& b = *ref;
        b.interactable = false;
        b.gameObject().transform().GetChild(1).gameObject().SetActive(true);
    }
    for (size_t i = 0; i < LevelsBtn.size(); ++i) {
        const auto level = static_cast<int64_t>(i);
        if (level < HiddenData::Instance().Mission() && level < PlayableLevels) {
            Button& b = *LevelsBtn[i];
            b.interactable = true;
            b.gameObject().transform().GetChild(1).gameObject().SetActive(false);
        }
    }
}

void ZandoriGame_MissionSelectionData::LevelsInit_Race_Track() {
    ModeSelection->SetActive(true);
    LevelSelectionracetrack->SetActive(false);
}

void ZandoriGame_MissionSelectionData::playMode(int32_t modeID) {
    HiddenData::Instance().ModeID(modeID);
    PreferencesStore& prefs = world().prefs();
    switch (modeID) {
        case 1:
            // Missions: the player picks a level next; the level button loads the scene.
            ModeSelection->SetActive(false);
            LevelSelection->SetActive(true);
            prefs.SetInt("Mode", 1);
            break;
        case 2:
            ModeSelection->SetActive(false);
            LoadingScreen->SetActive(true);
            ruk();
            prefs.SetInt("Mode", 2);
            break;
        case 3:
            ModeSelection->SetActive(false);
            prefs.SetInt("Mode", 3);
            LoadingScreen->SetActive(true);
            mode3();
            break;
        case 4:
            ModeSelection->SetActive(false);
            prefs.SetInt("Mode", 4);
            LoadingScreen->SetActive(true);
            mode4();
            break;
        default:
            break;
    }
    ZandoriGame_Studio_MangeMusic::PlayClickSound();
}

void ZandoriGame_MissionSelectionData::PlayLevel(int32_t Mission) {
    HiddenData::Instance().CurrentMission = Mission;
    LoadingScreen->SetActive(true);
    Invoke("R", kLoadDelay);
}

void ZandoriGame_MissionSelectionData::PlayLevel_Race_Track(int32_t Mission) {
    // A race track is played as the current mission, counted from 0 by the
    // button's position: the race-track scene puts the car at pos[CurrentMission]
    // and the mission manager plays MissionsRaceTrack[CurrentMission]. The
    // race-track counter stays at the 5 this screen set when it opened, the
    // bound under which those scenes look for the current mission, and "Mode"
    // stays as the race-track mode left it.
    HiddenData::Instance().CurrentMission = Mission;
    LoadingScreen->SetActive(true);
    Invoke("mode4", kLoadDelay);
}

void ZandoriGame_MissionSelectionData::R() { LoadScene(NextScene); }

void ZandoriGame_MissionSelectionData::ruk() {
    // Free mode plays no mission from the list: 25 is past every one of them.
    // The load replaces this scene at the end of the frame, long before the
    // delayed load PlayLevel schedules would be due.
    LoadScene(NextScene);
    PlayLevel(kAllLevels);
}

void ZandoriGame_MissionSelectionData::mode3() { LoadScene(MODE_3); }

void ZandoriGame_MissionSelectionData::mode4() { LoadScene(MODE_4); }

void ZandoriGame_MissionSelectionData::BackBtn() {
    LoadingScreen->SetActive(true);
    LoadScene(PreviousScene);
}

void ZandoriGame_MissionSelectionData::UnLocKAllLevels() {
    if (levelsAdCount() > kUnlockAfter) {
        // The level buttons open the next time the screen opens.
        HiddenData::Instance().Mission(kAllLevels);
        IapLevel->interactable = false;
        return;
    }
    ads::offerRewardedVideo("UnLockAlllevelsAds_levelselection");
}

void ZandoriGame_MissionSelectionData::ShowInt() {
    if (auto* manager = adsManager::instance.get()) manager->showInterstitial_Pause(false);
}

void ZandoriGame_MissionSelectionData::unlockMode(int32_t /*modeNumber*/) {
    // Every mode is open; the button is kept for the scenes that wire it.
}

void ZandoriGame_MissionSelectionData::Check_un_levels() {
    if (levelsAdCount() <= kUnlockAfter) return;  // the counter text shows the progress
    HiddenData::Instance().Mission(kAllLevels);
    InAppLevels->SetActive(false);
    IapLevel->interactable = false;
    world().LoadScene("Zandori_Game_Handler");
}

void ZandoriGame_MissionSelectionData::reflect(Reflect<ZandoriGame_MissionSelectionData>& r) {
    using M = ZandoriGame_MissionSelectionData;
    r.field("PreviousScene", &M::PreviousScene)
        .field("NextScene", &M::NextScene)
        .field("MODE_3", &M::MODE_3)
        .field("MODE_4", &M::MODE_4)
        .field("Locked", &M::Locked)
        .field("PlayableLevels", &M::PlayableLevels)
        .field("LoadingScreen", &M::LoadingScreen)
        .field("LevelsPanel", &M::LevelsPanel)
        .field("Race_Track_Pannel", &M::Race_Track_Pannel)
        .field("ModeSelection", &M::ModeSelection)
        .field("LevelSelection", &M::LevelSelection)
        .field("LevelSelectionracetrack", &M::LevelSelectionracetrack)
        .field("InAppLevels", &M::InAppLevels)
        .field("IapLevel", &M::IapLevel)
        .field("LevelsAdsText", &M::LevelsAdsText)
        .method("playMode", &M::playMode)
        .method("BackBtn", &M::BackBtn)
        .method("UnLocKAllLevels", &M::UnLocKAllLevels)
        .method("ShowInt", &M::ShowInt)
        .method("unlockMode", &M::unlockMode)
        .method("PlayLevel", &M::PlayLevel)
        .method("PlayLevel_Race_Track", &M::PlayLevel_Race_Track)
        .method("Check_un_levels", &M::Check_un_levels)
        .method("LevelsInit", &M::LevelsInit)
        .method("LevelsInit_Race_Track", &M::LevelsInit_Race_Track)
        .method("R", &M::R)
        .method("ruk", &M::ruk)
        .method("mode3", &M::mode3)
        .method("mode4", &M::mode4)
        .method("CacheButtons", &M::CacheButtons)
        .method("CacheButtons_Race_Track", &M::CacheButtons_Race_Track);
}

}  // namespace zandori::game
