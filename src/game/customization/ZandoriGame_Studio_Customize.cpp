/*
 * Runs the garage: a chosen paint, tyre set, spoiler or decal is previewed on the shown car at
 * once, saved straight away when it is free or already bought, and otherwise offered through a buy
 * button. The buy methods check the balance first, then record the item, take the coins and
 * rewrite the price labels. Paint is handled here through the garage's own palette and materials,
 * while the other parts are passed on to the car's component. The selection screen supplies the
 * shown car's index and the camera, which glides each frame to the pose of the view whose flag is
 * set.
 */
#include "game/customization/ZandoriGame_Studio_Customize.hpp"

#include <string>

#include "engine/prefs/PreferencesStore.hpp"
#include "engine/ui/Text.hpp"
#include "game/customization/CustomizationKeys.hpp"
#include "game/customization/ZandoriGame_Studio_PlayerCustomiz.hpp"
#include "game/data/Balance.hpp"
#include "game/data/HiddenData.hpp"
#include "game/menus/ZandoriGameStudio_SelectPlayers.hpp"
#include "game/settings/ZandoriGame_Studio_MangeMusic.hpp"

namespace zandori::game {

using namespace customization;

namespace {
constexpr const char* kPurchasedLabel = "Purchased";
// This text spells out the amount, while kItemPrice is what is charged; the two have to change
// together.
constexpr const char* kPriceLabel = "Price:100";
// Each frame the camera closes this share of the way, scaled by the time scale.
constexpr float kGlideRate = 0.5f;

// For code that needs the selection screen to exist. OnDisable goes through get() instead, because
// it can run after the screen has gone.
ZandoriGameStudio_SelectPlayers& selectionScreen() { return *ZandoriGameStudio_SelectPlayers::instance; }

}  // namespace

// Supplies the id used in the label, choice and purchase keys. shownCarPaint picks its materials
// by the selection screen's index instead, so that index and this instance must mean the same car.
ZandoriGame_Studio_PlayerCustomiz& ZandoriGame_Studio_Customize::car() const {
    return *ZandoriGame_Studio_PlayerCustomiz::instance;
}

// --- opening and closing ---------------------------------------------------------

void ZandoriGame_Studio_Customize::OnEnable() {
    RGB_();
    // The refreshers below need a car's id, so an opening with no car stops here with a clear
    // error.
    auto* shown = world().FindObjectOfType<ZandoriGame_Studio_PlayerCustomiz>();
    if (!shown) throw SceneDataError("the garage opened with no customizable car shown");
    defaultColor->color = shown->defaultColor;
    // Palette entry 0 stands for the shown car's own colour, so it is rewritten at each opening;
    // updateColor(0) and ReverseButton then paint the right colour for this car.
    at(allColors, 0) = shown->defaultColor;
    buy_button_of_colors->SetActive(false);
    buyTyresBtn->SetActive(false);
    // Bought markers are kept per car, so all four label lists are rebuilt in case another car is
    // shown than last time.
    Yes_Puchase_clr();
    Yes_Purchase_Tyr();
    isSpoilerPurchased();
    isDecalPurchased();
    Exe_Start();
}

void ZandoriGame_Studio_Customize::OnDisable() {
    // The selection screen takes its camera home from now on. When the scene
    // is being torn down the screen may already be gone; nothing to glide then.
    if (auto* screen = ZandoriGameStudio_SelectPlayers::instance.get()) screen->PosDefult = true;
}

void ZandoriGame_Studio_Customize::Exe_Start() {
    colorBar->SetActive(true);
    tyreBar->SetActive(false);
}

void ZandoriGame_Studio_Customize::ReverseButton() {
    buttonmusicPlay();
    // Undo any preview the player did not pay for.
    paint(savedPaint(car().playerID, at(allColors, 0)));
    selectionScreen().MoveBackToSelctionOfPlayer.Invoke();
    // Paint was put back above because the garage holds the palette; tyres, spoilers and decals
    // are left to the car's own checks.
    CarPart& c = car();
    c.checkDecals();
    c.checkSpoilers();
    c.checkTyres();
}

// Returns a reference either to `own` or into allColors, so `own` must outlive the use of the
// result. A car with no saved paint reads 0 and gets `own`. With a palette of 8, car 7 and a saved
// 3, the result is allColors[3] if "colorPurchased73" holds kBought; a saved 9 gives `own` and a
// warning.
const Color& ZandoriGame_Studio_Customize::savedPaint(int32_t id, const Color& own) {
    const std::string key = colorChoiceKey(id);
    const int32_t saved = world().prefs().GetInt(key, 0);
    if (saved == 0) return own;
    // A save from a larger palette, or a choice that was never paid for (the
    // garage saves only free and bought ones), shows the car's own colour.
    const char* why = nullptr;
    // The range test must come first: it keeps negative values away from the cast, and the
    // indexing below relies on it.
    if (saved < 0 || static_cast<size_t>(saved) >= allColors.size())
        why = "is not in the garage's palette";
    else if (!isBought(kColorPurchased, id, saved))
        why = "was never bought";
    if (!why) return allColors[static_cast<size_t>(saved)];
    // The saved number itself is not rewritten, so the warning comes back at each reading until
    // another paint is saved.
    world().log().warning("the saved paint " + std::to_string(saved) + " under \"" + key + "\" " + why +
                          "; colour 0 shown");
    return own;
}

// Paints every car in the garage's list, not just the shown one. The garage's Players and the
// selection screen's Players are parallel lists: index i has to be the same car in both, or a car
// gets another one's colour.
void ZandoriGame_Studio_Customize::ShowSavedPaint() {
    const std::vector<PlayerAttributes>& cars = selectionScreen().Players;
    for (size_t i = 0; i < Players.size(); ++i) {
        GameObject& carObject = *at(cars, static_cast<long long>(i)).PlayerObject;
        const auto* part = carObject.GetComponent<CarPart>();
        if (!part) throw SceneDataError("the car " + carObject.path() + " has no ZandoriGame_Studio_PlayerCustomiz");
        // The car's own defaultColor is passed rather than allColors[0], which holds the colour of
        // the car the garage was last opened with.
        const Color colour = savedPaint(part->playerID, part->defaultColor);
        // Empty material slots are skipped here, whereas shownCarPaint treats one as an error.
        for (Material* m : Players[i].playerMat)
            if (m) m->color = colour;
    }
}

// Templates are passed over, so the result is the first real object that carries a garage. It is
// null when there is none, and the caller has to test for that.
ZandoriGame_Studio_Customize* ZandoriGame_Studio_Customize::inScene(const World& world) {
    for (GameObject* o : world.ordered())
        if (auto* garage = o->isTemplate() ? nullptr : o->GetComponent<ZandoriGame_Studio_Customize>()) return garage;
    return nullptr;
}

// --- labels --------------------------------------------------------------------

void ZandoriGame_Studio_Customize::refreshLabels(const std::vector<Ref<GameObject>>& items,
                                                 std::string_view boughtKind) {
    const int32_t id = car().playerID;
    // Item 0 is free and has no label.
    for (size_t i = 1; i < items.size(); ++i) {
        // The label must be the item's first child; putting another child before it in the scene
        // makes the Text lookup below fail or rewrite the wrong text.
        GameObject& label = items[i]->transform().GetChild(0).gameObject();
        Text* text = label.GetComponent<Text>();
        if (!text) throw SceneDataError("the price label '" + label.path() + "' carries no Text");
        text->text = isBought(boughtKind, id, static_cast<int32_t>(i)) ? kPurchasedLabel : kPriceLabel;
    }
}

// These four differ only in the list and the marker kind they pass. They are run again after a
// purchase, since a label does not follow its marker by itself.
void ZandoriGame_Studio_Customize::Yes_Puchase_clr() { refreshLabels(UI_ColorsObj, kColorPurchased); }
void ZandoriGame_Studio_Customize::Yes_Purchase_Tyr() { refreshLabels(UI_of_Tyres, kTyrePurchased); }
// Despite its name this answers no question: it rewrites the spoiler labels, as isDecalPurchased
// does for decals.
void ZandoriGame_Studio_Customize::isSpoilerPurchased() { refreshLabels(UI_of_Spoilers, kSpoilerPurchased); }
void ZandoriGame_Studio_Customize::isDecalPurchased() { refreshLabels(Decals_UI, kDecalsPurchased); }

// --- paint ---------------------------------------------------------------------

std::vector<Material*>& ZandoriGame_Studio_Customize::shownCarPaint() {
    const int32_t shown = selectionScreen().Current_;
    std::vector<Material*>& mats = at(Players, shown).playerMat;
    // All materials are checked before any is handed out, so a missing one raises an error while
    // the car still has its old colour, never half painted.
    for (const Material* m : mats)
        if (!m) throw SceneDataError("a paint material of car " + std::to_string(shown) + " is missing");
    return mats;
}

void ZandoriGame_Studio_Customize::paint(const Color& c) {
    // Materials are shared by name, so every renderer that uses one shows the new colour.
    for (Material* m : shownCarPaint()) m->color = c;
}

void ZandoriGame_Studio_Customize::updateColor(int32_t colorID) {
    buttonmusicPlay();
    // Look everything up first: a colour outside the palette changes nothing,
    // so a later purchase can never charge for an earlier choice.
    const Color colour = at(allColors, colorID);
    std::vector<Material*>& mats = shownCarPaint();
    const int32_t id = car().playerID;
    if (colorID == 0 || isBought(kColorPurchased, id, colorID)) {
        buy_button_of_colors->SetActive(false);
        // Only a free or bought colour is saved. An unpaid preview leaves the earlier choice in
        // place, and that is what ReverseButton paints again.
        world().prefs().SetInt(colorChoiceKey(id), colorID);
    } else {
        buy_button_of_colors->SetActive(true);
    }
    // Previewed whether bought or not.
    for (Material* m : mats) m->color = colour;
    // buyColor buys whatever id stands here, so it must follow the colour now on the car, bought
    // or not.
    activeColorID = colorID;
}

void ZandoriGame_Studio_Customize::buyColor() {
    if (!canPay()) return;
    const int32_t id = car().playerID;
    // Painting comes before the save and the charge: it throws when a material is missing, and
    // then no coins have been taken.
    paint(at(allColors, activeColorID));
    world().prefs().SetInt(colorChoiceKey(id), activeColorID);
    HiddenData::Instance().Coins(takeFromBalance(HiddenData::Instance().Coins(), kItemPrice));
    // savedPaint accepts a colour only with this marker, so the choice saved above counts only
    // once both are written.
    markBought(kColorPurchased, id, activeColorID);
    paid(buy_button_of_colors);
    // Must follow markBought: the label is read from the marker and would still show the price if
    // refreshed earlier.
    Yes_Puchase_clr();
}

// --- tyres, spoilers, decals ---------------------------------------------------------

void ZandoriGame_Studio_Customize::choosePart(int32_t index, int32_t CarPart::*active, void (CarPart::*preview)(),
                                              std::string_view boughtKind, std::string_view choiceKind,
                                              const Ref<GameObject>& buyButton) {
    // Shared path for tyres, spoilers and decals. The member pointers select which field of the
    // car takes the index and which of its methods shows it, so a new kind of part needs only
    // another call with its own keys and button.
    buttonmusicPlay();
    CarPart& c = car();
    // The preview method takes no argument, so the index has to be stored on the car before it is
    // called.
    c.*active = index;
    (c.*preview)();
    if (index == 0 || isBought(boughtKind, c.playerID, index)) {
        buyButton->SetActive(false);
        // For car 7 and tyre set 2 this saves 2 under "PlayerTyres7". An unpaid item skips this
        // line and stays a preview.
        world().prefs().SetInt(choiceKey(choiceKind, c.playerID), index);
    } else {
        buyButton->SetActive(true);
    }
}

void ZandoriGame_Studio_Customize::CheckTyres(int32_t tyresID) {
    choosePart(tyresID, &CarPart::activeTyresID, &CarPart::updateTyres, kTyrePurchased, kPlayerTyres, buyTyresBtn);
}

void ZandoriGame_Studio_Customize::Check_Spoiler_(int32_t SpoilerID) {
    choosePart(SpoilerID, &CarPart::activeSpoilerID, &CarPart::updateSpoilers, kSpoilerPurchased, kPlayerSpoilers,
               buySpoilerBtn);
}

void ZandoriGame_Studio_Customize::updateDecals(int32_t DecalsID) {
    choosePart(DecalsID, &CarPart::activeDecalsID, &CarPart::updateDecals, kDecalsPurchased, kPlayerDecals,
               buyDecalsBtn);
}

// Also shows the No_Cash notice when it refuses, so it is meant for an actual attempt to buy, not
// for a silent query. A balance of exactly 100 passes; 99 is refused.
bool ZandoriGame_Studio_Customize::canPay() {
    if (HiddenData::Instance().Coins() >= kItemPrice) return true;
    No_Cash->SetActive(true);
    return false;
}

// Hiding the button does more than tidy the screen: the buy methods test only the balance, so the
// button must not stay up for an item that is already paid for.
void ZandoriGame_Studio_Customize::paid(const Ref<GameObject>& buyButton) {
    buyButton->SetActive(false);
    Purchasing_successful->SetActive(true);
}

void ZandoriGame_Studio_Customize::buyTyres() {
    if (!canPay()) return;
    // Unlike buyColor, no marker or choice is written here: the purchase is handed to the car,
    // which holds the index that choosePart stored. buySpoiler and buyDecals work the same way.
    car().buyTyres();
    HiddenData::Instance().Coins(takeFromBalance(HiddenData::Instance().Coins(), kItemPrice));
    paid(buyTyresBtn);
    Yes_Purchase_Tyr();
}

void ZandoriGame_Studio_Customize::buySpoiler() {
    if (!canPay()) return;
    car().buySpoilers();
    HiddenData::Instance().Coins(takeFromBalance(HiddenData::Instance().Coins(), kItemPrice));
    paid(buySpoilerBtn);
    isSpoilerPurchased();
}

void ZandoriGame_Studio_Customize::buyDecals() {
    if (!canPay()) return;
    car().buyDecals();
    HiddenData::Instance().Coins(takeFromBalance(HiddenData::Instance().Coins(), kItemPrice));
    paid(buyDecalsBtn);
    isDecalPurchased();
}

// --- views and the camera ----------------------------------------------------------

void ZandoriGame_Studio_Customize::RGB_() {
    // Exactly one view flag is left set, which gives Update a single pose to glide to. All four
    // buy buttons are hidden because an unpaid choice belongs to the view being left; the next
    // choice brings its own button back.
    colorPosition = true;
    tyrePosition = spoilerPosition = decalsPosition = false;
    buySpoilerBtn->SetActive(false);
    buyDecalsBtn->SetActive(false);
    buy_button_of_colors->SetActive(false);
    buyTyresBtn->SetActive(false);
}

void ZandoriGame_Studio_Customize::tyres() {
    tyrePosition = true;
    colorPosition = spoilerPosition = decalsPosition = false;
    buyTyresBtn->SetActive(false);
    buy_button_of_colors->SetActive(false);
    buySpoilerBtn->SetActive(false);
    buyDecalsBtn->SetActive(false);
}

void ZandoriGame_Studio_Customize::Spoilers() {
    spoilerPosition = true;
    colorPosition = tyrePosition = decalsPosition = false;
    buyTyresBtn->SetActive(false);
    buy_button_of_colors->SetActive(false);
    buySpoilerBtn->SetActive(false);
    buyDecalsBtn->SetActive(false);
}

void ZandoriGame_Studio_Customize::Decals() {
    decalsPosition = true;
    colorPosition = tyrePosition = spoilerPosition = false;
    buyTyresBtn->SetActive(false);
    buy_button_of_colors->SetActive(false);
    buySpoilerBtn->SetActive(false);
    buyDecalsBtn->SetActive(false);
}

void ZandoriGame_Studio_Customize::engines() {
    // The decal view is left as it was.
    spoilerPosition = true;
    colorPosition = tyrePosition = false;
    buyTyresBtn->SetActive(false);
    buy_button_of_colors->SetActive(false);
}

void ZandoriGame_Studio_Customize::Update() {
    // The tests are independent, with no else between them: if two flags are set, both glides run
    // in the same frame, in this order.
    if (colorPosition) updateCameraPosition(*cameraColorPosition);
    if (tyrePosition) updateCameraPosition(*cameraTyrePosition);
    if (spoilerPosition) updateCameraPosition(*cameraSpoilerPosition);
    if (decalsPosition) updateCameraPosition(*cameraDecalsPosition);
}

void ZandoriGame_Studio_Customize::updateCameraPosition(Transform& position) {
    Transform& cam = selectionScreen().mainCamera->transform();
    // At time scale 1 the share is 0.5, so a camera 10 units away is 5, then 2.5, then 1.25 units
    // off on successive frames. The step counts frames, not seconds. A time scale of 0 holds the
    // camera still, and 2 or more is clamped to 1, which lands it on the pose at once.
    const float k = math::clamp01(Time::timeScale() * kGlideRate);
    cam.setPosition(math::lerp(cam.position(), position.position(), k));
    cam.setRotation(math::nlerp(cam.rotation(), position.rotation(), k));
}

// The form registered in reflect: it takes an object pointer that may be null, rejects null with
// an error and passes the transform on to the overload above.
void ZandoriGame_Studio_Customize::updateCameraPosition(GameObject* position) {
    if (!position) throw SceneDataError("updateCameraPosition needs a camera pose");
    updateCameraPosition(position->transform());
}

void ZandoriGame_Studio_Customize::buttonmusicPlay() { ZandoriGame_Studio_MangeMusic::PlayClickSound(); }

// --- reflection ----------------------------------------------------------------

void ZandoriGame_Studio_Customize::reflect(Reflect<ZandoriGame_Studio_Customize>& r) {
    using G = ZandoriGame_Studio_Customize;
    // The strings are the names that fields and methods are looked up by, so renaming a C++ member
    // should leave its string alone. updateCameraPosition has two overloads, and the cast picks
    // the one that checks for null.
    r.field("defaultColor", &G::defaultColor)
        .field("allColors", &G::allColors)
        .field("UI_ColorsObj", &G::UI_ColorsObj)
        .field("Players", &G::Players)
        .field("UI_of_Tyres", &G::UI_of_Tyres)
        .field("UI_of_Spoilers", &G::UI_of_Spoilers)
        .field("Decals_UI", &G::Decals_UI)
        .field("Purchasing_successful", &G::Purchasing_successful)
        .field("No_Cash", &G::No_Cash)
        .field("buy_button_of_colors", &G::buy_button_of_colors)
        .field("buyTyresBtn", &G::buyTyresBtn)
        .field("buySpoilerBtn", &G::buySpoilerBtn)
        .field("buyDecalsBtn", &G::buyDecalsBtn)
        .field("colorBar", &G::colorBar)
        .field("tyreBar", &G::tyreBar)
        .field("cameraColorPosition", &G::cameraColorPosition)
        .field("cameraTyrePosition", &G::cameraTyrePosition)
        .field("cameraSpoilerPosition", &G::cameraSpoilerPosition)
        .field("cameraDecalsPosition", &G::cameraDecalsPosition)
        .method("updateColor", &G::updateColor)
        .method("CheckTyres", &G::CheckTyres)
        .method("Check_Spoiler_", &G::Check_Spoiler_)
        .method("updateDecals", &G::updateDecals)
        .method("buyColor", &G::buyColor)
        .method("buyTyres", &G::buyTyres)
        .method("buySpoiler", &G::buySpoiler)
        .method("buyDecals", &G::buyDecals)
        .method("RGB_", &G::RGB_)
        .method("tyres", &G::tyres)
        .method("Spoilers", &G::Spoilers)
        .method("Decals", &G::Decals)
        .method("engines", &G::engines)
        .method("Yes_Puchase_clr", &G::Yes_Puchase_clr)
        .method("Yes_Purchase_Tyr", &G::Yes_Purchase_Tyr)
        .method("isSpoilerPurchased", &G::isSpoilerPurchased)
        .method("isDecalPurchased", &G::isDecalPurchased)
        .method("Exe_Start", &G::Exe_Start)
        .method("updateCameraPosition", static_cast<void (G::*)(GameObject*)>(&G::updateCameraPosition))
        .method("buttonmusicPlay", &G::buttonmusicPlay)
        .method("ReverseButton", &G::ReverseButton);
}

}  // namespace zandori::game
