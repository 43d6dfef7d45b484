/*
 * Sells paints, wheels and upgrades for the active player vehicle and saves each choice in the
 * preferences under the car's name. A purchase runs in a fixed order: find the car, turn down what
 * cannot be sold, take the coins, store the choice, then refresh the car. The store is the only
 * link between the last two steps, since refresh is handed nothing but the car. Paints and wheels
 * stay owned once paid for, whereas an upgrade is paid for at each level.
 */
#include "packages/vehiclemenu/ModificationHandler.hpp"

#include <algorithm>

#include "engine/World.hpp"
#include "engine/prefs/PreferencesStore.hpp"
#include "packages/vehicle/CustomizationLoader.hpp"
#include "packages/vehicle/CustomizationPanel.hpp"
#include "packages/vehicle/VehicleController.hpp"
#include "packages/vehicle/VehicleSceneManager.hpp"
#include "packages/vehiclemenu/Achievements.hpp"
#include "packages/vehiclemenu/InfoPopup.hpp"

namespace zandori::vehiclemenu {

using vehicle::CustomizationLoader;
using Upgrade = CustomizationLoader::Upgrade;

InstanceSlot<ModificationHandler> ModificationHandler::instance;

ModificationHandler* ModificationHandler::Instance() {
    if (ModificationHandler* h = instance.get()) return h;
    // A search that finds nothing is not final: it runs again on the next call until there is a
    // handler to keep.
    if (World* w = World::tryCurrent()) instance = w->FindObjectOfType<ModificationHandler>();
    return instance.get();
}

void PaintOffer::reflect(RecordReflect<PaintOffer>& r) {
    r.field("color", &PaintOffer::color).field("price", &PaintOffer::price);
}

void WheelOffer::reflect(RecordReflect<WheelOffer>& r) {
    r.field("style", &WheelOffer::style).field("price", &WheelOffer::price).field("carType", &WheelOffer::carType);
}

void ModificationHandler::reflect(Reflect<ModificationHandler>& r) {
    r.field("paintPanel", &ModificationHandler::paintPanel)
        .field("wheelsPanel", &ModificationHandler::wheelsPanel)
        .field("upgradesPanel", &ModificationHandler::upgradesPanel)
        .field("chosenClass", &ModificationHandler::chosenClass)
        .field("paints", &ModificationHandler::paints)
        .field("wheelOffers", &ModificationHandler::wheelOffers)
        .field("upgradePrices", &ModificationHandler::upgradePrices)
        .field("currentCarType", &ModificationHandler::currentCarType)
        .method("ChooseClass", &ModificationHandler::ChooseClass)
        .method("BuyPaint", &ModificationHandler::BuyPaint)
        .method("BuyWheels", &ModificationHandler::BuyWheels)
        .method("UpgradeSpeed", &ModificationHandler::UpgradeSpeed)
        .method("UpgradeHandling", &ModificationHandler::UpgradeHandling)
        .method("UpgradeBrake", &ModificationHandler::UpgradeBrake)
        .method("SetCarType", &ModificationHandler::SetCarType);
}

void ModificationHandler::ChooseClass(ModificationClass c) {
    chosenClass = c;
    if (GameObject* p = paintPanel.get()) p->SetActive(c == ModificationClass::Paint);
    if (GameObject* p = wheelsPanel.get()) p->SetActive(c == ModificationClass::Wheels);
    if (GameObject* p = upgradesPanel.get()) p->SetActive(c == ModificationClass::Upgrades);
}

vehicle::VehicleController* ModificationHandler::car() const {
    vehicle::VehicleController* c = vehicle::VehicleSceneManager::activePlayerVehicle.get();
    if (!c) world().log().warning(gameObject().path() + " (ModificationHandler): there is no player car to modify");
    return c;
}

// Checks the balance and takes the price in one go; false means nothing was taken. A price of zero
// or less succeeds without touching the balance, so a negative price cannot add coins.
bool ModificationHandler::pay(int32_t price, const std::string& what) {
    PreferencesStore& prefs = world().prefs();
    const int32_t have = prefs.GetInt(kCurrencyKey, 0);
    if (price <= 0) return true;
    // With 300 coins and a price of 1000 the popup asks for 700 more. The subtraction is widened
    // to 64 bits because a negative balance could push it past int32_t.
    if (have < price) {
        if (InfoPopup* p = InfoPopup::Instance())
            p->Show("Not Enough Coins",
                    "You have to earn " + std::to_string(static_cast<int64_t>(price) - have) + " more coins to buy " + what,
                    InfoPopup::kNotEnoughMoney);
        return false;
    }
    prefs.SetInt(kCurrencyKey, have - price);
    return true;
}

// The owned flag is written only after pay succeeds, so a refused purchase can be tried again
// later. Free items get the flag too.
bool ModificationHandler::own(const std::string& ownedKey, int32_t price, const std::string& what) {
    PreferencesStore& prefs = world().prefs();
    if (prefs.GetInt(ownedKey, 0) == 1) return true;  // bought before: choosing it again is free
    if (!pay(price, what)) return false;
    prefs.SetInt(ownedKey, 1);
    return true;
}

void ModificationHandler::refresh(vehicle::VehicleController& c) {
    CustomizationLoader::Apply(c);
    if (vehicle::CustomizationPanel* panel = vehicle::CustomizationPanel::Instance()) panel->Reload();
    const std::string& name = c.gameObject().name();
    const auto& all = CustomizationLoader::kUpgrades;
    // This is checked after each purchase, so a fully upgraded car asks for the achievement again
    // when it is merely repainted.
    const bool top = std::all_of(std::begin(all), std::end(all), [&](Upgrade u) {
        return CustomizationLoader::level(name, u) >= CustomizationLoader::kMaxUpgradeLevel;
    });
    if (top) UnlockAchievement(kExpertAchievement);
}

void ModificationHandler::BuyPaint(int index) {
    vehicle::VehicleController* c = car();
    if (!c) return;
    const PaintOffer& offer = at(paints, index);
    const std::string& name = c->gameObject().name();
    // The key holds the offer's place in the list, ending in _Paint2Owned for index 2, so
    // reordering paints would hand a saved purchase to a different colour.
    if (!own(name + "_Paint" + std::to_string(index) + "Owned", offer.price, "this paint")) return;
    world().prefs().SetString(CustomizationLoader::paintKey(name), CustomizationLoader::colorText(offer.color));
    refresh(*c);
}

void ModificationHandler::BuyWheels(int index) {
    vehicle::VehicleController* c = car();
    if (!c) return;
    const WheelOffer& offer = at(wheelOffers, index);
    // A negative type on either side fits anything; otherwise the two must match, so an offer for
    // type 1 is refused on a type 0 car. Standing before own, the refusal costs no coins.
    if (offer.carType >= 0 && currentCarType >= 0 && offer.carType != currentCarType) {
        world().log().warning(gameObject().path() + " (ModificationHandler): wheels " + std::to_string(index) +
                              " do not fit this car");
        return;
    }
    const std::string& name = c->gameObject().name();
    if (!own(name + "_Wheel" + std::to_string(index) + "Owned", offer.price, "these wheels")) return;
    world().prefs().SetInt(CustomizationLoader::wheelStyleKey(name), offer.style);
    refresh(*c);
}

void ModificationHandler::upgrade(Upgrade u) {
    vehicle::VehicleController* c = car();
    if (!c) return;
    const std::string& name = c->gameObject().name();
    const int lvl = CustomizationLoader::level(name, u);
    // Returning before pay keeps a car at the top level from being charged.
    if (lvl >= CustomizationLoader::kMaxUpgradeLevel) return;
    int32_t price = 0;
    // The current level picks the price of the next one: with the default list, level 2 pays 2000.
    // Levels past the end reuse the last entry, and an empty list makes upgrades free.
    if (!upgradePrices.empty())
        price = upgradePrices[std::min(static_cast<size_t>(lvl), upgradePrices.size() - 1)];
    if (!pay(price, "this upgrade")) return;
    world().prefs().SetInt(CustomizationLoader::levelKey(name, u), lvl + 1);
    refresh(*c);
}

void ModificationHandler::UpgradeSpeed() { upgrade(Upgrade::Speed); }
void ModificationHandler::UpgradeHandling() { upgrade(Upgrade::Handling); }
void ModificationHandler::UpgradeBrake() { upgrade(Upgrade::Brake); }

}  // namespace zandori::vehiclemenu
