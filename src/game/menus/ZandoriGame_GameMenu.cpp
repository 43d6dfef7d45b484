/*
 * Drives the game menu: it switches the sound, opens panels, starts the load of the car selection
 * and trades watched rewarded videos for unlocks. Each offer rests on a saved counter. A button
 * method compares that counter with the offer's threshold and either grants the unlock or asks for
 * another video, while the Check methods, called back after a reward, apply the unlock once the
 * threshold is reached. Update reads the counters again each frame, so the texts follow changes
 * made by other code. Apart from CheckAll_, nothing here raises a counter.
 */
#include "game/menus/ZandoriGame_GameMenu.hpp"

#include "engine/prefs/PreferencesStore.hpp"
#include "game/ads/AdOffers.hpp"
#include "game/ads/CallMyAds.hpp"
#include "game/ads/KavroBigBanner.hpp"
#include "game/ads/adsManager.hpp"
#include "game/data/HiddenData.hpp"
#include "game/menus/MenuSupport.hpp"
#include "game/settings/ZandoriGame_Studio_MangeMusic.hpp"

namespace zandori::game {

using namespace menus;

InstanceSlot<ZandoriGame_GameMenu> ZandoriGame_GameMenu::instance;

namespace {
// Videos each offer of this screen needs.
constexpr int32_t kRemoveAdsVideos = 8;
// The store tests the same saved counters against literals of its own (> 4, >= 5, > 7, >= 8), so a
// threshold changed here has to be changed there too. The level-selection screen opens the levels
// earlier, from a count of 3.
constexpr int32_t kAllCarsVideos = 5;
constexpr int32_t kAllLevelsVideos = 5;
constexpr int32_t kEverythingVideos = 8;
// The level-selection screen, when its Locked flag is set, opens button i while i is below both
// the level counter and PlayableLevels. A counter of 25 therefore covers indexes 0 to 24, and
// PlayableLevels still caps the result.
constexpr int32_t kAllLevels = 25;
}  // namespace

void ZandoriGame_GameMenu::Awake() { instance = this; }

void ZandoriGame_GameMenu::Start() {
    Time::setTimeScale(1);
    InitializeUI();
    checkSound();
    // The menu music is kept across every scene from boot on, so it is expected here.
    ZandoriGame_Studio_MangeMusic::instance->playGameMenuMusic();
    // The big banner left from the car selection goes.
    if (auto* big = KavroBigBanner::instance.get()) big->destroyBigBanner();
    // A one-shot request to hide the banner: the flag goes back to 0 even when there is no
    // CallMyAds instance, so a later visit hides nothing unless the flag is set to 1 again.
    if (savedInt("OneTimeBanner") == 1) {
        if (auto* ads = CallMyAds::instance.get()) ads->HideBanner();
        saveInt("OneTimeBanner", 0);
    }
    const bool adsRemoved = savedInt("removeads_") >= kRemoveAdsVideos;
    InAppRemove_->SetActive(!adsRemoved);
    ButtonRemoveAd->interactable = !adsRemoved;
}

void ZandoriGame_GameMenu::Update() {
    // The phone's back key asks whether to quit.
    if (world().device().platform() == "Android" && world().input().GetKey("Escape")) Exit_Pannel->SetActive(true);
    // Written in both directions each frame: a count of 7 keeps the button pressable and 8 turns
    // it off. The InAppRemove_ object is not refreshed here; in this class only Start and
    // Check_Remove_Ads change it.
    ButtonRemoveAd->interactable = savedInt("removeads_") < kRemoveAdsVideos;
    shownRemove_.show(*Remove_Text, savedInt("removeads_"));
    shownPlayers_.show(*Plyers_Text, savedInt("UnLockAllPlayers_"));
    shownLevels_.show(*levels_Text, savedInt("UnLockAlllevels_"));
    shownAll_.show(*All_Text, savedInt("UnLockAll_"));
}

void ZandoriGame_GameMenu::InitializeUI() {
    Setting_Pannel->SetActive(false);
    Exit_Pannel->SetActive(false);
    Shop_Pannel->SetActive(false);
    Loading_Screen->SetActive(false);
}

void ZandoriGame_GameMenu::playBtnSound() { clickSound(); }

void ZandoriGame_GameMenu::PlayBtn() {
    clickSound();
    // The overlay goes up before the load is requested, so it covers the menu while the next scene
    // loads asynchronously.
    Loading_Screen->SetActive(true);
    Wait();
}

void ZandoriGame_GameMenu::Wait() { loadSceneAsync(Player_Selection_Scene); }

void ZandoriGame_GameMenu::openLink(std::string link) {
    clickSound();
    // The engine's opener takes http and https only and never goes through a shell.
    world().device().OpenURL(link);
}

void ZandoriGame_GameMenu::DialogueOpen(GameObject* dialogue) {
    clickSound();
    Ref<GameObject>(dialogue)->SetActive(true);
}

void ZandoriGame_GameMenu::Exit() {
    clickSound();
    world().device().Quit();
}

void ZandoriGame_GameMenu::ShowSimpleInt() {
    if (auto* manager = adsManager::instance.get()) manager->showInterstitial_Pause(false);
}

// --- sound ---------------------------------------------------------------------

void ZandoriGame_GameMenu::checkSound() {
    PreferencesStore& prefs = world().prefs();
    // A missing key counts as "on". soundOn then writes the key, so the default becomes a saved
    // choice the first time the menu runs.
    if (!prefs.HasKey("sound") || prefs.GetString("sound") == "on")
        soundOn();
    else if (prefs.GetString("sound") == "off")
        soundOff();
    // Anything else was not written by this menu: leave the volume as it is.
}

void ZandoriGame_GameMenu::soundOn() {
    // The volume is raised before the click at the end, so switching the sound on can be heard at
    // once.
    world().audio().volume = 1;
    Sound_On->SetActive(true);
    Sound_Off->SetActive(false);
    world().prefs().SetString("sound", "on");
    clickSound();
}

void ZandoriGame_GameMenu::soundOff() {
    world().audio().volume = 0;
    Sound_Off->SetActive(true);
    Sound_On->SetActive(false);
    world().prefs().SetString("sound", "off");
    clickSound();  // silent at volume 0, but every button clicks
}

// --- rewarded-video offers -------------------------------------------------------

void ZandoriGame_GameMenu::Remove_Ads() {
    // A press at 7 watched videos asks for another one; from 8 on it grants directly without a
    // video. The counter is not touched here, because asking for a video does not mean it was
    // watched.
    if (savedInt("removeads_") >= kRemoveAdsVideos) {
        HiddenData::Instance().checkAd(1);
        return;
    }
    ads::offerRewardedVideo("RemoveAds");
}

void ZandoriGame_GameMenu::UnLockAllPlayer() {
    if (savedInt("UnLockAllPlayers_") >= kAllCarsVideos) {
        markCarsPurchased(10);
        return;
    }
    ads::offerRewardedVideo("UnLockAllPlayersAds");
}

void ZandoriGame_GameMenu::UnLocKAllLevels() {
    if (savedInt("UnLockAlllevels_") >= kAllLevelsVideos) {
        HiddenData::Instance().Mission(kAllLevels);
        return;
    }
    ads::offerRewardedVideo("UnLockAlllevelsAds");
}

void ZandoriGame_GameMenu::UnLockEverything() {
    // Grants levels and cars together from a count of 8. Unlike CheckAll_, this path leaves the
    // coin balance and the separate level and car counters as they are.
    if (savedInt("UnLockAll_") >= kEverythingVideos) {
        HiddenData::Instance().Mission(kAllLevels);
        markCarsPurchased(10);
        return;
    }
    ads::offerRewardedVideo("UnLockAllAds");
}

void ZandoriGame_GameMenu::Check_Remove_Ads() {
    // Runs after a reward, so the count may still be short of the threshold. At 7 it returns and
    // changes nothing; at 8 it applies the unlock and updates the widgets right away.
    if (savedInt("removeads_") < kRemoveAdsVideos) return;
    HiddenData::Instance().checkAd(1);
    InAppRemove_->SetActive(false);
    ButtonRemoveAd->interactable = false;
}

void ZandoriGame_GameMenu::Check_UN_ALL_Players() {
    if (savedInt("UnLockAllPlayers_") < kAllCarsVideos) return;
    // The reward unlocks the first seven cars; the button's own grant above covers ten.
    markCarsPurchased(7);
    InAppPlAYER->SetActive(false);
}

void ZandoriGame_GameMenu::CheckAll_() {
    if (savedInt("UnLockAll_") < kEverythingVideos) return;
    ButtonAllPlyaer->interactable = false;
    // Raising the two single-offer counters to their thresholds marks those offers as earned too.
    // UnLocKAllLevels and UnLockAllPlayer then grant without a video, and the store hides both
    // offers on its next frame update. The remove-ads counter stays unchanged.
    saveInt("UnLockAlllevels_", kAllLevelsVideos);
    saveInt("UnLockAllPlayers_", kAllCarsVideos);
    HiddenData::Instance().Mission(kAllLevels);
    markCarsPurchased(7);
    HiddenData::Instance().Coins(5000);  // the bundle sets the balance, it does not add to it
}

void ZandoriGame_GameMenu::Check_un_levels() {
    // A count of 4 leaves the offer in place; at 5 the level counter is set and the offer object
    // is hidden.
    if (savedInt("UnLockAlllevels_") < kAllLevelsVideos) return;
    HiddenData::Instance().Mission(kAllLevels);
    InAppLevels->SetActive(false);
}

void ZandoriGame_GameMenu::reflect(Reflect<ZandoriGame_GameMenu>& r) {
    using M = ZandoriGame_GameMenu;
    // The registered names are plain strings, independent of the C++ identifiers. Renaming a
    // member leaves its string behind, and whatever looks the member up by name depends on that
    // string.
    r.field("Player_Selection_Scene", &M::Player_Selection_Scene)
        .field("Setting_Pannel", &M::Setting_Pannel)
        .field("Exit_Pannel", &M::Exit_Pannel)
        .field("Shop_Pannel", &M::Shop_Pannel)
        .field("Loading_Screen", &M::Loading_Screen)
        .field("Sound_On", &M::Sound_On)
        .field("Sound_Off", &M::Sound_Off)
        .field("Remove_Text", &M::Remove_Text)
        .field("Plyers_Text", &M::Plyers_Text)
        .field("levels_Text", &M::levels_Text)
        .field("All_Text", &M::All_Text)
        .field("InAppRemove_", &M::InAppRemove_)
        .field("InAppPlAYER", &M::InAppPlAYER)
        .field("InAppLevels", &M::InAppLevels)
        .field("ButtonRemoveAd", &M::ButtonRemoveAd)
        .field("ButtonAllPlyaer", &M::ButtonAllPlyaer)
        .method("PlayBtn", &M::PlayBtn)
        .method("openLink", &M::openLink)
        .method("DialogueOpen", &M::DialogueOpen)
        .method("Exit", &M::Exit)
        .method("playBtnSound", &M::playBtnSound)
        .method("soundOn", &M::soundOn)
        .method("soundOff", &M::soundOff)
        .method("checkSound", &M::checkSound)
        .method("Remove_Ads", &M::Remove_Ads)
        .method("ShowSimpleInt", &M::ShowSimpleInt)
        .method("UnLockAllPlayer", &M::UnLockAllPlayer)
        .method("UnLocKAllLevels", &M::UnLocKAllLevels)
        .method("UnLockEverything", &M::UnLockEverything)
        .method("Check_un_levels", &M::Check_un_levels)
        .method("Check_Remove_Ads", &M::Check_Remove_Ads)
        .method("Check_UN_ALL_Players", &M::Check_UN_ALL_Players)
        .method("CheckAll_", &M::CheckAll_)
        .method("InitializeUI", &M::InitializeUI)
        .method("Wait", &M::Wait);
}

}  // namespace zandori::game
