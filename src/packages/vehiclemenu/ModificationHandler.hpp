#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.hpp"
#include "engine/Math.hpp"
#include "engine/Ref.hpp"
#include "engine/Slots.hpp"
#include "packages/vehicle/CustomizationLoader.hpp"

namespace zandori::vehicle {
class VehicleController;
}

namespace zandori::vehiclemenu {

/// The groups of the modification panel.
enum class ModificationClass : int32_t { None = 0, Paint = 1, Wheels = 2, Upgrades = 3 };

struct PaintOffer {
    Color color = Color::white();
    int32_t price = 500;
    static void reflect(RecordReflect<PaintOffer>& r);
};

struct WheelOffer {
    int32_t style = 0;     // which child of each wheel's model is shown
    int32_t price = 1000;
    int32_t carType = -1;  // the car type it fits (0 racing, 1 off-road); -1 fits every car
    static void reflect(RecordReflect<WheelOffer>& r);
};

/// The drift garage's modification panel: paint and wheels bought with the
/// drift currency "Currency", and speed, handling and brake upgrades, for the
/// vehicle package's active player vehicle. Everything is saved per car (its
/// name) and put on the car through the customization loader. A car with all
/// three upgrades at the top earns "Expert of Modification!".
class ModificationHandler : public Component {
public:
    Ref<GameObject> paintPanel, wheelsPanel, upgradesPanel;
    ModificationClass chosenClass = ModificationClass::None;
    std::vector<PaintOffer> paints;
    std::vector<WheelOffer> wheelOffers;
    /// The price of each next level, from level 1 up; a missing entry costs the last one.
    std::vector<int32_t> upgradePrices{1000, 1500, 2000, 3000, 4000};
    /// The shown car's type, for the wheel offers; -1: any.
    int32_t currentCarType = -1;

    /// Shows the group's sub-panel and hides the others; None hides them all.
    void ChooseClass(ModificationClass c);
    void BuyPaint(int index);
    void BuyWheels(int index);
    void UpgradeSpeed();
    void UpgradeHandling();
    void UpgradeBrake();
    void SetCarType(int carType) { currentCarType = carType; }

    /// The first active ModificationHandler, cached.
    static ModificationHandler* Instance();
    static InstanceSlot<ModificationHandler> instance;

    static constexpr const char* kCurrencyKey = "Currency";
    static constexpr const char* kExpertAchievement = "Expert of Modification!";

    static void reflect(Reflect<ModificationHandler>& r);

private:
    vehicle::VehicleController* car() const;
    bool pay(int32_t price, const std::string& what);
    /// Whether the item under `ownedKey` is the player's, paying for it first
    /// when it is not yet.
    bool own(const std::string& ownedKey, int32_t price, const std::string& what);
    void refresh(vehicle::VehicleController& car);
    void upgrade(vehicle::CustomizationLoader::Upgrade u);
};

}  // namespace zandori::vehiclemenu

namespace zandori {
template <>
struct EnumNames<vehiclemenu::ModificationClass> {
    static constexpr std::array names{"None", "Paint", "Wheels", "Upgrades"};
};
}  // namespace zandori
