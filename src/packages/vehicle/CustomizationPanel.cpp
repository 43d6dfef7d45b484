/*
 * Fills the garage widgets from the active player vehicle and its saved upgrade levels. Reload
 * pulls everything afresh, so it has to be called again after the active car or a saved level
 * changes. Levels come from CustomizationLoader and not from the car's current tuning.
 */
#include "packages/vehicle/CustomizationPanel.hpp"

#include "engine/World.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "packages/vehicle/CustomizationLoader.hpp"
#include "packages/vehicle/VehicleController.hpp"
#include "packages/vehicle/VehicleSceneManager.hpp"

namespace zandori::vehicle {

InstanceSlot<CustomizationPanel> CustomizationPanel::instance;

CustomizationPanel* CustomizationPanel::Instance() {
    // The scene is searched when the slot is empty; with no current world the result is null.
    if (CustomizationPanel* p = instance.get()) return p;
    if (World* w = World::tryCurrent()) instance = w->FindObjectOfType<CustomizationPanel>();
    return instance.get();
}

void CustomizationPanel::reflect(Reflect<CustomizationPanel>& r) {
    r.field("car", &CustomizationPanel::car)
        .field("carName", &CustomizationPanel::carName)
        .field("speedLevel", &CustomizationPanel::speedLevel)
        .field("handlingLevel", &CustomizationPanel::handlingLevel)
        .field("brakeLevel", &CustomizationPanel::brakeLevel)
        .field("speedBar", &CustomizationPanel::speedBar)
        .field("handlingBar", &CustomizationPanel::handlingBar)
        .field("brakeBar", &CustomizationPanel::brakeBar)
        .method("Reload", &CustomizationPanel::Reload);
}

void CustomizationPanel::Reload() {
    // May be null: the name and level texts are then emptied and the bars go to 0.
    VehicleController* shown = VehicleSceneManager::activePlayerVehicle.get();
    car = Ref<VehicleController>(shown);
    if (Text* t = carName.get()) t->text = shown ? shown->gameObject().name() : std::string();
    // In the order of CustomizationLoader::kUpgrades.
    const std::pair<Ref<Text>*, Ref<Slider>*> rows[] = {
        {&speedLevel, &speedBar}, {&handlingLevel, &handlingBar}, {&brakeLevel, &brakeBar}};
    // Row i belongs to kUpgrades[i], so reordering one list means reordering the other.
    for (int i = 0; i < 3; ++i) {
        const CustomizationLoader::Upgrade u = CustomizationLoader::kUpgrades[i];
        const int lvl = shown ? CustomizationLoader::level(shown->gameObject().name(), u) : 0;
        if (Text* t = rows[i].first->get())
            t->text = shown ? std::to_string(lvl) + "/" + std::to_string(CustomizationLoader::kMaxUpgradeLevel) : "";
        // Level 2 of 5 sets the bar to 0.4. Setting it without notifying keeps this refresh from
        // looking like a change made on the slider.
        if (Slider* s = rows[i].second->get())
            s->SetValueWithoutNotify(static_cast<float>(lvl) / static_cast<float>(CustomizationLoader::kMaxUpgradeLevel));
    }
}

}  // namespace zandori::vehicle
