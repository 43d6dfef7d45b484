/*
 * Runs the car selection screen, showing one entry of Players at a time with its stats, price and
 * way to unlock it. Current_ is the shared position: navigation moves it, purchases act on it, and
 * both then call InitialPlayerInformation to rebuild the display. Purchases live in the
 * preferences under each car's id and are copied into Locked during that rebuild, so a purchase
 * has to be saved first. Update eases the stat bars and the camera every frame. Leaving in either
 * direction shows the loading screen and waits before the scene load starts.
 */
#include "game/menus/ZandoriGameStudio_SelectPlayers.hpp"

#include <string>

#include "game/ads/AdOffers.hpp"
#include "game/ads/KavroBigBanner.hpp"
#include "game/customization/ZandoriGame_Studio_Customize.hpp"
#include "game/data/Balance.hpp"
#include "game/data/HiddenData.hpp"
#include "game/menus/MenuSupport.hpp"

namespace zandori::game {

using namespace menus;

InstanceSlot<ZandoriGameStudio_SelectPlayers> ZandoriGameStudio_SelectPlayers::instance;

namespace {
// This screen gives up on its unlock-all offer from three videos on, and
// grants the first seven cars for them when the third comes in.
constexpr int32_t kAllCarsVideos = 3;
// The offer button itself grants only at the game menu's count.
constexpr int32_t kAllCarsButtonVideos = 5;

void show(const Ref<Button>& button, bool on) { button->gameObject().SetActive(on); }


// Moves the bar part of the way to its stat, which is read as a percentage. With a fill of 0.5, a
// stat of 80 and t at 0.3, the new fill is 0.59.
void fillToward(const Ref<Image>& bar, int32_t stat, float t) {
    Image& image = *bar;
    image.setFillAmount(math::lerp(image.fillAmount, static_cast<float>(stat) / 100.f, t));
}
}  // namespace

void ZandoriGameStudio_SelectPlayers::Awake() {
    instance = this;
    Env->SetActive(true);
}

void ZandoriGameStudio_SelectPlayers::Start() {
    // Update scales its easing by the time scale, so a scale of 0 carried in from elsewhere would
    // freeze the bars and the camera.
    Time::setTimeScale(1);
    world().audio().pause = false;
    InitialPlayerInformation();
    // The video count is saved, so an offer used up in an earlier visit has to be closed again
    // here.
    if (savedInt("UnLockAllPlayers_") >= kAllCarsVideos) disableUnlockAllOffer();
    // Every car in its saved paint, though the garage is still closed.
    if (auto* garage = ZandoriGame_Studio_Customize::inScene(world())) garage->ShowSavedPaint();
}

void ZandoriGameStudio_SelectPlayers::Update() {
    // The count is read from the store every frame, so a newly counted video shows up without any
    // notification.
    shownAdCount_.show(*CurrenAdPlayerText, savedInt("UnLockAllPlayers_"));

    const PlayerAttributes& car = at(Players, Current_);
    // The step comes from the time scale, not from the frame's duration: at scale 1 each frame
    // closes 30% of the gap, at scale 0 none of it.
    const float t = math::clamp01(Time::timeScale() * 0.3f);
    fillToward(Selection_UI.Speed_Bar, car.Speed, t);
    // The handling bar is fed by the Health stat.
    fillToward(Selection_UI.Handling_Bar, car.Health, t);
    fillToward(Selection_UI.Acceleration_Bar, car.Acceleration, t);

    // The camera is pulled home only while this flag is set; anything else that moves the camera
    // would otherwise be overridden each frame. At scale 1 a distance of 8 becomes 4, then 2.
    if (PosDefult) {
        Transform& cam = mainCamera->transform();
        const Transform& home = *camStartPos;
        const float k = math::clamp01(Time::timeScale() * 0.5f);
        cam.setPosition(math::lerp(cam.position(), home.position(), k));
        cam.setRotation(math::nlerp(cam.rotation(), home.rotation(), k));
    }
}

void ZandoriGameStudio_SelectPlayers::disableUnlockAllOffer() {
    PlayerUNiappsPanel->SetActive(false);
    GameObject& holder = Selection_UI.unlockAllPlayersBtn->gameObject();
    Button* button = holder.GetComponent<Button>();
    // The Button must sit on the same object as the image; a scene without it is reported with the
    // object's path instead of failing on a null pointer.
    if (!button) throw SceneDataError("the unlock-all image '" + holder.path() + "' carries no Button");
    // InitialPlayerInformation switches the image and its child but not this flag, so the offer
    // stays unpressable through later rebuilds.
    button->interactable = false;
}

// --- display -------------------------------------------------------------------

void ZandoriGameStudio_SelectPlayers::InitialPlayerInformation() {
    // Exactly one car object stays active as long as Current_ is within the list. The index is
    // cast to a signed type so that it compares correctly with the signed Current_.
    for (size_t i = 0; i < Players.size(); ++i)
        Players[i].PlayerObject->SetActive(static_cast<int64_t>(i) == Current_);

    PlayerAttributes& car = at(Players, Current_);
    Selection_Elements& ui = Selection_UI;
    // The order decides when a car has several flags set: coins win over gems, and gems over
    // video. A car with both coins and gems shows only the coin button. buyPlayer tests coins and
    // gems in the same order, so the button shown matches the currency charged.
    if (car.UnlockThroughCoins) {
        show(ui.BuyButton, true);
        show(ui.buywithGems, false);
        show(ui.PurchaseThoughVideoAd, false);
    } else if (car.UnlockThroughGems) {
        show(ui.BuyButton, false);
        show(ui.buywithGems, true);
        show(ui.PurchaseThoughVideoAd, false);
    } else {
        show(ui.BuyButton, false);
        show(ui.buywithGems, false);
        show(ui.PurchaseThoughVideoAd, car.UnlockThroughWatchVideo);
    }
    // CoinsPrice is the price in gems too when the car is bought with gems.
    ui.playerPrice->text = std::to_string(car.CoinsPrice);

    // Has to come before the Locked test below. It updates the list entries in place, and car
    // refers to one of them, so the test sees the fresh value.
    checkPlayerPurchasing();

    Image& unlockAll = *ui.unlockAllPlayersBtn;
    if (car.Locked) {
        show(ui.PlayBtn, false);
        unlockAll.setEnabled(true);
        // Disabling the image component leaves its object active, so the first child has to be
        // switched separately. The image must therefore have at least one child.
        unlockAll.transform().GetChild(0).gameObject().SetActive(true);
        ui.priceObject->SetActive(true);
        if (ifCustomization) ui.customizedButton->SetActive(false);
    } else {
        show(ui.PlayBtn, true);
        // Takes back whichever unlock button the choice above has just shown, since that choice
        // does not look at Locked.
        show(ui.BuyButton, false);
        show(ui.buywithGems, false);
        show(ui.PurchaseThoughVideoAd, false);
        unlockAll.setEnabled(false);
        unlockAll.transform().GetChild(0).gameObject().SetActive(false);
        ui.priceObject->SetActive(false);
        if (ifCustomization) ui.customizedButton->SetActive(true);
    }

    // With a single car both arrows are hidden.
    ui.PrevBtn->SetActive(Current_ != 0);
    ui.NextBtn->SetActive(Current_ != static_cast<int32_t>(Players.size()) - 1);
}

// Makes the store the authority on locks: for cars after the first, a Locked value that was never
// saved as a purchase is overwritten here. The lookup uses playerID, not the position in the list.
void ZandoriGameStudio_SelectPlayers::checkPlayerPurchasing() {
    // The first car is free: it keeps whatever the scene says.
    for (size_t i = 1; i < Players.size(); ++i) Players[i].Locked = !isPurchased(Players[i].playerID);
}

// --- navigation ----------------------------------------------------------------

void ZandoriGameStudio_SelectPlayers::Next() {
    // The arrows hide at the ends; a press that still gets through stays on the last car.
    if (Current_ + 1 < static_cast<int32_t>(Players.size())) ++Current_;
    InitialPlayerInformation();
    clickSound();
}

// At the first car the position stays put, but the display is still rebuilt and the click still
// sounds.
void ZandoriGameStudio_SelectPlayers::Previous() {
    if (Current_ > 0) --Current_;
    InitialPlayerInformation();
    clickSound();
}

void ZandoriGameStudio_SelectPlayers::StartMusic() { clickSound(); }

void ZandoriGameStudio_SelectPlayers::cutmizationActive() {
    clickSound();
    DoCustmiz.Invoke();
}

void ZandoriGameStudio_SelectPlayers::PlayLevel() {
    clickSound();
    // Hands over the position in Players, not the car's playerID, so reordering the list changes
    // which car a given number means.
    HiddenData::Instance().finalPlayer(Current_);
    Selection_UI.LoadingScreen->SetActive(true);
    // The banner covers the wait and is taken down in LevelStart; the level starts just the same
    // when there is none.
    if (auto* big = KavroBigBanner::instance.get()) big->showBigBanner();
    StartCoroutine(LevelStart());
}

TimedRoutine ZandoriGameStudio_SelectPlayers::LevelStart() {
    co_await Seconds{5};
    // Looked up afresh, because the banner seen by PlayLevel may be gone after five seconds.
    if (auto* big = KavroBigBanner::instance.get()) big->destroyBigBanner();
    LoadScene(NextScene);
}

void ZandoriGameStudio_SelectPlayers::BackBtn() {
    clickSound();
    Selection_UI.LoadingScreen->SetActive(true);
    // The method is found by its name, so this text, Ruk itself and its entry in reflect must
    // change together.
    Invoke("Ruk", 5);
}

void ZandoriGameStudio_SelectPlayers::Ruk() { loadSceneAsync(PreviousScene); }

// --- purchases -----------------------------------------------------------------

void ZandoriGameStudio_SelectPlayers::buyPlayer() {
    PlayerAttributes& car = at(Players, Current_);
    HiddenData& data = HiddenData::Instance();
    if (car.UnlockThroughCoins) {
        // A balance equal to the price is enough.
        if (data.Coins() >= car.CoinsPrice) {
            data.Coins(takeFromBalance(data.Coins(), car.CoinsPrice));
            // Saved before the rebuild, which reads the lock back from the store; in the other
            // order the car would show as locked again.
            markPurchased(car.playerID);
            // Needed for the first car, whose flag checkPlayerPurchasing leaves alone.
            car.Locked = false;
            InitialPlayerInformation();
            clickSound();
            // Clears the notice left by an earlier attempt with too few coins.
            Infu->SetActive(false);
        } else {
            Infu->SetActive(true);
        }
    } else if (car.UnlockThroughGems) {
        // Too few gems: no notice, nothing changes.
        if (data.Gems() >= car.CoinsPrice) {
            data.Gems(takeFromBalance(data.Gems(), car.CoinsPrice));
            markPurchased(car.playerID);
            car.Locked = false;
            InitialPlayerInformation();
            clickSound();
        }
    }
}

// Unlocks whichever car is current when this runs and touches neither balance.
void ZandoriGameStudio_SelectPlayers::PurchaseThoughVideoAd() {
    PlayerAttributes& car = at(Players, Current_);
    markPurchased(car.playerID);
    car.Locked = false;
    InitialPlayerInformation();
    clickSound();
}

void ZandoriGameStudio_SelectPlayers::UnLockAllPlayer() {
    if (savedInt("UnLockAllPlayers_") >= kAllCarsButtonVideos) {
        // Saves ids 0 to 9. The display is not rebuilt here, so the Locked flags follow at the
        // next InitialPlayerInformation or checkPlayerPurchasing.
        markCarsPurchased(10);
        return;
    }
    ads::offerRewardedVideo("UnLockAllPlayersAds_PlayerSeceltion");
}

void ZandoriGameStudio_SelectPlayers::Check_UN_ALL_Players() {
    // A count of 2 changes nothing; from 3 on, ids 0 to 6 are saved and the offer closes. Running
    // it again only repeats the same writes.
    if (savedInt("UnLockAllPlayers_") < kAllCarsVideos) return;
    markCarsPurchased(7);
    // The shown car keeps its display until the player moves on or buys.
    disableUnlockAllOffer();
}

// --- reflection ----------------------------------------------------------------

void PlayerAttributes::reflect(RecordReflect<PlayerAttributes>& r) {
    using P = PlayerAttributes;
    // For cars after the first, the Locked value given in the data lasts only until
    // checkPlayerPurchasing first runs.
    r.field("playerID", &P::playerID)
        .field("PlayerObject", &P::PlayerObject)
        .field("Speed", &P::Speed)
        .field("Health", &P::Health)
        .field("Acceleration", &P::Acceleration)
        .field("Locked", &P::Locked)
        .field("UnlockThroughGems", &P::UnlockThroughGems)
        .field("UnlockThroughWatchVideo", &P::UnlockThroughWatchVideo)
        .field("UnlockThroughCoins", &P::UnlockThroughCoins)
        .field("CoinsPrice", &P::CoinsPrice);
}

void Selection_Elements::reflect(RecordReflect<Selection_Elements>& r) {
    using E = Selection_Elements;
    r.field("LoadingScreen", &E::LoadingScreen)
        .field("Speed_Bar", &E::Speed_Bar)
        .field("Handling_Bar", &E::Handling_Bar)
        .field("Acceleration_Bar", &E::Acceleration_Bar)
        .field("PlayBtn", &E::PlayBtn)
        .field("NextBtn", &E::NextBtn)
        .field("PrevBtn", &E::PrevBtn)
        .field("BuyButton", &E::BuyButton)
        .field("buywithGems", &E::buywithGems)
        .field("PurchaseThoughVideoAd", &E::PurchaseThoughVideoAd)
        .field("playerPrice", &E::playerPrice)
        .field("priceObject", &E::priceObject)
        .field("unlockAllPlayersBtn", &E::unlockAllPlayersBtn)
        .field("customizedButton", &E::customizedButton);
}

void ZandoriGameStudio_SelectPlayers::reflect(Reflect<ZandoriGameStudio_SelectPlayers>& r) {
    using S = ZandoriGameStudio_SelectPlayers;
    // The names are plain text the compiler cannot check against their users, so renaming a member
    // here also means updating whatever refers to it by name, as BackBtn does with Ruk.
    r.field("PreviousScene", &S::PreviousScene)
        .field("NextScene", &S::NextScene)
        .field("Players", &S::Players)
        .field("ifCustomization", &S::ifCustomization)
        .field("DoCustmiz", &S::DoCustmiz)
        .field("MoveBackToSelctionOfPlayer", &S::MoveBackToSelctionOfPlayer)
        .field("Selection_UI", &S::Selection_UI)
        .field("Current_", &S::Current_)
        .field("mainCamera", &S::mainCamera)
        .field("camStartPos", &S::camStartPos)
        .field("PosDefult", &S::PosDefult)
        .field("Env", &S::Env)
        .field("PlayerUNiappsPanel", &S::PlayerUNiappsPanel)
        .field("CurrenAdPlayerText", &S::CurrenAdPlayerText)
        .field("Infu", &S::Infu)
        .method("Next", &S::Next)
        .method("Previous", &S::Previous)
        .method("buyPlayer", &S::buyPlayer)
        .method("PurchaseThoughVideoAd", &S::PurchaseThoughVideoAd)
        .method("UnLockAllPlayer", &S::UnLockAllPlayer)
        .method("PlayLevel", &S::PlayLevel)
        .method("BackBtn", &S::BackBtn)
        .method("cutmizationActive", &S::cutmizationActive)
        .method("StartMusic", &S::StartMusic)
        .method("Check_UN_ALL_Players", &S::Check_UN_ALL_Players)
        .method("checkPlayerPurchasing", &S::checkPlayerPurchasing)
        .method("InitialPlayerInformation", &S::InitialPlayerInformation)
        .method("Ruk", &S::Ruk)
        .method("LevelStart", &S::LevelStart);
}

}  // namespace zandori::game
