/*
 * Runs the drift garage. Start spawns one hidden copy of each listed car, and SpawnPlayer shows
 * the selected one and brings the buttons, panels and stat bars in line with it. Browsing and
 * buying both end in SpawnPlayer, so the screen follows the selection from one place. Coins,
 * ownership and the chosen index live in the preferences, but browsing changes only the field
 * until SelectCar saves it. The spawned copies have the same order as the asset's list, and one
 * index addresses both.
 */
#include "game/drift/MainMenuManager.hpp"

#include <algorithm>
#include <functional>
#include <string>

#include "engine/prefs/PreferencesStore.hpp"
#include "game/drift/DriftSupport.hpp"
#include "game/drift/PlayerCars.hpp"
#include "packages/vehicle/CustomizationPanel.hpp"
#include "packages/vehicle/VehicleController.hpp"
#include "packages/vehicle/VehiclePrefs.hpp"
#include "packages/vehicle/VehicleSceneManager.hpp"
#include "packages/vehiclemenu/InfoPopup.hpp"
#include "packages/vehiclemenu/ModificationHandler.hpp"

namespace zandori::game {

using vehicle::VehicleController;

InstanceSlot<MainMenuManager> MainMenuManager::instance;

MainMenuManager* MainMenuManager::Instance() {
    if (!instance.get()) instance = World::current().FindObjectOfType<MainMenuManager>();
    return instance.get();
}

namespace {
// A car named "Comet" is stored under "CometOwned", so renaming a car detaches it from its saved
// ownership.
std::string ownedKey(const SelectablePlayerCars& entry) { return entry.car->name() + "Owned"; }
}  // namespace

// Null covers both a missing asset and an empty list, so callers need one test before they use the
// selection.
const std::vector<SelectablePlayerCars>* MainMenuManager::cars() {
    const PlayerCars* asset = PlayerCars::Instance();
    if (!asset) return nullptr;
    if (asset->playerCars.empty()) {
        world().log().error("The drift garage has no cars: \"PlayerCars\" lists none");
        return nullptr;
    }
    return &asset->playerCars;
}

// Call it only after cars() has returned a list: the asset is dereferenced without a test.
const SelectablePlayerCars& MainMenuManager::shownEntry() {
    return at(PlayerCars::Instance()->playerCars, selectedPlayerCarIndex);
}

void MainMenuManager::Start() {
    PreferencesStore& prefs = world().prefs();
    // The starting coins depend on the key being absent, not on the amount, so a player who has
    // spent everything is not refilled.
    if (!prefs.HasKey("Currency")) prefs.SetInt("Currency", 10000);
    Time::setTimeScale(1);
    world().audio().pause = false;
    world().render().targetFrameRate = 50;
    world().render().vSyncCount = 0;
    selectedPlayerCarIndex = prefs.GetInt("SelectedPlayerCarIndex", 0);
    if (const auto* list = cars()) {
        if (selectedPlayerCarIndex < 0 || static_cast<size_t>(selectedPlayerCarIndex) >= list->size()) {
            world().log().warning("The saved drift car " + std::to_string(selectedPlayerCarIndex) +
                                  " is not in the car list: the garage shows the first car");
            selectedPlayerCarIndex = 0;
        }
        // The copies must exist before SpawnPlayer, which looks up the selected one by index.
        CreateCars();
        SpawnPlayer();
    }
    std::vector<int32_t> scores = vehicle::VehiclePrefs::GetIntArray("BestScores");
    std::sort(scores.begin(), scores.end(), std::greater<>());
    // The saved scores are in no promised order; after the descending sort the front one is the
    // best.
    if (!scores.empty() && scores.front() >= 500000) UnlockDriftAchievement("Drift Legend!");
}

void MainMenuManager::CreateCars() {
    const auto* list = cars();
    if (!list) return;
    const Transform& place = spawnPoint->transform();
    const size_t n = list->size();
    for (size_t i = 0; i < n; ++i) {
        VehicleController* car = vehicle::VehicleSceneManager::SpawnVehicle(*(*list)[i].car, place.position(),
                                                                            place.rotation(), true, false, false);
        // All copies stand at the same spawn point, so each is hidden at once and SpawnPlayer
        // reveals one.
        car->gameObject().SetActive(false);
        instantiatedPlayerCars.emplace_back(car->gameObject());
        // With 4 cars the bar receives 0, 0.25, 0.5 and 0.75.
        if (Slider* b = loadingBar.get()) b->SetValue(std::clamp(float(i) / float(n), 0.0f, 1.0f));
    }
}

void MainMenuManager::SpawnPlayer() {
    if (!cars()) return;
    PreferencesStore& prefs = world().prefs();
    const SelectablePlayerCars& entry = shownEntry();
    const std::string key = ownedKey(entry);
    // Free and pre-unlocked cars get a stored ownership key here, which the test below and the
    // collector check in BuyCar both rely on.
    if (entry.price <= 0 || entry.unlocked) prefs.SetInt(key, 1);

    Text* label = nullptr;
    // Takes the first child of the button that yields a Text. The label stays null if none does,
    // hence the tests below.
    for (Transform* child : buyCarButton->transform().children())
        if ((label = child->gameObject().GetComponentInChildren<Text>(true))) break;
    if (prefs.GetInt(key, 0) == 1) {
        if (label) label->text.clear();
        buyCarButton->SetActive(false);
        selectCarButton->SetActive(true);
        modCarPanel->SetActive(true);
    } else {
        buyCarButton->SetActive(true);
        selectCarButton->SetActive(false);
        modCarPanel->SetActive(false);
        if (label) label->text = "BUY FOR\n" + std::to_string(entry.price);
    }

    // Everything is hidden before the selected copy is shown, so the previous car does not stay
    // visible beside it.
    for (auto& copy : instantiatedPlayerCars)
        if (GameObject* o = copy.get()) o->SetActive(false);
    GameObject& shown = *at(instantiatedPlayerCars, selectedPlayerCarIndex);
    shown.SetActive(true);
    currentCar = shown;

    VehicleController* car = shown.GetComponent<VehicleController>();
    vehicle::VehicleSceneManager::activePlayerVehicle = car;
    if (auto* panel = vehicle::CustomizationPanel::Instance()) panel->Reload();
    // The panel may be closed right now: its handler is looked for on it first.
    auto* mods = modCarPanel->GetComponentInChildren<vehiclemenu::ModificationHandler>(true);
    if (!mods) mods = vehiclemenu::ModificationHandler::Instance();
    if (mods) {
        // The panel offers only the wheels that fit the shown car.
        mods->SetCarType(static_cast<int>(entry.carType));
        mods->ChooseClass(vehiclemenu::ModificationClass::None);
    }

    // By this point the car is on display and the buttons are set; the exception leaves out just
    // the three stat bars.
    if (!car) throw SceneDataError("the car " + shown.name() + " has no VehicleController");
    // The bars map a stat onto a range rather than showing it directly: a maxspeed of 335 gives 1,
    // and 0 gives -0.5. Handling starts from 0.1 instead and reaches 1 at a strength of 0.5.
    speed->SetValue(math::lerp(-0.5f, 1, car->maxspeed / 335));
    handling->SetValue(math::lerp(0.1f, 1, car->tractionHelperStrength * 2));
    brake->SetValue(math::lerp(-0.5f, 1, car->brakeTorque / 2000));
}

void MainMenuManager::BuyCar() {
    if (!cars()) return;
    PreferencesStore& prefs = world().prefs();
    const SelectablePlayerCars& entry = shownEntry();
    const int32_t currency = prefs.GetInt("Currency", 0);
    if (currency < entry.price) {
        // Subtracted in 64 bits because a negative balance could push the difference past int32. A
        // price of 15000 with 9000 coins reports 6000.
        const std::string text = "You have to earn " + std::to_string(int64_t(entry.price) - currency) +
                                 " more coins to buy this car";
        if (auto* popup = vehiclemenu::InfoPopup::Instance())
            popup->Show("Not Enough Coins", text, vehiclemenu::InfoPopup::kNotEnoughMoney);
        else
            world().log().error("No InfoPopup in the scene to say: " + text);
        return;
    }
    // A price of 0 or less costs nothing; a negative one never pays out.
    prefs.SetInt("Currency", currency - std::max(entry.price, 0));
    // Must be stored before SpawnPlayer, which reads this key to swap the buy button for the
    // select button.
    prefs.SetInt(ownedKey(entry), 1);
    SpawnPlayer();

    const auto& list = PlayerCars::Instance()->playerCars;
    // The first car without a key ends the method. The test is for the key's presence, not for its
    // value.
    for (const auto& e : list)
        if (!prefs.HasKey(ownedKey(e))) return;
    UnlockDriftAchievement("Car Collector!");
}

void MainMenuManager::SelectPrevious() {
    const auto* list = cars();
    if (!list) return;
    const auto n = static_cast<int32_t>(list->size());
    // Wraps to the end: with 5 cars, index 0 goes to 4.
    selectedPlayerCarIndex = selectedPlayerCarIndex <= 0 ? n - 1 : selectedPlayerCarIndex - 1;
    SpawnPlayer();
}

void MainMenuManager::SelectNext() {
    const auto* list = cars();
    if (!list) return;
    const auto n = static_cast<int32_t>(list->size());
    // Wraps to the start: with 5 cars, index 4 goes to 0.
    selectedPlayerCarIndex = selectedPlayerCarIndex >= n - 1 ? 0 : selectedPlayerCarIndex + 1;
    SpawnPlayer();
}

// GameplayManager reads the same key when the race scene starts.
void MainMenuManager::SelectCar() { world().prefs().SetInt("SelectedPlayerCarIndex", selectedPlayerCarIndex); }

void MainMenuManager::SelectMode(int index) {
    // The number is saved whatever it is, but gameMode follows only 0 and 1 and otherwise keeps
    // its earlier value.
    world().prefs().SetInt("SelectedMode", index);
    if (index == 0 || index == 1) gameMode = static_cast<GameMode>(index);
}

void MainMenuManager::OpenMenu(GameObject* activeMenu) {
    // Closing all eight first means at most one of them is open afterwards; a null argument leaves
    // them all closed. Each of the eight references has to be set, since none is tested.
    for (Ref<GameObject>* panel : {&entranceMenu, &carSelectMenu, &sceneSelectMenu, &modeSelectMenu, &creditsMenu,
                                   &optionsMenu, &shopMenu, &loadingMenu})
        (*panel)->SetActive(false);
    if (activeMenu) activeMenu->SetActive(true);
}

// The handle is kept so that Update can pass the loading progress to the bar.
void MainMenuManager::OpenScene(int sceneIndex) { async = world().LoadSceneAsync(sceneIndex); }

void MainMenuManager::Save() {}

void MainMenuManager::Update() {
    // Read from the preferences each frame, so a purchase shows up without any notification.
    const int32_t coins = world().prefs().GetInt("Currency", 0);
    shownCurrency_.show(*currencyText, coins);
    // The handle is empty until OpenScene is called, and a finished load no longer moves the bar.
    if (async && !async->isDone)
        if (Slider* b = loadingBar.get()) b->SetValue(async->progress);
}

void MainMenuManager::reflect(Reflect<MainMenuManager>& r) {
    // The loading handle and the currency display state are not listed here; they exist only while
    // the scene runs.
    r.field("instantiatedPlayerCars", &MainMenuManager::instantiatedPlayerCars)
        .field("selectedPlayerCarIndex", &MainMenuManager::selectedPlayerCarIndex)
        .field("currentCar", &MainMenuManager::currentCar)
        .field("gameMode", &MainMenuManager::gameMode)
        .field("spawnPoint", &MainMenuManager::spawnPoint)
        .field("entranceMenu", &MainMenuManager::entranceMenu)
        .field("carSelectMenu", &MainMenuManager::carSelectMenu)
        .field("sceneSelectMenu", &MainMenuManager::sceneSelectMenu)
        .field("modeSelectMenu", &MainMenuManager::modeSelectMenu)
        .field("creditsMenu", &MainMenuManager::creditsMenu)
        .field("optionsMenu", &MainMenuManager::optionsMenu)
        .field("shopMenu", &MainMenuManager::shopMenu)
        .field("loadingMenu", &MainMenuManager::loadingMenu)
        .field("currencyText", &MainMenuManager::currencyText)
        .field("buyCarButton", &MainMenuManager::buyCarButton)
        .field("selectCarButton", &MainMenuManager::selectCarButton)
        .field("modCarPanel", &MainMenuManager::modCarPanel)
        .field("speed", &MainMenuManager::speed)
        .field("handling", &MainMenuManager::handling)
        .field("brake", &MainMenuManager::brake)
        .field("loadingBar", &MainMenuManager::loadingBar)
        .method("CreateCars", &MainMenuManager::CreateCars)
        .method("SpawnPlayer", &MainMenuManager::SpawnPlayer)
        .method("BuyCar", &MainMenuManager::BuyCar)
        .method("SelectPrevious", &MainMenuManager::SelectPrevious)
        .method("SelectNext", &MainMenuManager::SelectNext)
        .method("SelectCar", &MainMenuManager::SelectCar)
        .method("SelectMode", &MainMenuManager::SelectMode)
        .method("OpenMenu", &MainMenuManager::OpenMenu)
        .method("OpenScene", &MainMenuManager::OpenScene)
        .method("Save", &MainMenuManager::Save);
}

}  // namespace zandori::game
